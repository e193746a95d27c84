#include "sphere/sun_moon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sphere/angles.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

struct LightsCase {
  const char* when;
  double t;
  double sun;
  double moon;
  double node;
  double black_moon;
};

// Published values of the lights, reduced to one turn, to within 0.001 deg.
constexpr LightsCase kLightsCases[] = {
    {"2000 January 1, 12h", 1.0, 280.368, 223.318, 123.833, 263.353},
    {"1899 December 31, 12h", 0.0, 279.641, 265.293, 260.234, 154.330},
    {"1990 June 15, 18h30", 0.9045385581, 84.387, 348.977, 308.080, 234.919},
};

TEST(SunMoonTest, PositionsAtReferenceMoments) {
  for (const LightsCase& c : kLightsCases) {
    SCOPED_TRACE(c.when);
    const SunPosition sun = ComputeSun(c.t);
    const MoonPosition moon = ComputeMoon(c.t);
    EXPECT_NEAR(Reduce360(sun.longitude), c.sun, 0.001);
    EXPECT_NEAR(Reduce360(moon.longitude), c.moon, 0.001);
    EXPECT_NEAR(Reduce360(moon.ascending_node), c.node, 0.001);
    EXPECT_NEAR(Reduce360(moon.black_moon), c.black_moon, 0.001);
  }
}

TEST(SunMoonTest, RadiusVector) {
  EXPECT_NEAR(ComputeSun(1.0).radius, 0.98332, 0.00001);
  // Perihelion in early January, aphelion in early July.
  EXPECT_LT(ComputeSun(1.0).radius, 0.984);
  EXPECT_GT(ComputeSun(0.9045385581).radius, 1.015);
}

// The results are not reduced: they run on with the moment, so a caller that
// forgets to reduce sees it at once.
TEST(SunMoonTest, ResultsAreNotReduced) {
  const MoonPosition moon = ComputeMoon(1.0);
  EXPECT_GT(moon.longitude, 360.0);
  EXPECT_LT(moon.ascending_node, -1000.0);  // the node moves backwards
  EXPECT_GT(moon.black_moon, 4000.0);
  EXPECT_NEAR(moon.longitude - 360 * std::floor(moon.longitude / 360), 223.318, 0.001);
}

// The Sun moves about 0.9856 deg and the Moon about 13.18 deg a day; the
// node regresses about 0.053 deg a day. A slip in a rate shows here.
TEST(SunMoonTest, DailyMotion) {
  const double t = 0.9045385581;
  const double next = t + kOneDay;
  EXPECT_NEAR(ComputeSun(next).longitude - ComputeSun(t).longitude, 0.955, 0.05);
  const double moon_motion = ComputeMoon(next).longitude - ComputeMoon(t).longitude;
  EXPECT_GT(moon_motion, 11.5);
  EXPECT_LT(moon_motion, 15.5);
  EXPECT_NEAR(ComputeMoon(next).ascending_node - ComputeMoon(t).ascending_node, -0.053, 0.03);
  EXPECT_NEAR(ComputeMoon(next).black_moon - ComputeMoon(t).black_moon, 0.1114, 0.001);
}

// Far from the epoch the series stay finite (the Kepler iteration is bounded).
TEST(SunMoonTest, FiniteFarFromEpoch) {
  for (double t : {-60.0, -35.0, 10.0, 60.0}) {
    SCOPED_TRACE(t);
    const SunPosition sun = ComputeSun(t);
    const MoonPosition moon = ComputeMoon(t);
    EXPECT_TRUE(std::isfinite(sun.longitude));
    EXPECT_TRUE(std::isfinite(sun.radius));
    EXPECT_TRUE(std::isfinite(moon.longitude));
    EXPECT_TRUE(std::isfinite(moon.ascending_node));
    EXPECT_TRUE(std::isfinite(moon.black_moon));
  }
}

}  // namespace
}  // namespace radix
