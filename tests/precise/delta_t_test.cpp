#include <gtest/gtest.h>

#include "precise/delta_t.h"

namespace radix::precise {
namespace {

// Values of TT - UT the expressions give at the start of an interval or
// inside one, as the published table of the expressions lists them (s).
struct Case {
  double year;
  double seconds;
  double tolerance;
};

TEST(DeltaT, FollowsThePublishedExpressions) {
  const Case cases[] = {
      {-1000, 25400, 200},  // the long-term parabola
      {0, 10583.6, 0.1},    {1000, 1574.2, 0.1},   {1600, 120, 0.1},  {1700, 8.83, 0.01},
      {1800, 13.72, 0.01},  {1860, 7.62, 0.01},    {1900, -2.79, 0.01}, {1920, 21.20, 0.01},
      {1950, 29.07, 0.01},  {1975, 45.45, 0.01},   {2000, 63.86, 0.01}, {2010, 66.699, 0.01},
      {2150, 328.48, 0.01},  // -20 + 32 u^2 at u = 3.3
  };
  for (const Case& c : cases) EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, c.tolerance) << c.year;
}

// The expressions are joined so that no interval's end jumps by more than
// about a second (the published tables' own mismatch).
TEST(DeltaT, HasNoJumpsAtTheJoins) {
  for (double join : {-500.0, 500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0,
                      2050.0, 2150.0}) {
    EXPECT_NEAR(DeltaTSeconds(join - 1e-9), DeltaTSeconds(join), 5.0) << join;
  }
}

TEST(DeltaT, TakesTheDecimalYearOfAJulianDay) {
  EXPECT_DOUBLE_EQ(DecimalYear(2451544.5), 2000.0);
  EXPECT_NEAR(DecimalYear(2451544.5 + 365.2425 / 2), 2000.5, 1e-12);
  EXPECT_NEAR(DeltaTDays(2451544.5) * 86400, 63.86, 1e-9);
}

}  // namespace
}  // namespace radix::precise
