#include "aspects/aspect_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp866.h"

namespace radix {
namespace {

// The aspects window shows each label in a column of nine characters.
TEST(AspectCatalogueTest, EveryLabelFitsTheAspectsWindowsColumn) {
  for (AspectNumber n = 1; n <= kAspectCount; ++n) EXPECT_LE(AspectCatalogueRow(n).label.size(), 9u) << n;
}

// The septile is the decimal as written, not a seventh of the circle, so
// that its aspects fall where the printed reports have them.
TEST(AspectCatalogueTest, TheSeptileIsTheDecimalAsWritten) {
  EXPECT_EQ(AspectCatalogueRow(14).angle, 51.428571);
  EXPECT_NE(AspectCatalogueRow(14).angle, 360.0 / 7);
}

TEST(AspectCatalogueTest, NumbersOutsideTheCatalogueAreRefused) {
  // 0 is what the aspect searches return when no aspect is found, so their result must be tested
  // before its row is looked up.
  EXPECT_THROW(AspectCatalogueRow(0), std::out_of_range);
  EXPECT_THROW(AspectCatalogueRow(21), std::out_of_range);
  EXPECT_THROW(AspectCatalogueRow(-1), std::out_of_range);
}

// Goes past both ends of the catalogue, from 0 to 23, so that a stray bit shows up as an extra
// member in the comparison.
std::vector<AspectNumber> Members(AspectSet set) {
  std::vector<AspectNumber> out;
  for (AspectNumber n = 0; n <= 23; ++n)
    if (set.Contains(n)) out.push_back(n);
  return out;
}

// Both ends are included: Range(6, 9) gives 6, 7, 8, 9.
std::vector<AspectNumber> Range(AspectNumber from, AspectNumber to) {
  std::vector<AspectNumber> out;
  for (AspectNumber n = from; n <= to; ++n) out.push_back(n);
  return out;
}

// Appends to its own copy of the first list and does not sort, so the lower range must come first
// to match the ascending order of Members.
std::vector<AspectNumber> Join(std::vector<AspectNumber> a, const std::vector<AspectNumber>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(AspectCatalogueTest, PredefinedSets) {
  const struct {
    const char* name;
    std::vector<AspectNumber> aspects;
  } expected[kPredefinedAspectSetCount] = {
      {"Мажорные", Range(1, 5)},
      {"Половинные", Range(6, 9)},
      {"Квинтильные", Range(10, 13)},
      {"Септиль Нонаген", Range(14, 15)},
      {"Маж+Половинные", Range(1, 9)},
      {"Маж+Квинтильные", Join(Range(1, 5), Range(10, 13))},
      {"Maж+Септиль Нонаген", Join(Range(1, 5), Range(14, 15))},  // "Ma" Latin
      {"Маж+Кармические", Join(Range(1, 5), Range(15, 18))},
      {"Квинт+Септ+Нон", Range(10, 18)},
      {"Кармические", Range(15, 18)},
      {"Все Минорные", Range(6, 18)},
      {"Все", Range(1, 18)},
  };
  for (int item = 1; item <= kPredefinedAspectSetCount; ++item) {
    SCOPED_TRACE(item);
    EXPECT_EQ(Cp866ToUtf8(PredefinedAspectSetName(item)), expected[item - 1].name);
    EXPECT_EQ(Members(PredefinedAspectSet(item)), expected[item - 1].aspects);
    // Rows 19 and 20 have the angles 1000 and 2000, which no separation on the circle comes near,
    // so even the set of all aspects stops at 18.
    EXPECT_FALSE(PredefinedAspectSet(item).Contains(19));
    EXPECT_FALSE(PredefinedAspectSet(item).Contains(20));
    EXPECT_EQ(PredefinedAspectSet(item).bits & 1u, 0u);  // bit 0 stays clear
  }
  // Unlike a catalogue row, a set number outside 1 to 12 does not throw: it gives an empty set and
  // an empty name.
  EXPECT_EQ(PredefinedAspectSet(0), AspectSet{});
  EXPECT_EQ(PredefinedAspectSet(13), AspectSet{});
  EXPECT_TRUE(PredefinedAspectSetName(0).empty());
  EXPECT_TRUE(PredefinedAspectSetName(13).empty());
}

// The menu holds the twelve names in order, separated by "&" and ended by "@".
TEST(AspectCatalogueTest, MenuListsTheSetsInOrder) {
  EXPECT_EQ(Cp866ToUtf8(kPredefinedAspectSetMenu),
            "Мажорные&Половинные&Квинтильные&Септиль Нонаген&Маж+Половинные&Маж+Квинтильные&"
            "Maж+Септиль Нонаген&Маж+Кармические&Квинт+Септ+Нон&Кармические&Все Минорные&Все@");
  ASSERT_EQ(kPredefinedAspectSetMenu.back(), '@');
  // Joined from the raw CP866 bytes, so a name that differs from its menu entry by a single byte
  // fails here.
  std::string rebuilt;
  for (int item = 1; item <= kPredefinedAspectSetCount; ++item) {
    if (item > 1) rebuilt += '&';
    rebuilt += PredefinedAspectSetName(item);
  }
  rebuilt += '@';
  EXPECT_EQ(rebuilt, kPredefinedAspectSetMenu);
  // The seventh item starts with the Latin letters M and a.
  EXPECT_EQ(PredefinedAspectSetName(7).substr(0, 2), "Ma");
  // Item 5 looks the same on screen, but its first two letters are Cyrillic and have other byte
  // values.
  EXPECT_NE(PredefinedAspectSetName(5).substr(0, 2), "Ma");
}

// Two aspects' orbs never meet, so which of two aspects a pair forms never
// depends on the catalogue's order; and every short name fits a grid cell.
TEST(AspectCatalogueTest, OrbsOfTheAspectsNeverOverlap) {
  for (AspectNumber a = 1; a <= 18; ++a) {
    const AspectRow& row_a = AspectCatalogueRow(a);
    EXPECT_GT(row_a.orb, 0.0) << a;
    EXPECT_LE(row_a.short_name.size(), 4u) << a;
    for (AspectNumber b = a + 1; b <= 18; ++b) {
      const AspectRow& row_b = AspectCatalogueRow(b);
      // Orbs may touch but not overlap, since an aspect holds strictly within its orb. For 36 and
      // 40 degrees the two orbs may add up to 4 at most.
      EXPECT_GE(std::fabs(row_a.angle - row_b.angle), row_a.orb + row_b.orb) << a << " and " << b;
    }
  }
}

// The kinds the wheel colours its lines by: the square family tense, the
// sextile, the trine and their kin harmonious, the conjunction neutral.
TEST(AspectCatalogueTest, EachAspectHasTheKindItIsReadAs) {
  // The 150-degree aspect, number 7, is neutral like the conjunction, while 45 and 135 degrees,
  // numbers 8 and 9, go with the square.
  const struct {
    AspectNumber aspect;
    AspectKind kind;
  } cases[] = {{1, AspectKind::kNeutral}, {2, AspectKind::kHarmonious}, {3, AspectKind::kTense},
               {4, AspectKind::kHarmonious}, {5, AspectKind::kTense}, {7, AspectKind::kNeutral},
               {8, AspectKind::kTense}, {9, AspectKind::kTense}, {10, AspectKind::kHarmonious}};
  for (const auto& k : cases) EXPECT_EQ(AspectCatalogueRow(k.aspect).kind, k.kind) << k.aspect;
}

}  // namespace
}  // namespace radix
