#include "kit/key_decoder.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "base/cp866.h"

namespace radix::kit {
namespace {

constexpr std::uint8_t kEscByte = 0x1B;
// A sequence longer than this is not a key; it is dropped.
constexpr std::size_t kLongestSequence = 64;

// Modifier bits as the terminals number them (parameter m = 1 + bits).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4;

// US-layout scan code of each printable ASCII character, 20h..7Eh.
constexpr std::array<std::uint8_t, 95> kUsScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ' '../
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 0..?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // @..O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // P.._
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // `..o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // p..~
};

constexpr std::uint8_t UsScan(char32_t c) { return c >= 0x20 && c <= 0x7E ? kUsScan[c - 0x20] : 0; }

// The Latin key under each lower-case Cyrillic letter of the ЙЦУКЕН layout:
// а..я (U+0430..U+044F), then ё.
constexpr std::string_view kLatinUnderCyrillic = "f,dult;pbqrkvyjghcnea[wxio]sm'.z";

constexpr char32_t ToLowerCyrillic(char32_t c) {
  if (c >= U'А' && c <= U'Я') return c + 0x20;
  if (c == U'Ё') return U'ё';
  return c;
}

// Latin key (lower case or its unshifted symbol) under a Cyrillic letter, or 0.
constexpr char LatinKeyOfCyrillic(char32_t c) {
  c = ToLowerCyrillic(c);
  if (c >= U'а' && c <= U'я') return kLatinUnderCyrillic[c - U'а'];
  if (c == U'ё') return '`';
  return 0;
}

constexpr char ToLowerAscii(char32_t c) {
  return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
}

// The key place of a character: its ASCII self or the Latin key of a Cyrillic
// letter; 0 when there is none.
constexpr char KeyPlaceOf(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  return LatinKeyOfCyrillic(c);
}

// Digits and symbols of the top row, in the order of F1..F12.
constexpr std::string_view kDigitRow = "1234567890-=";
// Their shifted symbols on a US keyboard and on a Russian one.
constexpr std::string_view kShiftedDigitRowUs = "!@#$%^&*()_+";
constexpr std::string_view kShiftedDigitRowRu("!\"\0;%:?*()_+", 12);  // "№" is no ASCII byte
// The letter row below the digits: Alt with these stands for Ctrl-F1..F10.
constexpr std::string_view kCtrlFunctionRow = "qwertyuiop";
constexpr char kEndFallback = 'k';

constexpr int IndexIn(std::string_view row, char c) {
  for (std::size_t i = 0; i < row.size(); ++i)
    if (row[i] == c && c != '\0') return static_cast<int>(i);
  return -1;
}

KeyCode FunctionKeyWith(int n, int modifiers) {
  if (modifiers & kAlt) return AltFunctionKey(n);
  if (modifiers & kCtrl) return CtrlFunctionKey(n);
  if (modifiers & kShift) return ShiftFunctionKey(n);
  return FunctionKey(n);
}

enum class Gray { kUp, kDown, kRight, kLeft, kHome, kEnd, kPgUp, kPgDn, kIns, kDel };

struct GrayCodes {
  KeyCode plain, ctrl, alt;
};
constexpr std::array<GrayCodes, 10> kGrayCodes = {{
    {keys::kUp, 0x8D00, 0x9800},
    {keys::kDown, 0x9100, 0xA000},
    {keys::kRight, keys::kCtrlRight, 0x9D00},
    {keys::kLeft, keys::kCtrlLeft, 0x9B00},
    {keys::kHome, keys::kCtrlHome, 0x9700},
    {keys::kEnd, keys::kCtrlEnd, 0x9F00},
    {keys::kPgUp, keys::kCtrlPgUp, 0x9900},
    {keys::kPgDn, keys::kCtrlPgDn, 0xA100},
    {keys::kIns, 0x9200, 0xA200},
    {keys::kDel, 0x9300, 0xA300},
}};

KeyCode GrayKeyWith(Gray key, int modifiers) {
  const GrayCodes& codes = kGrayCodes[static_cast<std::size_t>(key)];
  if (modifiers & kAlt) return codes.alt;
  if (modifiers & kCtrl) return codes.ctrl;
  return codes.plain;
}

KeyCode CharacterKeyWith(char32_t c, int modifiers) {
  if (modifiers & kAlt) {
    // Alt-Shift-digit reported as the digit with Shift (kitty, modifyOtherKeys).
    int digit = c < 0x80 ? IndexIn(kDigitRow, static_cast<char>(c)) : -1;
    if ((modifiers & kShift) && digit >= 0) return AltFunctionKey(digit + 1);
    return AltKeyForCharacter(c);
  }
  if (modifiers & kCtrl) return CtrlKeyForCharacter(c);
  if ((modifiers & kShift) && c == '\t') return keys::kShiftTab;
  return KeyForCharacter(c);
}

// The kitty protocol's own numbers for keypad keys.
KeyCode KittyFunctionalKey(int code, int modifiers) {
  constexpr int kKeypadZero = 57399;
  constexpr std::string_view kKeypadText = "0123456789./*-+\r=,";
  if (code >= kKeypadZero && code < kKeypadZero + static_cast<int>(kKeypadText.size()))
    return CharacterKeyWith(static_cast<unsigned char>(kKeypadText[code - kKeypadZero]), modifiers);
  constexpr std::array<Gray, 10> kKeypadGray = {Gray::kLeft, Gray::kRight, Gray::kUp,  Gray::kDown, Gray::kPgUp,
                                                Gray::kPgDn, Gray::kHome,  Gray::kEnd, Gray::kIns,  Gray::kDel};
  constexpr int kKeypadLeft = 57417;
  if (code >= kKeypadLeft && code < kKeypadLeft + 10) return GrayKeyWith(kKeypadGray[code - kKeypadLeft], modifiers);
  return keys::kNone;
}

// "CSI n ~" and rxvt's "CSI n $", "CSI n ^", "CSI n @".
KeyCode TildeKey(int n, int modifiers) {
  switch (n) {
    case 1: case 7: return GrayKeyWith(Gray::kHome, modifiers);
    case 2: return GrayKeyWith(Gray::kIns, modifiers);
    case 3: return GrayKeyWith(Gray::kDel, modifiers);
    case 4: case 8: return GrayKeyWith(Gray::kEnd, modifiers);
    case 5: return GrayKeyWith(Gray::kPgUp, modifiers);
    case 6: return GrayKeyWith(Gray::kPgDn, modifiers);
    case 11: case 12: case 13: case 14: case 15: return FunctionKeyWith(n - 10, modifiers);
    case 17: case 18: case 19: case 20: case 21: return FunctionKeyWith(n - 11, modifiers);
    case 23: case 24: return FunctionKeyWith(n - 12, modifiers);
    // The Linux console and rxvt send Shift-F3..F10 as the "F13".."F20" codes.
    case 25: case 26: return FunctionKeyWith(n - 22, modifiers | kShift);
    case 28: case 29: return FunctionKeyWith(n - 23, modifiers | kShift);
    case 31: case 32: case 33: case 34: return FunctionKeyWith(n - 24, modifiers | kShift);
    default: return keys::kNone;
  }
}

// Result of looking at the start of the pending bytes.
struct Step {
  bool complete = false;     // false: more bytes may follow, wait
  std::size_t consumed = 0;  // bytes that made the key (or were dropped)
  KeyCode key = keys::kNone;  // kNone: nothing to report
  bool starts_string = false;  // the bytes after these are a control string's
};

// ESC ] (OSC), ESC P (DCS), ESC _ (APC), ESC ^ (PM) and ESC X (SOS) open a
// string that ends at BEL (OSC) or ESC \ (all of them).
constexpr bool OpensString(std::uint8_t b) { return b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X'; }

constexpr Step Wait() { return {}; }
// The introducer of a control string (OSC, DCS, APC, PM, SOS): what follows
// up to its end is dropped (KeyDecoder::Feed).
constexpr Step StringStart() { return {true, 2, keys::kNone, true}; }
constexpr Step Done(std::size_t consumed, KeyCode key) { return {true, consumed, key}; }
constexpr Step Drop(std::size_t consumed) { return {true, consumed, keys::kNone}; }

struct Utf8Char {
  enum { kWhole, kShort, kBad } state;
  std::size_t length;  // bytes it took (kBad: the bytes to drop)
  char32_t code_point;
};

Utf8Char ReadUtf8(std::string_view s, std::size_t i) {
  auto lead = static_cast<std::uint8_t>(s[i]);
  if (lead < 0x80) return {Utf8Char::kWhole, 1, lead};
  int extra = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (extra < 0) return {Utf8Char::kBad, 1, 0};
  char32_t c = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size()) return {Utf8Char::kShort, static_cast<std::size_t>(k), 0};
    auto next = static_cast<std::uint8_t>(s[i + k]);
    if ((next & 0xC0) != 0x80) return {Utf8Char::kBad, static_cast<std::size_t>(k), 0};
    c = (c << 6) | (next & 0x3F);
  }
  return {Utf8Char::kWhole, static_cast<std::size_t>(extra) + 1, c};
}

