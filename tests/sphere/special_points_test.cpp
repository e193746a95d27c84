#include "sphere/special_points.h"

#include <gtest/gtest.h>

#include "sphere/angles.h"
#include "sphere/calendar.h"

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

// The day and the night form differ in the sign of the two bodies.
TEST(SpecialPointsTest, DayAndNightFormsOfTheParts) {
  EXPECT_EQ(PartOfFortune(true, 100, 40, 350), 100 + 40 - 350);
  EXPECT_EQ(PartOfFortune(false, 100, 40, 350), 100 - 40 + 350);
  EXPECT_EQ(PointOfSaturn(true, 100, 10, 70), 100 + 10 - 70);
  EXPECT_EQ(PointOfSaturn(false, 100, 10, 70), 100 - 10 + 70);
}

}  // namespace
}  // namespace radix
