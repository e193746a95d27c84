#include "kit/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace radix::kit {
namespace {

// Turns the codes into text so that a failed comparison prints them in hexadecimal, as the tables
// write them. {0x1E61, 0x3062} gives "1E61 3062 ", and an empty list gives an empty string, so
// swallowed input can be compared in the same way.
std::string Hex(const std::vector<KeyCode>& keys) {
  std::string out;
  for (KeyCode k : keys) {
    // Four digits, the blank and the closing zero take 6 bytes; snprintf would cut a longer result
    // rather than overrun the buffer.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X ", k);
    out += buf;
  }
  return out;
}

// A key code holds the scan code in its high byte and the character in its low byte: 0x1970 is
// scan code 19h with p (70h), and 0x19A7 is the same key with з, which is A7h in CP866. Keys
// without a character have 0 there, as in 0x4800 for Up.
struct Case {
  const char* what;
  // A hex escape takes in as many hex digits as follow it, so where the next character is a digit
  // or a letter from A to F the literal is split in two: "\x1b" "a" is two bytes, while "\x1ba"
  // would be one escape too big for a char. A zero byte would cut the string short when it is made
  // from a literal.
  std::string bytes;
  std::vector<KeyCode> keys;
};

// Every case is one burst of bytes as a terminal sends it for one or more
// key presses, and the BIOS key codes it must give.
const std::vector<Case> kCases = {
    // Plain keys and text.
    {"Enter is CR", "\r", {0x1C0D}},
    {"line feed (Ctrl-J) is Ctrl-Enter", "\n", {0x1C0A}},
    {"DEL is Backspace", "\x7f", {0x0E08}},
    {"BS is Backspace", "\x08", {0x0E08}},
    {"Tab", "\t", {0x0F09}},
    {"p", "p", {0x1970}},
    {"P", "P", {0x1950}},
    {"space", " ", {0x3920}},
    {"digit 1", "1", {0x0231}},
    {"exclamation mark on the 1 key", "!", {0x0221}},
    {"tilde", "~", {0x297E}},
    {"slash", "/", {0x352F}},
    {"Ctrl-A", "\x01", {0x1E01}},
    {"Ctrl-Z", "\x1a", {0x2C1A}},
    {"several characters", "ab\r", {0x1E61, 0x3062, 0x1C0D}},
    // Cyrillic as UTF-8: CP866 code with the scan code of its ЙЦУКЕН key.
    {"з on the P key", "з", {0x19A7}},
    {"Р on the H key", "Р", {0x2390}},
    {"р on the H key", "р", {0x23E0}},
    {"ч on the X key", "ч", {0x2DE7}},
    {"Я on the Z key", "Я", {0x2C9F}},
    {"х on the [ key", "х", {0x1AE5}},
    {"ю on the . key", "ю", {0x34EE}},
    {"Ё on the ` key", "Ё", {0x29F0}},
    {"ё on the ` key", "ё", {0x29F1}},
    {"№ on the 3 key", "№", {0x04FC}},
    {"Cyrillic word", "Мир", {0x2F8C, 0x30A8, 0x23E0}},
    // Esc alone.
    {"lone Esc", "\x1b", {0x011B}},
    {"two Escs", "\x1b\x1b", {0x011B, 0x011B}},
    {"kitty Esc", "\x1b[27u", {0x011B}},
    // F1..F12, xterm and its kin.
    {"F1 SS3", "\x1bOP", {0x3B00}},
    {"F2 SS3", "\x1bOQ", {0x3C00}},
    {"F3 SS3", "\x1bOR", {0x3D00}},
    {"F4 SS3", "\x1bOS", {0x3E00}},
    {"F5", "\x1b[15~", {0x3F00}},
    {"F6", "\x1b[17~", {0x4000}},
    {"F7", "\x1b[18~", {0x4100}},
    {"F8", "\x1b[19~", {0x4200}},
    {"F9", "\x1b[20~", {0x4300}},
    {"F10", "\x1b[21~", {0x4400}},
    {"F11", "\x1b[23~", {0x8500}},
    {"F12", "\x1b[24~", {0x8600}},
    {"F1 vt220 form", "\x1b[11~", {0x3B00}},
    {"F4 vt220 form", "\x1b[14~", {0x3E00}},
    {"F2 CSI form", "\x1b[Q", {0x3C00}},
    // The Linux console.
    {"console F1", "\x1b[[A", {0x3B00}},
    {"console F3", "\x1b[[C", {0x3D00}},
    {"console F5", "\x1b[[E", {0x3F00}},
    {"console Shift-F3", "\x1b[25~", {0x5600}},
    {"console Shift-F4", "\x1b[26~", {0x5700}},
    {"console Shift-F5", "\x1b[28~", {0x5800}},
    {"console Shift-F6", "\x1b[29~", {0x5900}},
    {"console Shift-F7", "\x1b[31~", {0x5A00}},
    {"console Shift-F10", "\x1b[34~", {0x5D00}},
    // Modified function keys, xterm forms.
    {"Shift-F1", "\x1b[1;2P", {0x5400}},
    {"Ctrl-F1", "\x1b[1;5P", {0x5E00}},
    {"Alt-F2", "\x1b[1;3Q", {0x6900}},
    {"Alt-F3", "\x1b[1;3R", {0x6A00}},
    {"Alt-F3 as kitty sends it", "\x1b[13;3~", {0x6A00}},
    {"Shift-F4", "\x1b[1;2S", {0x5700}},
    {"Ctrl-F7", "\x1b[18;5~", {0x6400}},
    {"Alt-F7", "\x1b[18;3~", {0x6E00}},
    {"Shift-F10", "\x1b[21;2~", {0x5D00}},
    {"Ctrl-F10", "\x1b[21;5~", {0x6700}},
    {"Alt-F5", "\x1b[15;3~", {0x6C00}},
    {"Ctrl-Alt-F2 counts as Alt-F2", "\x1b[1;7Q", {0x6900}},
    {"Ctrl-F12", "\x1b[24;5~", {0x8A00}},
    // rxvt.
    {"rxvt Shift-F1", "\x1b[11$", {0x5400}},
    {"rxvt Shift-F11", "\x1b[23$", {0x8700}},
    {"rxvt Ctrl-F7", "\x1b[18^", {0x6400}},
    {"rxvt Ctrl-F12", "\x1b[24^", {0x8A00}},
    {"rxvt Alt-F2 (Esc before F2)", "\x1b\x1b[12~", {0x6900}},
    {"rxvt Alt-F7", "\x1b\x1b[18~", {0x6E00}},
    {"rxvt Alt-Up", "\x1b\x1b[A", {0x9800}},
    // Old konsole.
    {"old konsole Shift-F1", "\x1bO2P", {0x5400}},
    {"old konsole Ctrl-F3", "\x1bO5R", {0x6000}},
    {"old konsole Alt-F2", "\x1bO3Q", {0x6900}},
    // Cursor and editing keys, every form.
    {"Up CSI", "\x1b[A", {0x4800}},
    {"Up SS3", "\x1bOA", {0x4800}},
    {"Down CSI", "\x1b[B", {0x5000}},
    {"Down SS3", "\x1bOB", {0x5000}},
    {"Right", "\x1b[C", {0x4D00}},
    {"Left", "\x1bOD", {0x4B00}},
    {"Home CSI H", "\x1b[H", {0x4700}},
    {"Home SS3 H", "\x1bOH", {0x4700}},
    {"Home CSI 1~", "\x1b[1~", {0x4700}},
    {"Home rxvt CSI 7~", "\x1b[7~", {0x4700}},
    {"End CSI F", "\x1b[F", {0x4F00}},
    {"End SS3 F", "\x1bOF", {0x4F00}},
    {"End CSI 4~", "\x1b[4~", {0x4F00}},
    {"End rxvt CSI 8~", "\x1b[8~", {0x4F00}},
    {"Ins", "\x1b[2~", {0x5200}},
    {"Del", "\x1b[3~", {0x5300}},
    {"PgUp", "\x1b[5~", {0x4900}},
    {"PgDn", "\x1b[6~", {0x5100}},
    {"Shift-Up is Up", "\x1b[1;2A", {0x4800}},
    {"Ctrl-Left", "\x1b[1;5D", {0x7300}},
    {"Ctrl-Right", "\x1b[1;5C", {0x7400}},
    {"Alt-Up", "\x1b[1;3A", {0x9800}},
    {"Ctrl-Home", "\x1b[1;5H", {0x7700}},
    {"Ctrl-End", "\x1b[1;5F", {0x7500}},
    {"Ctrl-Del", "\x1b[3;5~", {0x9300}},
    {"Ctrl-PgDn", "\x1b[6;5~", {0x7600}},
    {"Ctrl-PgUp", "\x1b[5;5~", {0x8400}},
    {"rxvt Ctrl-Up", "\x1bOa", {0x8D00}},
    {"rxvt Ctrl-Left", "\x1bOd", {0x7300}},
    {"rxvt Shift-Left", "\x1b[d", {0x4B00}},
    {"rxvt Ctrl-Home", "\x1b[7^", {0x7700}},
    {"rxvt Ctrl-End", "\x1b[8^", {0x7500}},
    {"Shift-Tab", "\x1b[Z", {0x0F00}},
    // Keypad in application mode.
    {"keypad Enter", "\x1bOM", {0x1C0D}},
    {"keypad 0", "\x1bOp", {0x0B30}},
    {"keypad 9", "\x1bOy", {0x0A39}},
    {"keypad *", "\x1bOj", {0x092A}},
    {"keypad -", "\x1bOm", {0x0C2D}},
    // Alt with letters.
    {"Alt-X", "\x1bx", {0x2D00}},
    {"Alt-X with Caps Lock", "\x1bX", {0x2D00}},
    {"Alt-ч is Alt-X", "\x1bч", {0x2D00}},
    {"Alt-Ч is Alt-X", "\x1bЧ", {0x2D00}},
    {"Alt-A", "\x1b" "a", {0x1E00}},
    {"Alt-ф is Alt-A", "\x1bф", {0x1E00}},
    {"Alt-Z", "\x1bz", {0x2C00}},
    {"Alt-ж is Alt-;", "\x1bж", {0x2700}},
    {"Alt-Backspace", "\x1b\x7f", {0x0E00}},
    {"kitty Alt-X", "\x1b[120;3u", {0x2D00}},
    {"kitty Alt-ч", "\x1b[1095;3u", {0x2D00}},
    {"modifyOtherKeys Alt-X", "\x1b[27;3;120~", {0x2D00}},
    // Fallbacks: Alt-digit is F-digit.
    {"Alt-1 is F1", "\x1b" "1", {0x3B00}},
    {"Alt-2 is F2", "\x1b" "2", {0x3C00}},
    {"Alt-3 is F3", "\x1b" "3", {0x3D00}},
    {"Alt-5 is F5", "\x1b" "5", {0x3F00}},
    {"Alt-6 is F6", "\x1b" "6", {0x4000}},
    {"Alt-7 is F7", "\x1b" "7", {0x4100}},
    {"Alt-0 is F10", "\x1b" "0", {0x4400}},
    {"Alt-minus is F11", "\x1b-", {0x8500}},
    {"Alt-equals is F12", "\x1b=", {0x8600}},
    {"kitty Alt-2 is F2", "\x1b[50;3u", {0x3C00}},
    // Alt-Shift-digit is Alt-F-digit, US and Russian layouts.
    {"Alt-! is Alt-F1", "\x1b!", {0x6800}},
    {"Alt-@ is Alt-F2", "\x1b@", {0x6900}},
    {"Alt-\" (Russian Shift-2) is Alt-F2", "\x1b\"", {0x6900}},
    {"Alt-# is Alt-F3", "\x1b#", {0x6A00}},
    {"Alt-№ (Russian Shift-3) is Alt-F3", "\x1b№", {0x6A00}},
    {"Alt-& is Alt-F7", "\x1b&", {0x6E00}},
    {"Alt-? (Russian Shift-7) is Alt-F7", "\x1b?", {0x6E00}},
    {"Alt-) is Alt-F10", "\x1b)", {0x7100}},
    {"kitty Alt-Shift-7 is Alt-F7", "\x1b[55;4u", {0x6E00}},
    {"kitty Alt-Shift-3 is Alt-F3", "\x1b[51;4u", {0x6A00}},
    // Alt on the letter row below the digits is Ctrl-F-digit; Alt-K is End.
    {"Alt-Q is Ctrl-F1", "\x1bq", {0x5E00}},
    {"Alt-U is Ctrl-F7", "\x1bu", {0x6400}},
    {"Alt-U with Caps Lock is Ctrl-F7", "\x1bU", {0x6400}},
    {"Alt-г (on the U key) is Ctrl-F7", "\x1bг", {0x6400}},
    {"Alt-P is Ctrl-F10", "\x1bp", {0x6700}},
    {"kitty Alt-U is Ctrl-F7", "\x1b[117;3u", {0x6400}},
    {"Alt-K is End", "\x1bk", {0x4F00}},
    {"Alt-л (on the K key) is End", "\x1bл", {0x4F00}},
    // Ctrl-Enter in every form.
    {"Alt-Enter is Ctrl-Enter", "\x1b\r", {0x1C0A}},
    {"kitty Ctrl-Enter", "\x1b[13;5u", {0x1C0A}},
    {"modifyOtherKeys Ctrl-Enter", "\x1b[27;5;13~", {0x1C0A}},
    {"kitty Ctrl-J is Ctrl-Enter as well", "\x1b[106;5u", {0x1C0A}},
    {"kitty Enter with no modifier", "\x1b[13u", {0x1C0D}},
    {"kitty Shift-Enter is Enter", "\x1b[13;2u", {0x1C0D}},
    // Other kitty keys.
    {"kitty Ctrl-P", "\x1b[112;5u", {0x1910}},
    {"kitty Ctrl-A with an event type", "\x1b[97;5:1u", {0x1E01}},
    {"kitty Shift-Tab", "\x1b[9;2u", {0x0F00}},
    {"kitty Ctrl-Backspace", "\x1b[127;5u", {0x0E7F}},
    {"kitty keypad Enter", "\x1b[57414u", {0x1C0D}},
    {"kitty keypad 0", "\x1b[57399u", {0x0B30}},
    {"kitty keypad Up", "\x1b[57419u", {0x4800}},
    {"kitty Left Shift alone reports nothing", "\x1b[57441u", {}},
    // Unknown or broken input is swallowed whole.
    {"bracketed paste start", "\x1b[200~", {}},
    {"device attributes report", "\x1b[?1;2c", {}},
    {"cursor position report", "\x1b[12;40R", {}},
    {"unknown final byte", "\x1b[99x", {}},
    {"unknown SS3", "\x1bOZ", {}},
    {"unknown console form", "\x1b[[Z", {}},
    {"sequence with an intermediate byte", "\x1b[1 q", {}},
    {"unfinished CSI", "\x1b[1;2", {}},
    {"lone continuation byte", "\x80", {}},
    {"byte FF", "\xff", {}},
    {"character outside CP866", "é", {}},
    {"smiley is no key", "☺", {}},
    {"truncated UTF-8", "\xd0", {}},
    {"bad UTF-8 keeps the ASCII byte after it", "\xd0" "A", {0x1E41}},
    {"text after a key", "\x1b[Ax", {0x4800, 0x2D78}},
    {"text after a modified key", "\x1b[1;5Px", {0x5E00, 0x2D78}},
    {"broken CSI before a good one", "\x1b[1\x1b[A", {0x4800}},
    {"overlong sequence, then a key", "\x1b[" + std::string(100, '1') + "~x", {0x2D78}},
    {"Esc after Esc-[ ends as Alt-[", "\x1b[", {0x1A00}},
    // Strings a terminal sends (titles, answers to queries, pasted data) are
    // dropped whole, up to BEL or ESC \, however long they are.
    {"OSC ended by BEL", "\x1b]0;x\x07", {}},
    {"OSC ended by ESC \\", "\x1b]0;a title\x1b\\", {}},
    {"DCS answer to a query", "\x1bP1$r0;1m\x1b\\", {}},
    {"DCS, then a letter", "\x1bP1$qm\x1b\\x", {0x2D78}},
    {"APC of a graphics protocol", "\x1b_Gi=31;OK\x1b\\", {}},
    {"an OSC longer than any key, then a letter", "\x1b]52;c;" + std::string(300, 'A') + "\x07x", {0x2D78}},
    {"an OSC broken by a key", "\x1b]0;x\x1b[A", {0x4800}},
    {"Alt-] alone is still Alt-]", "\x1b]", {0x1B00}},
    {"Alt-Shift-P alone is still Ctrl-F10", "\x1bP", {0x6700}},
};

// In the modified forms the number after the semicolon is a mask plus one, with Shift 1, Alt 2 and
// Ctrl 4. ESC[18;5~ is therefore F7 with 5 - 1 = 4, Ctrl, and gives 0x6400. ESC[55;4u is the digit
// 7 with 3, Shift and Alt, and gives Alt-F7, 0x6E00. In ESC[1;7Q the mask is 6, Alt and Ctrl, and
// Alt wins: 0x6900.
TEST(KeyDecoderTest, BytesBecomeKeyCodes) {
  // The end of the burst counts as the end of the input: a lone Esc gives 0x011B and Esc-[ gives
  // Alt-[, while a CSI that already has parameters but no final byte is dropped.
  for (const Case& c : kCases) {
    EXPECT_EQ(Hex(DecodeKeys(c.bytes)), Hex(c.keys)) << c.what;
  }
}

// The hard rows are those where the first bytes are keys in themselves. ESC ESC alone is two Escs,
// but ESC ESC [ A has to come out as the single key Alt-Up (0x9800), so the second Esc must not
// settle the first. After ESC [ 1 a new Esc abandons the sequence and starts another, which leaves
// just Up.
TEST(KeyDecoderTest, SameKeysWhenBytesArriveOneByOne) {
  // A terminal may deliver a sequence in pieces; only the escape delay
  // finishes a held Esc, so byte-by-byte feeding must give the same keys.
  for (const Case& c : kCases) {
    // A new decoder for each row, so that bytes held from a broken sequence cannot reach the next
    // one.
    KeyDecoder decoder;
    std::vector<KeyCode> keys;
    // char may be signed; the cast makes a byte such as D0h 208 and not a negative number.
    for (char b : c.bytes) decoder.Feed(static_cast<std::uint8_t>(b), keys);
    // Ends the input without waiting for the delay; in the row with a lone Esc this is the call
    // that yields 0x011B.
    decoder.Finish(keys);
    EXPECT_EQ(Hex(keys), Hex(c.keys)) << c.what;
  }
}

// Bursts separated by the escape delay.
struct TimedCase {
  const char* what;
  // The bytes of one string arrive together, and the escape delay runs out after each string, the
  // last one included.
  std::vector<std::string> bursts;
  std::vector<KeyCode> keys;
};

TEST(KeyDecoderTest, EscapeDelaySeparatesEscFromWhatFollows) {
  const std::vector<TimedCase> cases = {
      {"Esc, pause, x", {"\x1b", "x"}, {0x011B, 0x2D78}},
      {"Esc, pause, Esc", {"\x1b", "\x1b"}, {0x011B, 0x011B}},
      {"Esc, pause, 2 is not F2", {"\x1b", "2"}, {0x011B, 0x0332}},
      {"Esc, pause, an arrow", {"\x1b", "\x1b[A"}, {0x011B, 0x4800}},
      {"Alt-X then Esc", {"\x1bx\x1b"}, {0x2D00, 0x011B}},
      {"a UTF-8 letter split across the pause", {"\xd0", "\xb7"}, {0x19A7}},
      {"Alt with a UTF-8 letter split across the pause", {"\x1b\xd1", "\x87"}, {0x2D00}},
      {"F5 then a lone Esc", {"\x1b[15~\x1b", "q"}, {0x3F00, 0x011B, 0x1071}},
      {"a string that never ends is dropped at the pause", {"\x1b]0;x", "x"}, {0x2D78}},
  };
  for (const TimedCase& c : cases) {
    KeyDecoder decoder;
    std::vector<KeyCode> keys;
    for (const std::string& burst : c.bursts) {
      for (char b : burst) decoder.Feed(static_cast<std::uint8_t>(b), keys);
      decoder.EscapeDelayPassed(keys);
    }
    EXPECT_EQ(Hex(keys), Hex(c.keys)) << c.what;
  }
}

// Follows one decoder through its states. keys is not cleared between the steps, so the expected
// lists grow, and a key reported twice would show as well.
TEST(KeyDecoderTest, EscIsHeldOnlyUntilTheNextByteOrTheDelay) {
  KeyDecoder decoder;
  std::vector<KeyCode> keys;
  decoder.Feed(0x1B, keys);
  EXPECT_TRUE(decoder.HoldsEscape());
  EXPECT_TRUE(keys.empty());
  // This byte turns the held Esc into the start of a sequence, which A then completes as Up.
  decoder.Feed('[', keys);
  decoder.Feed('A', keys);
  EXPECT_FALSE(decoder.HoldsEscape());
  EXPECT_EQ(Hex(keys), Hex({0x4800}));
  // A plain character is reported at once, with nothing held.
  decoder.Feed('z', keys);
  EXPECT_FALSE(decoder.HoldsEscape());
  EXPECT_EQ(Hex(keys), Hex({0x4800, 0x2C7A}));
  // Esc and the first byte of a letter: Alt with that letter, whose rest is
  // sure to come, so nothing waits for the escape delay.
  decoder.Feed(0x1B, keys);
  decoder.Feed(0xD1, keys);
  // The Alt key is not out yet, but what the decoder waits for now is the rest of the letter and
  // not the delay.
  EXPECT_FALSE(decoder.HoldsEscape());
  // D1h 87h is ч, which shares its key with x, so Alt-X (0x2D00) comes out.
  decoder.Feed(0x87, keys);
  EXPECT_EQ(Hex(keys), Hex({0x4800, 0x2C7A, 0x2D00}));
}

TEST(KeyDecoderTest, CyrillicLettersNeverEqualLatinKeys) {
  // Every Cyrillic letter gets its own code: a CP866 character above 7Fh with
  // the scan code of a key of the letter rows.
  std::vector<KeyCode> codes;
  // А to я is one unbroken run of 64 code points; Ё and ё lie outside it and are not covered by
  // this loop.
  for (char32_t c = U'А'; c <= U'я'; ++c) {
    KeyCode key = KeyForCharacter(c);
    // From 80h up the character cannot equal an ASCII one, so з is not taken for p although the
    // two share a scan code.
    EXPECT_GE(CharOf(key), 0x80) << static_cast<int>(c);
    EXPECT_NE(ScanOf(key), 0) << static_cast<int>(c);
    // Compares with the letters already seen, so each pair is checked once. The two cases of a
    // letter have the same scan code and must therefore differ in the character.
    for (KeyCode other : codes) EXPECT_NE(key, other) << static_cast<int>(c);
    codes.push_back(key);
  }
  // Upper and lower case share their key.
  EXPECT_EQ(ScanOf(KeyForCharacter(U'Ж')), ScanOf(KeyForCharacter(U'ж')));
  // Ж and the semicolon are both on the key with scan code 27h.
  EXPECT_EQ(ScanOf(KeyForCharacter(U'ж')), ScanOf(KeyForCharacter(U';')));
}

TEST(KeyDecoderTest, AltWithEveryCyrillicLetterIsAltWithItsLatinKey) {
  // "ЙЦУКЕН..." row by row against "QWERTY..." (and the keys beside them).
  const std::u32string cyrillic = U"йцукенгшщзхъфывапролджэячсмитьбюё";
  // The two strings pair up by index, one key to a position. The Cyrillic one is UTF-32 so that a
  // letter is one element; in UTF-8 it would take two bytes and the sizes would differ.
  const std::string latin = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
  // Stops the test on a mismatch, since the loop takes its bound from latin and indexes cyrillic
  // with it too.
  ASSERT_EQ(cyrillic.size(), latin.size());
  for (std::size_t i = 0; i < latin.size(); ++i) {
    // Esc + ";" is the Russian layout's Alt-Shift-4 (Alt-F4); Alt-Ж is the key itself.
    KeyCode expected = latin[i] == ';' ? MakeKey(0x27, 0) : AltKeyForCharacter(static_cast<unsigned char>(latin[i]));
    // With this an Alt shortcut works whichever of the two layouts is switched on.
    EXPECT_EQ(AltKeyForCharacter(cyrillic[i]), expected) << latin[i];
    // Without Alt the characters differ but the key does not: ч is 0x2DE7 and x is 0x2D78, both
    // with scan code 2Dh.
    EXPECT_EQ(ScanOf(KeyForCharacter(cyrillic[i])), ScanOf(KeyForCharacter(static_cast<unsigned char>(latin[i]))))
        << latin[i];
  }
}

}  // namespace
}  // namespace radix::kit