// A typed character at s[i] (after an Esc when alt is set).
Step CharacterStep(std::string_view s, std::size_t i, bool alt, bool at_end) {
  Utf8Char c = ReadUtf8(s, i);
  if (c.state == Utf8Char::kShort) return at_end ? Drop(s.size()) : Wait();
  if (c.state == Utf8Char::kBad) return Drop(i + c.length);
  return Done(i + c.length, alt ? AltKeyForCharacter(c.code_point) : KeyForCharacter(c.code_point));
}

struct Parameters {
  std::array<int, 4> values{};   // 0 where absent
  int count = 0;
  bool private_marker = false;  // "<", "=", ">" or "?": a report, not a key
};

Parameters ReadParameters(std::string_view text) {
  Parameters p;
  int field = 0;
  bool in_sub_parameter = false;
  for (char ch : text) {
    if (ch == ';') {
      ++field;
      in_sub_parameter = false;
    } else if (ch == ':') {
      in_sub_parameter = true;  // kitty's alternate keys and event types
    } else if (ch >= '0' && ch <= '9') {
      if (in_sub_parameter || field >= static_cast<int>(p.values.size())) continue;
      int& v = p.values[static_cast<std::size_t>(field)];
      if (v < 10'000'000) v = v * 10 + (ch - '0');
    } else {
      p.private_marker = true;
    }
  }
  p.count = text.empty() ? 0 : field + 1;
  return p;
}

