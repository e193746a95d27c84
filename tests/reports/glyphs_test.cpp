/*
 * Compares glyphs looked up by object, sign and aspect number with the column bytes spelled out
 * here. The lookups return a pointer that is null for a number without a glyph, so one test reads
 * through the pointers and another expects null. The last test checks which objects the transit
 * set switches on. The tests share no state and can run in any order.
 */
#include "reports/glyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace radix {
namespace {

Glyph Columns(std::initializer_list<int> bytes) {
  // The braces zero the glyph first, so a list shorter than a glyph leaves blank columns at its
  // end. Nothing checks the length, so a list must not be longer than a glyph.
  Glyph g{};
  std::size_t i = 0;
  for (int b : bytes) g[i++] = static_cast<std::uint8_t>(b);
  return g;
}

// Spot checks across each table: its first and last rows and rows whose
// neighbours look alike, so a shifted or swapped row shows.
TEST(GlyphsTest, CataloguesHoldTheirRows) {
  const struct {
    const char* what;
    const Glyph* glyph;
    Glyph expected;
  } cases[] = {
      {"Sun", ObjectGlyph(kSun), Columns({0x18, 0x66, 0x81, 0x99, 0x99, 0x81, 0x66, 0x18, 0x00})},
      {"Mercury", ObjectGlyph(kMercury), Columns({0x80, 0x74, 0x54, 0x5F, 0x54, 0x74, 0x80, 0x00, 0x00})},
      {"Venus", ObjectGlyph(kVenus), Columns({0x00, 0x74, 0x54, 0x5F, 0x54, 0x74, 0x00, 0x00, 0x00})},
      {"Nadir", ObjectGlyph(kNadir), Columns({0xBD, 0x81, 0xC1, 0xB1, 0x8D, 0x83, 0x8D, 0xB1, 0xC1})},
      {"cusp 6", ObjectGlyph(kCusp6), Columns({0xC1, 0xB1, 0x8D, 0x83, 0x8D, 0xB1, 0xC1, 0x81, 0xBD})},
      {"cusp 12", ObjectGlyph(kCusp12), Columns({0xC7, 0xA9, 0x91, 0xA9, 0xC7, 0x81, 0xFF, 0x81, 0xFF})},
      {"Aries", SignGlyph(1), Columns({0x00, 0x00, 0xC0, 0x2E, 0x11, 0x2E, 0xC0, 0x00, 0x00})},
      {"Virgo", SignGlyph(6), Columns({0x3F, 0x40, 0x40, 0x3F, 0x20, 0x47, 0x3E, 0x08, 0x10})},
      {"Scorpio", SignGlyph(8), Columns({0x3F, 0x40, 0x40, 0x3F, 0x40, 0x4E, 0x31, 0x06, 0x0C})},
      {"Pisces", SignGlyph(12), Columns({0x81, 0x4A, 0x3C, 0x08, 0x08, 0x3C, 0x4A, 0x81, 0x00})},
      {"conjunction", AspectGlyph(1), Columns({0x0C, 0x12, 0x25, 0x29, 0x11, 0x2E, 0x40, 0x00, 0x00})},
      {"144", AspectGlyph(12), Columns({0x11, 0x11, 0x11, 0x7C, 0x11, 0x11, 0x11, 0x00, 0x00})},
      {"108", AspectGlyph(13), Columns({0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0x00, 0x00})},
      {"100", AspectGlyph(18), Columns({0x01, 0x83, 0x45, 0x29, 0x11, 0x29, 0x45, 0x83, 0x01})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A null pointer has to end the test here, because the next line dereferences it.
    ASSERT_NE(c.glyph, nullptr);
    EXPECT_EQ(*c.glyph, c.expected);
  }
  // The two nodes share one glyph.
  EXPECT_EQ(*ObjectGlyph(kAscendingNode), *ObjectGlyph(kDescendingNode));
}

TEST(GlyphsTest, NumbersWithoutAGlyph) {
  for (ObjectId object : {kWhiteMoon, kBlackMoon, kChiron, kPlanetNode}) EXPECT_EQ(ObjectGlyph(object), nullptr) << Index(object);
  // Signs run from 1 to 12, so 0 and 13 are the nearest numbers on either side.
  for (int sign : {0, 13}) EXPECT_EQ(SignGlyph(sign), nullptr) << sign;
  // The antiscia (19, 20) have none.
  for (int aspect : {0, 19, 20, 21}) EXPECT_EQ(AspectGlyph(aspect), nullptr) << aspect;
}

TEST(GlyphsTest, TransitObjectSetIsSunToPlutoAndTheAscendingNode) {
  for (ObjectId object : kAllObjects) {
    // Relies on the order of the object ids: everything up to kPluto counts as on.
    const bool on = object <= kPluto || object == kAscendingNode;
    EXPECT_EQ(TransitObjectSet[object], on ? 1 : 0) << Index(object);
  }
}

}  // namespace
}  // namespace radix
