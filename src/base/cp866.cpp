/*
 * Converts between CP866 bytes and Unicode, one character at a time, around the shared kGlyphs
 * table. Bytes below 20h and 7Fh have two readings, control character or screen glyph, so there
 * are two ways out to UTF-8; on the way back either form leads to the same byte.
 */
#include "base/cp866.h"

namespace radix {

char32_t Cp866GlyphToUnicode(std::uint8_t byte) { return cp866_detail::kGlyphs[byte]; }

char32_t Cp866ToUnicode(std::uint8_t byte) {
  if (byte < 0x20 || byte == 0x7F) return byte;
  return cp866_detail::kGlyphs[byte];
}

int UnicodeToCp866(char32_t code_point) {
  static const auto reverse = [] {
    struct Entry {
      char32_t code_point;
      int byte;
    };
    // 256 glyphs, then the 32 control characters and 7Fh in their control form; built once, on the
    // first call.
    std::array<Entry, 256 + 33> entries{};
    std::size_t n = 0;
    for (int b = 0; b < 256; ++b) entries[n++] = {cp866_detail::kGlyphs[static_cast<std::size_t>(b)], b};
    for (int b = 0; b < 0x20; ++b) entries[n++] = {static_cast<char32_t>(b), b};
    entries[n++] = {0x7F, 0x7F};
    return entries;
  }();
  if (code_point < 0x80) return static_cast<int>(code_point);
  // Bytes from 80h up are preferred; the second pass finds the low glyphs, so U+25BA gives 10h.
  for (const auto& e : reverse)
    if (e.code_point == code_point && e.byte >= 0x80) return e.byte;
  for (const auto& e : reverse)
    if (e.code_point == code_point) return e.byte;
  return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    // Ж, U+0416, becomes D0h 96h: the top five bits, then the low six.
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size() * 2);
  for (char ch : cp866) AppendUtf8(out, Cp866ToUnicode(static_cast<std::uint8_t>(ch)));
  return out;
}

std::string Cp866GlyphsToUtf8(std::string_view cp866) {
  std::string out;
  // No glyph in the table lies above U+FFFF, so three bytes for each is enough.
  out.reserve(cp866.size() * 3);
  for (char ch : cp866) AppendUtf8(out, Cp866GlyphToUnicode(static_cast<std::uint8_t>(ch)));
  return out;
}

std::string Cp866FromUtf8(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // Decoding moves i forward by at least one byte even on malformed input, so the loop ends.
    char32_t c = cp866_detail::DecodeUtf8(utf8.data(), utf8.size(), i);
    int b = c == 0xFFFD ? -1 : UnicodeToCp866(c);
    out += b < 0 ? replacement : static_cast<char>(b);
  }
  return out;
}

}  // namespace radix