int ModifiersOf(int parameter) { return parameter > 1 ? (parameter - 1) & (kShift | kAlt | kCtrl) : 0; }

constexpr bool IsControl(std::uint8_t b) { return b < 0x20 || b >= 0x7F; }

// "ESC [ ..." from s[start] on (start is the index after the "[").
Step CsiStep(std::string_view s, std::size_t start, int modifiers, bool at_end) {
  if (start >= s.size()) return at_end ? Done(s.size(), AltKeyForCharacter('[')) : Wait();
  // The Linux console's F1..F5: ESC [ [ A .. ESC [ [ E.
  if (s[start] == '[') {
    if (start + 1 >= s.size()) return at_end ? Drop(s.size()) : Wait();
    auto final = static_cast<std::uint8_t>(s[start + 1]);
    if (IsControl(final)) return Drop(start + 1);
    if (final >= 'A' && final <= 'E') return Done(start + 2, FunctionKeyWith(final - 'A' + 1, modifiers));
    return Drop(start + 2);
  }
  std::size_t j = start;
  while (j < s.size()) {
    auto b = static_cast<std::uint8_t>(s[j]);
    if (IsControl(b)) return Drop(j);  // a broken sequence: drop it, keep what follows
    if (b >= 0x30 && b <= 0x3F) {
      ++j;
      continue;
    }
    break;
  }
  std::size_t parameters_end = j;
  while (j < s.size()) {
    auto b = static_cast<std::uint8_t>(s[j]);
    if (IsControl(b)) return Drop(j);
    if (b >= 0x20 && b <= 0x2F && b != '$') {
      ++j;
      continue;
    }
    break;
  }
  if (j >= s.size()) return at_end ? Drop(s.size()) : Wait();
  auto final = static_cast<std::uint8_t>(s[j]);
  std::size_t consumed = j + 1;
  if (j != parameters_end || (!(final >= 0x40 && final <= 0x7E) && final != '$')) return Drop(consumed);
  Parameters p = ReadParameters(s.substr(start, parameters_end - start));
  if (p.private_marker) return Drop(consumed);
  int mods = modifiers | ModifiersOf(p.values[1]);
  switch (final) {
    case '~': case '$': case '^': case '@': {
      if (final == '$') mods |= kShift;
      if (final == '^') mods |= kCtrl;
      if (final == '@') mods |= kCtrl | kShift;
      if (final == '~' && p.values[0] == 27 && p.count >= 3)  // modifyOtherKeys
        return Done(consumed, CharacterKeyWith(static_cast<char32_t>(p.values[2]), modifiers | ModifiersOf(p.values[1])));
      return Done(consumed, TildeKey(p.values[0], mods));
    }
    case 'u': {  // the kitty keyboard protocol
      if (p.count == 0) return Drop(consumed);
      int code = p.values[0];
      KeyCode key = KittyFunctionalKey(code, mods);
      if (key == keys::kNone && code < 0x110000) key = CharacterKeyWith(static_cast<char32_t>(code), mods);
      return Done(consumed, key);
    }
    case 'Z': return Done(consumed, keys::kShiftTab);
    default: break;
  }
  // Cursor keys, Home, End and F1..F4 take no parameter but "1;m".
  if (p.count > 0 && p.values[0] != 1 && p.values[0] != 0) return Drop(consumed);
  switch (final) {
    case 'A': return Done(consumed, GrayKeyWith(Gray::kUp, mods));
    case 'B': return Done(consumed, GrayKeyWith(Gray::kDown, mods));
    case 'C': return Done(consumed, GrayKeyWith(Gray::kRight, mods));
    case 'D': return Done(consumed, GrayKeyWith(Gray::kLeft, mods));
    case 'H': return Done(consumed, GrayKeyWith(Gray::kHome, mods));
    case 'F': return Done(consumed, GrayKeyWith(Gray::kEnd, mods));
    case 'P': case 'Q': case 'R': case 'S': return Done(consumed, FunctionKeyWith(final - 'P' + 1, mods));
    // rxvt's Shift-arrows.
    case 'a': return Done(consumed, GrayKeyWith(Gray::kUp, mods));
    case 'b': return Done(consumed, GrayKeyWith(Gray::kDown, mods));
    case 'c': return Done(consumed, GrayKeyWith(Gray::kRight, mods));
    case 'd': return Done(consumed, GrayKeyWith(Gray::kLeft, mods));
    default: return Drop(consumed);
  }
}

