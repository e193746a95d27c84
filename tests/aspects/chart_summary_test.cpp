/*
 * Follows a chart summary from bare longitudes to its tables: a longitude is cut to sign, degree
 * and minute, objects and cusps are placed with it, and pairs are then searched for aspects,
 * singly and as a grid. The charts are made by hand and hold just the objects a test sets; the
 * others count as not computed, which several checks rely on. Marks are set only for the grid
 * tests, since the search for a single pair finds its aspects without them. Aspect number 0 and
 * house 0 both stand for none.
 */
#include "aspects/chart_summary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aspects/aspect_catalogue.h"

namespace radix {
namespace {

TEST(ZodiacPlace, CutToTheMinuteSoThatTheSignIsAlwaysTheSignTestsOne) {
  // Signs count from 1, so an all-zero place means no sign. 390.5 is first brought to 30.5, which
  // is sign 2, 0 degrees and 30 minutes; -1 becomes 359, which is 29 degrees of sign 12. Rounding
  // instead of cutting would turn 29.99999 into 30 degrees of Aries.
  const struct {
    double longitude;
    ZodiacPlace place;
    const char* why;
  } cases[] = {
      {0.0, {1, 0, 0}, "0 Aries"},
      {11.5999, {1, 11, 35}, "35.994 minutes are 35, not 36"},
      {29.99999, {1, 29, 59}, "not 30 degrees of Aries, and not yet Taurus"},
      {30.0, {2, 0, 0}, "Taurus begins"},
      {359.999, {12, 29, 59}, "the end of Pisces"},
      {390.5, {2, 0, 30}, "reduced first"},
      {-1.0, {12, 29, 0}, "below 0 is Pisces"},
      {NAN, {}, "not a number: no sign"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZodiacPlaceOf(c.longitude), c.place) << c.why;
}

// Cusps 30 degrees apart from 0 Aries: house k opens at 30 (k - 1).
ChartPositions ChartWithEqualHouses() {
  ChartPositions chart;
  // The cusp table is read from index 1, so the house number is the index: house 1 opens at 0 and
  // house 12 at 330.
  for (int k = 1; k <= 12; ++k) chart[kCuspObject[static_cast<std::size_t>(k)]] = Longitude::Of(30.0 * (k - 1));
  return chart;
}

TEST(PlaceObjects, ComputedObjectsInOrderWithTheirHousesAmongTheGivenCusps) {
  // The chart is passed twice below, as the objects to place and as the source of the houses. Four
  // of its cusps are also objects of the list, which is why the angles appear though only the Sun
  // and the Moon are added.
  ChartPositions natal = ChartWithEqualHouses();
  natal[kMoon] = Longitude::Of(95.0);
  natal[kSun] = Longitude::Of(10.0);
  const std::vector<PlacedObject> placed = PlaceObjects(natal, natal, 0.0);
  std::vector<ObjectId> objects;
  for (const PlacedObject& p : placed) objects.push_back(p.object);
  EXPECT_EQ(objects, (std::vector<ObjectId>{kSun, kMoon, kAscendant, kDescendant, kNadir, kZenith}))
      << "the eight other cusps stand in the cusp list only";
  // 95 is three whole signs and 5 degrees, so sign 4; house 4 runs from 90 to 120.
  EXPECT_EQ(placed[1].place, (ZodiacPlace{4, 5, 0}));
  EXPECT_EQ(placed[1].house, 4);

  ChartPositions transit;  // no houses of its own: they come from the natal chart
  transit[kMars] = Longitude::Of(200.0);
  const std::vector<PlacedObject> in_natal = PlaceObjects(transit, natal, 0.0);
  ASSERT_EQ(in_natal.size(), 1u);
  // 200 lies between the natal cusps at 180 and 210.
  EXPECT_EQ(in_natal[0].house, 7);
  EXPECT_EQ(PlaceObjects(transit, transit, 0.0)[0].house, 0) << "no cusps, no house";
}

TEST(PlaceCusps, TwelveOrNone) {
  const std::vector<ZodiacPlace> cusps = PlaceCusps(ChartWithEqualHouses());
  ASSERT_EQ(cusps.size(), 12u);
  // The list counts from 0, so entry 9 is the cusp of house 10, at 270 degrees.
  EXPECT_EQ(cusps[9], (ZodiacPlace{10, 0, 0}));
  EXPECT_TRUE(PlaceCusps(ChartPositions{}).empty());
}

TEST(AspectsTaken, TheMarkDecides) {
  const AspectSet set{1, 2, 3};
  EXPECT_EQ(AspectsTaken(kMarkCounted, set), set);
  EXPECT_EQ(AspectsTaken(kMarkNotAspected, set), AspectSet{});
  EXPECT_EQ(AspectsTaken(kMarkConjunctionsOnly, set), AspectSet{1});
  // The mark narrows the set and never widens it: without the conjunction in the set, nothing is
  // left.
  EXPECT_EQ(AspectsTaken(kMarkConjunctionsOnly, AspectSet{2, 3}), AspectSet{});
}

ChartPositions ChartWith(double sun, double moon) {
  ChartPositions chart;
  chart[kSun] = Longitude::Of(sun);
  chart[kMoon] = Longitude::Of(moon);
  return chart;
}

TEST(FindAspect, EachAspectWithinItsOwnOrbFromTheCatalogue) {
  // The orbs are read from the catalogue, so the cases move with it. The assertion below keeps the
  // fourth case meaningful: it needs a trine orb wider than the quintile's.
  const double trine_orb = AspectCatalogueRow(4).orb;
  const double quintile_orb = AspectCatalogueRow(10).orb;
  ASSERT_GT(trine_orb, quintile_orb);
  const AspectSet set{4, 10};
  // The Sun stands at 0, so the Moon's longitude is the separation, taken the short way round: 239
  // degrees is 121, which is 1 from the trine. An orb is the distance from the exact angle, and it
  // is 0 where no aspect is found.
  const struct {
    double moon;
    AspectNumber aspect;
    double orb;
  } cases[] = {
      {120.0 + trine_orb - 0.25, 4, trine_orb - 0.25},
      {120.0 + trine_orb, 0, 0.0},  // strictly within the orb
      {72.0 - quintile_orb + 0.5, 10, quintile_orb - 0.5},
      {72.0 + trine_orb - 0.5, 0, 0.0},  // the trine's orb is not the quintile's
      {360.0 - 121.0, 4, 1.0},           // across 0 Aries
  };
  for (const auto& c : cases) {
    const ChartPositions chart = ChartWith(0.0, c.moon);
    const AspectCell cell = FindAspect(chart, kMoon, chart, kSun, set);
    EXPECT_EQ(cell.aspect, c.aspect) << c.moon;
    EXPECT_NEAR(cell.orb, c.orb, 1e-9) << c.moon;
  }
  const ChartPositions chart = ChartWith(0.0, 120.0);
  // The trine is exact here, so only its absence from the set can keep it out.
  EXPECT_EQ(FindAspect(chart, kMoon, chart, kSun, AspectSet{1, 2}).aspect, 0) << "only the set's aspects";
  EXPECT_EQ(FindAspect(chart, kMoon, chart, kMars, set).aspect, 0) << "an object not computed forms none";
}

TEST(FindAspectGrid, OneChartFillsTheCellsLeftOfTheDiagonalOnly) {
  ChartPositions chart = ChartWith(0.0, 90.0);
  chart[kMars] = Longitude::Of(181.0);
  chart.marks[kSun] = chart.marks[kMoon] = chart.marks[kMars] = kMarkCounted;
  const std::vector<ObjectId> objects{kSun, kMoon, kMars};
  // Rows come from the first chart and columns from the second; the last argument says that both
  // are the same chart, where each pair would otherwise be found twice.
  const AspectGrid grid = FindAspectGrid(chart, objects, chart, objects, AspectSet{1, 2, 3, 4, 5}, true);
  EXPECT_EQ(grid.At(1, 0).aspect, 3);  // Moon square Sun
  // 181 degrees is 179 the short way, hence the orb of 1.
  EXPECT_EQ(grid.At(2, 0).aspect, 5);  // Mars opposite the Sun, 1 degree off
  EXPECT_NEAR(grid.At(2, 0).orb, 1.0, 1e-9);
  EXPECT_EQ(grid.At(2, 1).aspect, 3);  // Mars square the Moon
  EXPECT_EQ(grid.At(0, 2).aspect, 0) << "above the diagonal nothing is searched";
  EXPECT_EQ(grid.At(1, 1).aspect, 0);

  // The Sun is still fully counted and the opposition is in the set, so the mark of one object is
  // enough to rule the aspect out.
  chart.marks[kMars] = kMarkConjunctionsOnly;
  EXPECT_EQ(FindAspectGrid(chart, objects, chart, objects, AspectSet{1, 5}, true).At(2, 0).aspect, 0)
      << "an object marked for conjunctions takes no opposition";
}

TEST(FindAspectGrid, TwoChartsFillEveryCell) {
  ChartPositions natal = ChartWith(0.0, 90.0);
  ChartPositions transit = ChartWith(180.0, 2.0);
  for (ChartPositions* chart : {&natal, &transit}) chart->marks[kSun] = chart->marks[kMoon] = kMarkCounted;
  const std::vector<ObjectId> objects{kSun, kMoon};
  // With two charts, row 0 column 1 and row 1 column 0 are different pairs, and an object can
  // aspect its own natal place, so the diagonal is searched too.
  const AspectGrid grid = FindAspectGrid(transit, objects, natal, objects, AspectSet{1, 3, 5}, false);
  EXPECT_EQ(grid.At(0, 0).aspect, 5);  // transit Sun opposite the natal Sun
  EXPECT_EQ(grid.At(0, 1).aspect, 3);  // ... square the natal Moon
  EXPECT_EQ(grid.At(1, 0).aspect, 1);  // transit Moon on the natal Sun
  EXPECT_NEAR(grid.At(1, 0).orb, 2.0, 1e-9);
  // The transit Moon at 2 is 88 degrees from the natal Moon at 90: a square, 2 degrees off.
  EXPECT_EQ(grid.At(1, 1).aspect, 3);
}

}  // namespace
}  // namespace radix
