#include "aspects/placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aspects/aspect_catalogue.h"
#include "chart/positions.h"
#include "sphere/angles.h"

namespace radix {
namespace {

ChartPositions ChartWithCusps(const double (&cusps)[12]) {
  ChartPositions chart;
  for (int k = 1; k <= 12; ++k)
    chart[kCuspObject[static_cast<std::size_t>(k)]] = Longitude::Of(cusps[k - 1]);
  return chart;
}

TEST(PlacementTest, SignOfLongitude) {
  const struct {
    double longitude;
    int sign;
  } cases[] = {{0, 1},      {29.9999, 1}, {30, 2},         {59.99, 2},   {180, 7},
               {330, 12},   {359.5, 12},  {359.99999, 12}, {-0.5, 12},   {360, 1},
               {725.5, 1},  {-30, 12},    {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(SignOfLongitude(c.longitude), c.sign) << c.longitude;
  EXPECT_EQ(SignOfLongitude(Longitude{}), 0);
  EXPECT_EQ(SignOfLongitude(Longitude::Of(30)), 2);
}

// Unequal cusps, house 12 holding 0 Aries (cusp 12 at 350, cusp 1 at 20).
constexpr double kCusps[12] = {20, 45, 75, 110, 140, 165, 200, 225, 255, 290, 320, 350};

TEST(PlacementTest, HouseOfLongitude) {
  const ChartPositions chart = ChartWithCusps(kCusps);
  const struct {
    double longitude;
    double cusp_orb;
    int house;
  } cases[] = {
      // without the orb: plain intervals, each cusp opening its house
      {20, 0, 1},      {44.9999, 0, 1}, {45, 0, 2},   {109.99, 0, 3}, {110, 0, 4},  {199.9, 0, 6},
      {200, 0, 7},     {349.9, 0, 11},  {350, 0, 12}, {355, 0, 12},   {0, 0, 12},   {10, 0, 12},
      {19.9999, 0, 12},
      // with the orb of 5: 3 and 4.99 before the Descendant are in house 7,
      // 5.01 before it still in 6; exactly 5 before it counts in 7
      {197, 5, 7},     {195.01, 5, 7},  {194.99, 5, 6}, {195, 5, 7},  {16, 5, 1},   {14.5, 5, 12},
      {347, 5, 12},    {355, 5, 12},    {10, 5, 12},    {199.99, 5, 7}, {220.5, 5, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.longitude << " orb " << c.cusp_orb);
    EXPECT_EQ(HouseOfLongitude(chart, Longitude::Of(c.longitude), c.cusp_orb), c.house);
  }
}

// Positions are compared in whole ten-thousandths of a degree: differences
// below that are not seen.
TEST(PlacementTest, HouseComparesInTenThousandths) {
  const ChartPositions chart = ChartWithCusps(kCusps);
  EXPECT_EQ(HouseOfLongitude(chart, Longitude::Of(44.99995), 0), 1);  // 449999.5 is cut to 449999
  double cusps[12];
  for (int k = 0; k < 12; ++k) cusps[k] = kCusps[k];
  cusps[1] = 45.00009;  // cut to 450000
  EXPECT_EQ(HouseOfLongitude(ChartWithCusps(cusps), Longitude::Of(45.00001), 0), 2);  // before the cusp, yet in its house
}

// Cusps that are not in circular order, or not computed: no house.
TEST(PlacementTest, NoHouseWhenCuspsAreNotInOrder) {
  const ChartPositions not_computed;
  EXPECT_EQ(HouseOfLongitude(not_computed, Longitude::Of(100), 5), 0);
  EXPECT_EQ(HouseOfLongitude(ChartWithCusps(kCusps), Longitude{}, 5), 0);
  EXPECT_EQ(HouseCuspObject(not_computed, kSun, 5), kAscendant);
  const double scrambled[12] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  EXPECT_EQ(HouseOfLongitude(ChartWithCusps(scrambled), Longitude::Of(100), 5), 0);
}

TEST(PlacementTest, HouseCuspObject) {
  ChartPositions chart = ChartWithCusps(kCusps);
  const struct {
    double longitude;
    ObjectId cusp;
  } cases[] = {{30, kAscendant},   {50, kCusp2},       {80, kCusp3},  {120, kNadir}, {150, kCusp5},
               {170, kCusp6},      {210, kDescendant}, {230, kCusp8}, {260, kCusp9}, {300, kZenith},
               {330, kCusp11},     {5, kCusp12}};
  for (const auto& c : cases) {
    chart[kMoon] = Longitude::Of(c.longitude);
    EXPECT_EQ(HouseCuspObject(chart, kMoon, 0), c.cusp) << c.longitude;
  }
}

TEST(PlacementTest, DayChartWhenTheSunIsAboveTheHorizon) {
  ChartPositions chart = ChartWithCusps(kCusps);
  const struct {
    double sun;
    bool day;
  } cases[] = {{210, true}, {300, true}, {5, true},   {17, false},   {197, true},  {194.99, false},
               {100, false}, {20, false}, {15.01, false}, {14.99, true}, {190, false}};
  for (const auto& c : cases) {
    chart[kSun] = Longitude::Of(c.sun);
    EXPECT_EQ(IsDayChart(chart, 5.0), c.day) << c.sun;
  }
}

TEST(PlacementTest, AspectTest) {
  const struct {
    double angle;
    double orb;
    double longitude1;
    double longitude2;
    bool holds;
  } cases[] = {
      {60, 2, 10, 68, false},     // exactly 2 from a sextile: the test is strict
      {60, 2.5, 10, 68, true},
      {0, 1, 359.5, 0.3, true},   // 0.8 apart across 0 Aries
      {0, 1, 0.3, 359.5, true},
      {180, 1, 10, 190.5, true},
      {180, 1, 190.5, 10, true},
      {90, 1, 100, 10.5, true},   // d = 89.5
      {90, 1, 10.5, 100, true},   // d = 270.5, 360 - 270.5 = 89.5
      {90, 1, 100, 8.9, false},
      {120, 3, 0, 238, true},     // d = 122, |122 - 360 + 120| = 118
      {120, 1, 0, 238, false},
      {45, 2, 0, 45, true},
      {0, 0, 10, 10, false},      // an orb of 0 never holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " " << c.orb << " " << c.longitude1 << " " << c.longitude2);
    EXPECT_EQ(AspectTest(c.angle, c.orb, c.longitude1, c.longitude2), c.holds);
  }
}

ChartPositions ChartWith(ObjectId object, double longitude) {
  ChartPositions chart;
  chart[object] = Longitude::Of(longitude);
  return chart;
}

TEST(PlacementTest, FirstAspectInCatalogueOrder) {
  const AspectSet major{1, 2, 3, 4, 5};
  const AspectSet all = PredefinedAspectSet(12);
  const struct {
    const char* label;
    double natal;
    double transit;
    double orb;
    AspectSet set;
    AspectNumber expected;
  } cases[] = {
      {"45 apart, default set, orb 2", 10, 55, 2, major, 0},
      {"45 apart, default set, orb 14.9", 10, 55, 14.9, major, 0},
      {"45 apart, default set, orb 15.1", 10, 55, 15.1, major, 2},
      {"45 apart, all aspects", 10, 55, 1, all, 8},
      {"sextile", 10, 71, 2, major, 2},
      {"conjunction wins over semi-sextile", 0, 15.5, 16, all, 1},
      {"semi-sextile without the major ones", 0, 29, 2, PredefinedAspectSet(2), 6},
      {"opposition across 0 Aries", 359, 178.5, 1, major, 5},
      {"septile as the decimal", 0, 51.428571, 1e-9, all, 14},
      {"empty set", 10, 10, 5, AspectSet{}, 0},
      {"empty set, trine", 0, 120, 5, AspectSet{}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ChartPositions natal = ChartWith(kSun, c.natal);
    const ChartPositions transit = ChartWith(kJupiter, c.transit);
    EXPECT_EQ(FirstAspect(natal, kSun, transit, kJupiter, c.orb, c.set), c.expected);
  }
}

TEST(PlacementTest, FirstAspectWithinOneChart) {
  ChartPositions chart;
  chart[kSun] = Longitude::Of(100);
  chart[kMoon] = Longitude::Of(220.5);
  EXPECT_EQ(FirstAspect(chart, kSun, chart, kMoon, 1, AspectSet{1, 2, 3, 4, 5}), 4);
  EXPECT_EQ(FirstAspect(chart, kMoon, chart, kSun, 1, AspectSet{1, 2, 3, 4, 5}), 4);
}

// An object that has not been computed forms no aspect, whatever the orb.
TEST(PlacementTest, NoAspectWithAnObjectNotComputed) {
  ChartPositions chart;
  chart[kSun] = Longitude::Of(0);
  EXPECT_EQ(FirstAspect(chart, kSun, chart, kChiron, 200, PredefinedAspectSet(12)), 0);
  EXPECT_EQ(FirstAspect(chart, kChiron, chart, kSun, 200, PredefinedAspectSet(12)), 0);
}

// A chart with Ascendant `ascendant` and equal 30-degree houses from it.
ChartPositions ChartWithHouses(double ascendant) {
  ChartPositions chart;
  for (int k = 1; k <= 12; ++k)
    chart[kCuspObject[static_cast<std::size_t>(k)]] = Longitude::Of(Reduce360(ascendant + 30 * (k - 1)));
  return chart;
}

struct PartsCase {
  const char* label;
  double ascendant;
  double sun;
  double moon;
  double mars;
  double saturn;
  double fortune;  // not reduced
  double saturn_point;
};

// With the Ascendant at 100 the houses above the horizon (7 to 12) run from
// 280 through 0 to 100; with the cusp orb of 5 a Sun up to 5 degrees below
// the Descendant (275 < Sun < 280) already counts as above it.
TEST(DayChartPoints, PartOfFortuneAndPointOfSaturnByDayAndNight) {
  const PartsCase cases[] = {
      {"day: Sun in house 10", 100, 200 + 150, 40, 10, 70, 100 + 40 - 350, 100 + 10 - 70},
      {"night: Sun in house 4", 100, 250 - 60, 40, 10, 70, 100 - 40 + 190, 100 - 10 + 70},
      {"Sun 3 deg below the Descendant: day", 100, 277, 50, 200, 20, 100 + 50 - 277, 100 + 200 - 20},
      {"Sun 6 deg below the Descendant: night", 100, 274, 50, 200, 20, 100 - 50 + 274, 100 - 200 + 20},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.label);
    ChartPositions chart = ChartWithHouses(c.ascendant);
    chart[kSun] = Longitude::Of(c.sun);
    chart[kMoon] = Longitude::Of(c.moon);
    chart[kMars] = Longitude::Of(c.mars);
    chart[kSaturn] = Longitude::Of(c.saturn);
    EXPECT_DOUBLE_EQ(PartOfFortune(chart, 5.0), c.fortune);
    EXPECT_DOUBLE_EQ(PointOfSaturn(chart, 5.0), c.saturn_point);
  }
}

// Ascendant 100, Moon 40, Sun 250: 250 by day (100 + 40 - 250 = -110,
// reduced) and 310 by night. Equal houses from 100 put 250 in house 5
// (night); a chart whose upper houses run from 180 to 100 through 250 and 0
// puts it in house 9 (day).
TEST(DayChartPoints, PartOfFortuneReducedValues) {
  ChartPositions night = ChartWithHouses(100);
  night[kSun] = Longitude::Of(250);
  night[kMoon] = Longitude::Of(40);
  EXPECT_FALSE(IsDayChart(night, 5.0));
  EXPECT_DOUBLE_EQ(Reduce360(PartOfFortune(night, 5.0)), 310);

  ChartPositions day;
  const double cusps[13] = {0, 100, 120, 140, 160, 170, 175, 180, 200, 230, 300, 20, 60};
  for (int k = 1; k <= 12; ++k) day[kCuspObject[static_cast<std::size_t>(k)]] = Longitude::Of(cusps[k]);
  day[kSun] = Longitude::Of(250);
  day[kMoon] = Longitude::Of(40);
  EXPECT_TRUE(IsDayChart(day, 5.0));
  EXPECT_DOUBLE_EQ(Reduce360(PartOfFortune(day, 5.0)), 250);
}

}  // namespace
}  // namespace radix