// "ESC O ..." from s[start] on: F1..F4, cursor keys, the keypad in
// application mode; old konsole puts a modifier digit first ("ESC O 2 P").
Step Ss3Step(std::string_view s, std::size_t start, int modifiers, bool at_end) {
  if (start >= s.size()) return at_end ? Done(s.size(), AltKeyForCharacter('O')) : Wait();
  std::size_t j = start;
  int parameter = 0;
  while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) {
    parameter = s[j] == ';' ? 0 : parameter * 10 + (s[j] - '0');
    if (parameter > 1000) return Drop(j + 1);
    ++j;
  }
  if (j >= s.size()) return at_end ? Drop(s.size()) : Wait();
  auto final = static_cast<std::uint8_t>(s[j]);
  if (IsControl(final)) return Drop(j);
  std::size_t consumed = j + 1;
  int mods = modifiers | ModifiersOf(parameter);
  switch (final) {
    case 'P': case 'Q': case 'R': case 'S': return Done(consumed, FunctionKeyWith(final - 'P' + 1, mods));
    case 'A': return Done(consumed, GrayKeyWith(Gray::kUp, mods));
    case 'B': return Done(consumed, GrayKeyWith(Gray::kDown, mods));
    case 'C': return Done(consumed, GrayKeyWith(Gray::kRight, mods));
    case 'D': return Done(consumed, GrayKeyWith(Gray::kLeft, mods));
    case 'H': return Done(consumed, GrayKeyWith(Gray::kHome, mods));
    case 'F': return Done(consumed, GrayKeyWith(Gray::kEnd, mods));
    // rxvt's Ctrl-arrows.
    case 'a': return Done(consumed, GrayKeyWith(Gray::kUp, mods | kCtrl));
    case 'b': return Done(consumed, GrayKeyWith(Gray::kDown, mods | kCtrl));
    case 'c': return Done(consumed, GrayKeyWith(Gray::kRight, mods | kCtrl));
    case 'd': return Done(consumed, GrayKeyWith(Gray::kLeft, mods | kCtrl));
    case 'M': return Done(consumed, CharacterKeyWith('\r', mods));
    case 'X': return Done(consumed, CharacterKeyWith('=', mods));
    default: break;
  }
  if (final >= 'j' && final <= 'y') {  // keypad * + , - . / 0..9
    constexpr std::string_view kKeypad = "*+,-./0123456789";
    return Done(consumed, CharacterKeyWith(static_cast<unsigned char>(kKeypad[final - 'j']), mods));
  }
  return Drop(consumed);
}

