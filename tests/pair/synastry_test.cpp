// Two charts read against each other: the grid, the list with applying and
// separating, and each chart's objects in the other's houses.
#include "pair/synastry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "aspects/aspect_catalogue.h"
#include "aspects/placement.h"
#include "chart/record_line.h"
#include "ephemeris/shipped_tables.h"

namespace radix {
namespace {

ObjectMarks AllCounted() {
  ObjectMarks marks{};
  for (ObjectId object : kAllObjects) marks[object] = kMarkCounted;
  return marks;
}

// The marks can be set for each chart, so a test can limit one side of the comparison and leave
// the other fully counted.
Chart ChartOf(std::string_view line, const ObjectMarks& marks = AllCounted()) {
  const RecordLineWords words = SplitRecordLine(line);
  ChartRecord record;
  record.name = words.name;
  EXPECT_TRUE(ParseRecordLine(words.data, record)) << line;
  return ComputeChart(ChartInput::OfRecord(record, marks), ChartOptions{}, ShippedTables());
}

constexpr std::string_view kFirst = "A 2.4.1963.1:3000(55.0000,37.0000)";
constexpr std::string_view kSecond = "B 14.8.1947.12:3000(28.3600,77.1200)";

TEST(Synastry, AChartWithItselfHasEveryObjectConjunctItselfWithOrbZero) {
  const Chart chart = ChartOf(kFirst);
  const Synastry s = ComputeSynastry(chart, chart, kStartAspects, 5.0);
  // Equal rows and columns make cell (k, k) the same object on both sides; the check for empty
  // rows keeps the loop from passing without testing anything.
  ASSERT_EQ(s.grid.rows, s.grid.columns);
  ASSERT_FALSE(s.grid.rows.empty());
  for (std::size_t k = 0; k < s.grid.rows.size(); ++k) {
    SCOPED_TRACE(Index(s.grid.rows[k]));
    EXPECT_EQ(s.grid.At(k, k).aspect, 1);
    EXPECT_EQ(s.grid.At(k, k).orb, 0.0);
  }
}

TEST(Synastry, TheListHoldsEveryAspectOfTheGridWithinItsOrb) {
  const Chart a = ChartOf(kFirst);
  const Chart b = ChartOf(kSecond);
  const Synastry s = ComputeSynastry(a, b, kStartAspects, 5.0);
  std::size_t cells = 0;
  // An aspect of 0 marks an empty cell, so this adds one for each cell that holds an aspect.
  for (const AspectCell& cell : s.grid.cells) cells += cell.aspect != 0;
  ASSERT_EQ(s.aspects.size(), cells);
  ASSERT_GT(cells, 0u);
  for (const SynastryAspect& item : s.aspects) {
    const AspectRow& row = AspectCatalogueRow(item.aspect);
    EXPECT_LT(item.orb, row.orb);
    // The remainder folds the difference into -180 to 180 and fabs drops the side: 350 and 10
    // differ by 340, which becomes -20 and then 20. An arc of 93 degrees read as a square thus has
    // an orb of 3.
    const double between = std::fabs(std::remainder(a[item.first].degrees() - b[item.second].degrees(), 360.0));
    EXPECT_NEAR(std::fabs(between - row.angle), item.orb, 1e-9);
    EXPECT_FALSE(item.applying.has_value()) << "no motions were given";
  }
}

TEST(Synastry, EachChartsMarksDecideWhatItsObjectsTake) {
  ObjectMarks only_conjunctions = AllCounted();
  // Only the first chart is limited. The second chart's Sun and Moon stay counted and may still
  // appear as the second object of an item, so the loop looks at item.first alone.
  only_conjunctions[kSun] = kMarkConjunctionsOnly;
  only_conjunctions[kMoon] = kMarkNotAspected;
  const Chart a = ChartOf(kFirst, only_conjunctions);
  const Chart b = ChartOf(kSecond);
  const Synastry s = ComputeSynastry(a, b, AspectSet{1, 2, 3, 4, 5}, 5.0);
  for (const SynastryAspect& item : s.aspects) {
    if (item.first == kSun) {
      EXPECT_EQ(item.aspect, 1);
    }
    EXPECT_NE(item.first, kMoon);
  }
}

TEST(Synastry, ObjectsArePlacedInTheOtherChartsHouses) {
  const Chart a = ChartOf(kFirst);
  const Chart b = ChartOf(kSecond);
  const Synastry s = ComputeSynastry(a, b, kStartAspects, 5.0);
  ASSERT_FALSE(s.first_in_second.empty());
  for (const PlacedObject& placed : s.first_in_second) {
    // The last argument must equal the one given to ComputeSynastry, or the two could place the
    // Sun differently.
    if (placed.object != kSun) continue;
    // The first Sun's house among the second chart's cusps.
    EXPECT_EQ(placed.house, HouseOfLongitude(b.positions, a[kSun], 5.0));
  }
  // A chart at the pole has no houses, so the other chart's objects are still listed, but with
  // house 0.
  const Chart at_pole = ChartOf("P 2.4.1963.1:3000(90.0000,37.0000)");
  const Synastry none = ComputeSynastry(a, at_pole, kStartAspects, 5.0);
  for (const PlacedObject& placed : none.first_in_second) EXPECT_EQ(placed.house, 0);
}

// The exact angle, then the longitude and motion of each object. An empty applying means the
// question has no answer, which is not the same as false.
struct ApplyingCase {
  const char* why;
  double angle, l1, v1, l2, v2;
  std::optional<bool> applying;
};

TEST(Synastry, ApplyingWhileTheDistanceFromExactShrinks) {
  // NaN stands for a motion that is not known. With one known, the other object counts as standing
  // still: 10 and 12 close when the second moves at -1. With neither known there is no answer.
  const double nan = std::nan("");
  // What counts is whether the distance from the exact angle shrinks, not which body is faster. In
  // the square, 103 and 10 are 93 apart, 3 too wide, and a motion of -0.5 narrows that. In the
  // trine, 125 is already 5 too wide and the second body's backward motion widens it further.
  const ApplyingCase cases[] = {
      {"the faster behind, closing on a conjunction", 0, 10, 1.0, 12, 0.1, true},
      {"the faster ahead, leaving a conjunction", 0, 14, 1.0, 12, 0.1, false},
      {"a retrograde body backing into a square", 90, 103, -0.5, 10, 0.0, true},
      {"across 0 degrees", 0, 359, 1.0, 1, 0.0, true},
      {"a trine opening", 120, 125, 0.0, 0, -1.0, false},
      {"only one motion known", 0, 10, nan, 12, -1.0, true},
      {"no motion known", 0, 10, nan, 12, nan, std::nullopt},
  };
  for (const ApplyingCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(AspectApplying(c.angle, c.l1, c.v1, c.l2, c.v2), c.applying);
  }
}

}  // namespace
}  // namespace radix
