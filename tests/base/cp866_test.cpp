/*
 * Checks conversion between CP866 bytes and Unicode both ways, including the _cp literal, which
 * works at compile time. A byte has two readings: the plain one keeps a control code such as 10h,
 * the glyph one gives its picture, ►.
 */
#include "base/cp866.h"

#include <gtest/gtest.h>

namespace radix {
namespace {

TEST(Cp866, LiteralsConvertAtCompileTime) {
  constexpr std::string_view sun = "Солнце"_cp;
  static_assert(sun.size() == 6);
  EXPECT_EQ(sun, "\x91\xAE\xAB\xAD\xE6\xA5");
  // A Latin letter among Cyrillic ones stays Latin.
  EXPECT_EQ("Асцeндент"_cp, "\x80\xE1\xE6" "e" "\xAD\xA4\xA5\xAD\xE2");
  EXPECT_EQ("╒═╕│"_cp, "\xD5\xCD\xB8\xB3");
  EXPECT_EQ("a\r\nб"_cp, "a\r\n\xA1");
  EXPECT_EQ("►░▒"_cp, "\x10\xB0\xB1");
}

TEST(Cp866, EveryByteRoundTripsThroughUnicode) {
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(UnicodeToCp866(Cp866ToUnicode(byte)), b) << b;
    if (b != 0 && b != 0x20 && b != 0xFF) {
      EXPECT_EQ(UnicodeToCp866(Cp866GlyphToUnicode(byte)), b) << b;
    }
  }
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Cp866FromUtf8(Cp866ToUtf8(all)), all);
  // The string starts at byte 1, so index 20h holds byte 21h: the glyph round trip covers 21h to
  // FFh.
  EXPECT_EQ(Cp866FromUtf8(Cp866GlyphsToUtf8(all.substr(0x20))), all.substr(0x20));
}

TEST(Cp866, UnknownCharactersAreReplaced) {
  EXPECT_EQ(Cp866FromUtf8("a€b"), "a?b");
  EXPECT_EQ(Cp866FromUtf8("\xFF"), "?");
  EXPECT_EQ(Cp866ToUtf8("\x10"), "\x10");
  EXPECT_EQ(Cp866GlyphsToUtf8("\x10"), "►");
}

}  // namespace
}  // namespace radix