// The first key of the pending bytes s (never empty). When at_end is set no
// more bytes will come, and the step always completes.
Step NextStep(std::string_view s, bool at_end) {
  auto first = static_cast<std::uint8_t>(s[0]);
  if (first != kEscByte) return CharacterStep(s, 0, false, at_end);
  if (s.size() == 1) return at_end ? Done(1, keys::kEsc) : Wait();
  auto second = static_cast<std::uint8_t>(s[1]);
  if (second == '[') return CsiStep(s, 2, 0, at_end);
  if (second == 'O') return Ss3Step(s, 2, 0, at_end);
  // Alone it is Alt with that key (Alt-], Alt-Shift-P); with more bytes in
  // the same burst, the start of a string the terminal sends.
  if (OpensString(second)) {
    if (s.size() == 2) return at_end ? CharacterStep(s, 1, true, true) : Wait();
    return StringStart();
  }
  if (second == kEscByte) {
    // rxvt sends Alt with a key sequence as Esc followed by that sequence.
    if (s.size() == 2) return at_end ? Done(1, keys::kEsc) : Wait();
    if (s[2] == '[') {
      Step inner = CsiStep(s, 3, kAlt, at_end);
      if (inner.complete && inner.consumed == s.size() && at_end && s.size() == 3) return Done(1, keys::kEsc);
      return inner;
    }
    if (s[2] == 'O') {
      Step inner = Ss3Step(s, 3, kAlt, at_end);
      if (inner.complete && at_end && s.size() == 3) return Done(1, keys::kEsc);
      return inner;
    }
    return Done(1, keys::kEsc);
  }
  return CharacterStep(s, 1, true, at_end);
}

}  // namespace

KeyCode KeyForCharacter(char32_t c) {
  switch (c) {
    case 0x00: return MakeKey(0x03, 0);
    case '\r': return keys::kEnter;
    case '\n': return keys::kCtrlEnter;
    case '\t': return keys::kTab;
    case 0x08: case 0x7F: return keys::kBackspace;
    case 0x1B: return keys::kEsc;
    case 0x1C: return MakeKey(0x2B, 0x1C);
    case 0x1D: return MakeKey(0x1B, 0x1D);
    case 0x1E: return MakeKey(0x07, 0x1E);
    case 0x1F: return MakeKey(0x0C, 0x1F);
    default: break;
  }
  if (c >= 0x01 && c <= 0x1A) return MakeKey(UsScan(c + 0x60), static_cast<std::uint8_t>(c));
  if (c < 0x80) return MakeKey(UsScan(c), static_cast<std::uint8_t>(c));
  int code = UnicodeToCp866(c);
  if (code < 0x80) return keys::kNone;  // not in the code page, or a glyph of a control code
  if (c == U'№') return MakeKey(0x04, static_cast<std::uint8_t>(code));  // Shift-3 on the Russian layout
  return MakeKey(UsScan(static_cast<unsigned char>(LatinKeyOfCyrillic(c))), static_cast<std::uint8_t>(code));
}

