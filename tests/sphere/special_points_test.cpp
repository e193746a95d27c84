#include "sphere/special_points.h"

#include <gtest/gtest.h>

#include "chart/chart_slot.h"
#include "sphere/angles.h"
#include "sphere/calendar.h"
#include "sphere/placement.h"

namespace radix {
namespace {

struct ProserpinaCase {
  int year;
  int month;
  int day;
  double hour;
  double expected;
};

TEST(SpecialPointsTest, ProserpinaAtKnownDates) {
  const ProserpinaCase cases[] = {
      {2000, 1, 1, 0.0, 217.784},   {2000, 1, 1, 12.0, 217.784}, {2000, 1, 1, 23.9, 217.784},
      {1900, 1, 1, 0.0, 171.547},   {1990, 6, 15, 18.5, 212.693}, {1990, 7, 15, 0.0, 212.778},
  };
  for (const ProserpinaCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour);
    EXPECT_NEAR(Reduce360(ComputeProserpina(MomentFromDate(c.year, c.month, c.day, c.hour))), c.expected, 0.001);
  }
}

// Only whole days enter: every hour of one Greenwich date gives the same
// value, to the bit, and the next day a different one.
TEST(SpecialPointsTest, ProserpinaIgnoresTheHour) {
  const double morning = ComputeProserpina(MomentFromDate(1975, 3, 8, 0.25));
  for (double hour : {0.0, 6.0, 12.0, 18.0, 23.99}) {
    EXPECT_EQ(ComputeProserpina(MomentFromDate(1975, 3, 8, hour)), morning) << hour;
  }
  EXPECT_NE(ComputeProserpina(MomentFromDate(1975, 3, 9, 0.25)), morning);
}

// Not reduced: far from 1900 the mean motion carries it past a full turn.
TEST(SpecialPointsTest, ProserpinaIsNotReduced) {
  EXPECT_GT(ComputeProserpina(MomentFromDate(2700, 1, 1, 0)), 360.0);
  EXPECT_LT(ComputeProserpina(MomentFromDate(1000, 1, 1, 0)), 0.0);
}

// A chart with Ascendant `ascendant` and equal 30-degree houses from it.
ChartSlot ChartWithHouses(double ascendant) {
  ChartSlot chart;
  for (int k = 1; k <= 12; ++k)
    chart.longitudes[kCuspObject[static_cast<std::size_t>(k)]] = Reduce360(ascendant + 30 * (k - 1));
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
TEST(SpecialPointsTest, PartOfFortuneAndPointOfSaturnByDayAndNight) {
  const PartsCase cases[] = {
      {"day: Sun in house 10", 100, 200 + 150, 40, 10, 70, 100 + 40 - 350, 100 + 10 - 70},
      {"night: Sun in house 4", 100, 250 - 60, 40, 10, 70, 100 - 40 + 190, 100 - 10 + 70},
      {"Sun 3 deg below the Descendant: day", 100, 277, 50, 200, 20, 100 + 50 - 277, 100 + 200 - 20},
      {"Sun 6 deg below the Descendant: night", 100, 274, 50, 200, 20, 100 - 50 + 274, 100 - 200 + 20},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.label);
    ChartSlot chart = ChartWithHouses(c.ascendant);
    chart.longitudes[kSun] = c.sun;
    chart.longitudes[kMoon] = c.moon;
    chart.longitudes[kMars] = c.mars;
    chart.longitudes[kSaturn] = c.saturn;
    EXPECT_DOUBLE_EQ(PartOfFortune(chart, 5.0), c.fortune);
    EXPECT_DOUBLE_EQ(PointOfSaturn(chart, 5.0), c.saturn_point);
  }
}

// Ascendant 100, Moon 40, Sun 250: 250 by day (100 + 40 - 250 = -110,
// reduced) and 310 by night. Equal houses from 100 put 250 in house 5
// (night); a chart whose upper houses run from 180 to 100 through 250 and 0
// puts it in house 9 (day).
TEST(SpecialPointsTest, PartOfFortuneReducedValues) {
  ChartSlot night = ChartWithHouses(100);
  night.longitudes[kSun] = 250;
  night.longitudes[kMoon] = 40;
  EXPECT_FALSE(IsDayChart(night, 5.0));
  EXPECT_DOUBLE_EQ(Reduce360(PartOfFortune(night, 5.0)), 310);

  ChartSlot day;
  const double cusps[13] = {0, 100, 120, 140, 160, 170, 175, 180, 200, 230, 300, 20, 60};
  for (int k = 1; k <= 12; ++k) day.longitudes[kCuspObject[static_cast<std::size_t>(k)]] = cusps[k];
  day.longitudes[kSun] = 250;
  day.longitudes[kMoon] = 40;
  EXPECT_TRUE(IsDayChart(day, 5.0));
  EXPECT_DOUBLE_EQ(Reduce360(PartOfFortune(day, 5.0)), 250);
}

}  // namespace
}  // namespace radix
