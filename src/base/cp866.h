// CP866, the DOS Cyrillic code page: every text inside the program is CP866
// bytes, one byte per screen column. UTF-8 exists only at the terminal and in
// batch output.
//
//   "Солнце"_cp   a std::string_view of CP866 bytes, converted at compile
//                 time from the UTF-8 literal (a character CP866 lacks is a
//                 compile error).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace radix {

namespace cp866_detail {

// Unicode code point of each CP866 byte. 00h..1Fh and 7Fh are given as the
// DOS screen glyphs (the arrow 10h is U+25BA); text conversion keeps them as
// control characters, see Cp866ToUnicode.
inline constexpr std::array<char32_t, 256> kGlyphs = {
    U' ',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    // 80h..AFh: А..Я, а..п
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З', U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
    U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
    U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
    // B0h..DFh: shades and box drawing
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // E0h..EFh: р..я
    U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
    U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў', U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};

// CP866 byte of a code point, or -1. Control characters map to themselves.
constexpr int FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  for (int i = 0; i < 256; ++i)
    if (kGlyphs[static_cast<std::size_t>(i)] == c && (i >= 0x80 || i < 0x20 || i == 0x7F)) return i;
  return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD on a bad byte.
constexpr char32_t DecodeUtf8(const char* s, std::size_t n, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t c = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= n) return 0xFFFD;
    auto t = static_cast<unsigned char>(s[i]);
    if ((t & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (t & 0x3F);
    ++i;
  }
  return c;
}

template <std::size_t M>
struct Encoded {
  char bytes[M + 1]{};
};

// The UTF-8 bytes of one literal, as a type.
template <char... Utf8>
struct Literal {
  static constexpr char text[] = {Utf8..., '\0'};
  static constexpr std::size_t length = sizeof...(Utf8);

  static consteval std::size_t EncodedSize() {
    std::size_t count = 0;
    for (std::size_t i = 0; i < length;) {
      DecodeUtf8(text, length, i);
      ++count;
    }
    return count;
  }

  static consteval Encoded<EncodedSize()> Encode() {
    Encoded<EncodedSize()> out{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < length;) {
      int b = FromUnicode(DecodeUtf8(text, length, i));
      if (b < 0) throw "character has no CP866 code";  // a compile error
      out.bytes[k++] = static_cast<char>(b);
    }
    return out;
  }
};

// The converted bytes live in a variable template over the characters
// themselves, one copy per distinct text.
template <char... Characters>
inline constexpr char kBytes[] = {Characters..., '\0'};

template <typename L, std::size_t... I>
consteval std::string_view Make(std::index_sequence<I...>) {
  constexpr auto encoded = L::Encode();
  return {kBytes<encoded.bytes[I]...>, sizeof...(I)};
}

}  // namespace cp866_detail

// "текст"_cp: CP866 bytes of a UTF-8 literal, converted at compile time.
// (The character-pack form of a literal operator template is a GNU
// extension that g++ and clang share; the class-type form makes clang 14
// crash while printing diagnostics. The operator itself is constexpr, not
// consteval: clang 14 leaves a consteval literal operator used inside a
// function template unevaluated and the link then fails; the conversion
// stays a compile-time one, made by the consteval Make.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif
template <typename Char, Char... Utf8>
constexpr std::string_view operator""_cp() {
  using L = cp866_detail::Literal<Utf8...>;
  return cp866_detail::Make<L>(std::make_index_sequence<L::EncodedSize()>{});
}
#pragma GCC diagnostic pop

// Unicode code point of a CP866 byte as text: 00h..1Fh stay control
// characters (so CR and LF survive), the rest as in the table.
char32_t Cp866ToUnicode(std::uint8_t byte);
// Unicode code point of a CP866 byte as shown on the screen: 00h..1Fh and 7Fh
// as the DOS glyphs (10h is the arrow ►).
char32_t Cp866GlyphToUnicode(std::uint8_t byte);
// CP866 byte of a code point; both the control and the glyph form of 00h..1Fh
// are accepted. -1 when the code page lacks the character.
int UnicodeToCp866(char32_t code_point);

// Whole-text conversions. Cp866FromUtf8 puts `replacement` for characters
// CP866 lacks and for malformed UTF-8.
std::string Cp866ToUtf8(std::string_view cp866);
std::string Cp866GlyphsToUtf8(std::string_view cp866);
std::string Cp866FromUtf8(std::string_view utf8, char replacement = '?');
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace radix