KeyCode AltKeyForCharacter(char32_t c) {
  switch (c) {
    case '\r': case '\n': return keys::kCtrlEnter;
    case 0x08: case 0x7F: return MakeKey(0x0E, 0);
    case '\t': return MakeKey(0xA5, 0);
    case ' ': return keys::kSpace;
    case 0x1B: return MakeKey(0x01, 0);
    case U'№': return AltFunctionKey(3);
    default: break;
  }
  if (c < 0x80) {
    auto ch = static_cast<char>(c);
    if (int i = IndexIn(kDigitRow, ch); i >= 0) return FunctionKey(i + 1);
    if (int i = IndexIn(kShiftedDigitRowUs, ch); i >= 0) return AltFunctionKey(i + 1);
    if (int i = IndexIn(kShiftedDigitRowRu, ch); i >= 0) return AltFunctionKey(i + 1);
  }
  char place = ToLowerAscii(static_cast<unsigned char>(KeyPlaceOf(c)));
  if (place == 0 || static_cast<unsigned char>(place) < 0x20) return keys::kNone;
  if (int i = IndexIn(kCtrlFunctionRow, place); i >= 0) return CtrlFunctionKey(i + 1);
  if (place == kEndFallback) return keys::kEnd;
  return MakeKey(UsScan(static_cast<unsigned char>(place)), 0);
}

KeyCode CtrlKeyForCharacter(char32_t c) {
  switch (c) {
    case '\r': case '\n': return keys::kCtrlEnter;
    case '\t': return MakeKey(0x94, 0);
    case 0x08: case 0x7F: return MakeKey(0x0E, 0x7F);
    case ' ': return keys::kSpace;
    default: break;
  }
  char place = ToLowerAscii(static_cast<unsigned char>(KeyPlaceOf(c)));
  if (place < 'a' || place > 'z') {
    if (place == '[') return keys::kEsc;
    return keys::kNone;
  }
  // The same keys as the control characters a terminal sends for them.
  return KeyForCharacter(static_cast<char32_t>(place - 'a' + 1));
}

bool KeyDecoder::InString(std::uint8_t byte) {
  if (!in_string_) return false;
  if (string_escape_) {
    string_escape_ = false;
    in_string_ = false;
    if (byte == '\\') return true;  // ESC \ ends it
    // An Esc and anything else: the string was cut short, and this is the
    // start of what comes next.
    pending_.push_back(static_cast<char>(kEscByte));
    return false;
  }
  if (byte == kEscByte) {
    string_escape_ = true;
    return true;
  }
  if (byte == 0x07) in_string_ = false;  // BEL ends an OSC
  return true;
}

void KeyDecoder::Feed(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (InString(byte)) return;
  if (discarding_) {
    // The tail of an overlong sequence: dropped up to its final byte.
    if (byte >= 0x20 && byte <= 0x3F) return;
    discarding_ = false;
    if (byte >= 0x40 && byte <= 0x7E) return;
  }
  pending_.push_back(static_cast<char>(byte));
  while (!pending_.empty()) {
    Step step = NextStep(pending_, false);
    if (!step.complete) {
      if (pending_.size() > kLongestSequence) {
        pending_.clear();
        discarding_ = true;
      }
      return;
    }
    if (step.key != keys::kNone) keys.push_back(step.key);
    pending_.erase(0, step.consumed);
    if (step.starts_string) {
      in_string_ = true;
      const std::string rest = std::exchange(pending_, {});
      for (const char b : rest) Feed(static_cast<std::uint8_t>(b), keys);
      return;
    }
  }
}

void KeyDecoder::EscapeDelayPassed(std::vector<KeyCode>& keys) {
  // A character split across reads is not an escape; it waits for its rest.
  if (!HoldsEscape()) return;
  Finish(keys);
}

void KeyDecoder::Finish(std::vector<KeyCode>& keys) {
  discarding_ = false;
  // A string whose end never came is dropped; the terminal sends one whole.
  in_string_ = false;
  string_escape_ = false;
  while (!pending_.empty()) {
    Step step = NextStep(pending_, true);
    if (step.key != keys::kNone) keys.push_back(step.key);
    pending_.erase(0, step.consumed == 0 ? pending_.size() : step.consumed);
  }
}

bool KeyDecoder::HoldsEscape() const {
  if (in_string_) return true;
  if (pending_.empty() || static_cast<std::uint8_t>(pending_[0]) != kEscByte) return false;
  // Esc and the first bytes of a letter are Alt with that letter: its rest
  // is sure to come, so the escape delay must not cut it off.
  return !(pending_.size() >= 2 && ReadUtf8(pending_, 1).state == Utf8Char::kShort);
}

std::vector<KeyCode> DecodeKeys(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<KeyCode> keys;
  for (char b : bytes) decoder.Feed(static_cast<std::uint8_t>(b), keys);
  decoder.Finish(keys);
  return keys;
}

}  // namespace radix::kit
