#include "sphere/houses.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

#include "sphere/angles.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

using Cusps12 = std::array<double, 12>;

// Distance of two directions, for comparing cusps modulo a turn.
double AngleGap(double a, double b) { return Separation(a - b); }

void ExpectCusps(const HouseCusps& houses, const Cusps12& expected, double tolerance) {
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(testing::Message() << "cusp " << k);
    const double value = houses.cusp[static_cast<std::size_t>(k)];
    ASSERT_TRUE(std::isfinite(value));
    EXPECT_LE(AngleGap(value, expected[static_cast<std::size_t>(k - 1)]), tolerance)
        << "got " << Reduce360(value);
  }
}

struct SystemCase {
  HouseSystem system;
  Cusps12 cusps;
};

// R = 100, eps = 23.44, latitude 55.75, given directly.
const SystemCase kMeridian100Cases[] = {
    {kTopocentric, {186.67, 210.54, 241.64, 279.19, 315.63, 344.69, 6.67, 30.54, 61.64, 99.19, 135.63, 164.69}},
    {kPlacidus, {186.68, 210.46, 241.18, 279.19, 315.83, 344.70, 6.68, 30.46, 61.18, 99.19, 135.83, 164.70}},
    {kRegiomontanus, {186.67, 208.07, 237.27, 279.19, 318.96, 345.93, 6.67, 28.07, 57.27, 99.19, 138.96, 165.93}},
    {kCampanus, {186.67, 221.75, 252.67, 279.19, 304.74, 333.19, 6.67, 41.75, 72.67, 99.19, 124.74, 153.19}},
    {kKoch, {186.67, 215.09, 243.81, 279.19, 309.79, 338.13, 6.67, 35.09, 63.81, 99.19, 129.79, 158.13}},
    {kEqualFromAscendant,
     {186.67, 216.67, 246.67, 276.67, 306.67, 336.67, 6.67, 36.67, 66.67, 96.67, 126.67, 156.67}},
};

TEST(HousesTest, EverySystemAtMeridian100) {
  for (const SystemCase& c : kMeridian100Cases) {
    SCOPED_TRACE(testing::Message() << "system " << int{c.system});
    const HouseCusps houses = HousesFromMeridian(100, 23.44, 55.75, c.system);
    EXPECT_EQ(houses.system_used, c.system);
    EXPECT_FALSE(houses.fell_back);
    ExpectCusps(houses, c.cusps, 0.01);
  }
}

// Cusps are handed back as computed, not reduced: the caller reduces them.
TEST(HousesTest, CuspsAreNotReduced) {
  const HouseCusps topocentric = HousesFromMeridian(100, 23.44, 55.75, kTopocentric);
  EXPECT_NEAR(topocentric.cusp[1], 186.67 - 360, 0.01);  // ArcTan2Deg gives (-180, 180]
  const HouseCusps equal = HousesFromMeridian(100, 23.44, 55.75, kEqualFromAscendant);
  EXPECT_NEAR(equal.cusp[12], equal.cusp[1] + 330, 1e-12);
  const HouseCusps placidus = HousesFromMeridian(100, 23.44, 55.75, kPlacidus);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(placidus.cusp[static_cast<std::size_t>(k)], placidus.cusp[static_cast<std::size_t>(k + 6)] + 180);
}

TEST(HousesTest, FrameOfThe1990Chart) {
  const HouseFrame frame = ComputeHouseFrame(0.9045385581, 37.6167, 18.5);
  EXPECT_NEAR(Reduce360(frame.sidereal_time), 181.2749, 0.0001);
  EXPECT_NEAR(frame.nutation_obliquity_seconds, 5.359, 0.001);
  EXPECT_NEAR(frame.obliquity, 23.44201, 0.00001);
  EXPECT_NEAR(frame.obliquity, frame.mean_obliquity + frame.nutation_obliquity_seconds / 3600, 1e-12);
  EXPECT_NEAR(Reduce360(frame.ramc), 218.8916, 0.0001);
  EXPECT_EQ(frame.ramc, frame.sidereal_time + 37.6167);  // R is not reduced
  EXPECT_GT(frame.sidereal_time, 30000.0);
}

TEST(HousesTest, CuspsOfThe1990Chart) {
  const SystemCase cases[] = {
      {kTopocentric, {269.68, 322.48, 12.23, 41.32, 60.68, 76.07, 89.68, 142.48, 192.23, 221.32, 240.68, 256.07}},
      {kPlacidus, {269.68, 322.18, 12.24, 41.32, 60.24, 75.20, 89.68, 142.18, 192.24, 221.32, 240.24, 255.20}},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "system " << int{c.system});
    const HouseCusps houses = ComputeHouses(0.9045385581, 37.6167, 55.75, 18.5, c.system);
    EXPECT_FALSE(houses.fell_back);
    ExpectCusps(houses, c.cusps, 0.01);
  }
}

// At the equator every pole factor vanishes and every semi-arc is 90, so all
// the quadrant systems agree.
TEST(HousesTest, EquatorGivesOneSetOfCusps) {
  const Cusps12 expected = {190.88, 222.45, 251.53, 279.19, 307.59, 338.36,
                            10.88,  42.45,  71.53,  99.19,  127.59, 158.36};
  const HouseCusps reference = HousesFromMeridian(100, 23.44, 0, kTopocentric);
  ExpectCusps(reference, expected, 0.01);
  for (HouseSystem system : {kPlacidus, kRegiomontanus, kCampanus, kKoch}) {
    SCOPED_TRACE(testing::Message() << "system " << int{system});
    const HouseCusps houses = HousesFromMeridian(100, 23.44, 0, system);
    EXPECT_FALSE(houses.fell_back);
    for (int k = 1; k <= 12; ++k) {
      const auto i = static_cast<std::size_t>(k);
      EXPECT_LE(AngleGap(houses.cusp[i], reference.cusp[i]), 1e-9) << "cusp " << k;
    }
  }
}

// Topocentric and Placidus share the meridian (cusps 4 and 10) exactly and
// the horizon (1 and 7) up to the step of the semi-arc search.
TEST(HousesTest, TopocentricAndPlacidusShareMeridianAndHorizon) {
  for (double latitude : {-66.0, -50.0, -20.0, 10.0, 40.0, 55.75, 62.0, 66.0}) {
    for (double ramc : {0.0, 37.5, 100.0, 181.2, 265.0, 359.9, 1234.5}) {
      SCOPED_TRACE(testing::Message() << "latitude " << latitude << " R " << ramc);
      const HouseCusps topocentric = HousesFromMeridian(ramc, 23.44, latitude, kTopocentric);
      const HouseCusps placidus = HousesFromMeridian(ramc, 23.44, latitude, kPlacidus);
      ASSERT_FALSE(placidus.fell_back);
      EXPECT_LE(AngleGap(topocentric.cusp[10], placidus.cusp[10]), 1e-9);
      EXPECT_LE(AngleGap(topocentric.cusp[4], placidus.cusp[4]), 1e-9);
      EXPECT_LE(AngleGap(topocentric.cusp[1], placidus.cusp[1]), 0.002);
      EXPECT_LE(AngleGap(topocentric.cusp[7], placidus.cusp[7]), 0.002);
    }
  }
}

// --- Placidus: the search loop exactly as written -------------------------

// The semi-arc loop transcribed literally (two evaluations of f a pass), with
// a bound only so that the test itself cannot hang: brackets up to 180.
std::optional<double> LiteralSemiArc(double d_factor, double ramc, double g) {
  auto f = [&](double x) { return CosDeg(x) + d_factor * SinDeg(ramc + g * x); };
  double step = 1;
  double x = 0;
  double d = 1;
  int passes = 0;
  while (d > 0 || step > 0.0005) {
    if (step == 1 && x >= 180) return std::nullopt;
    if (++passes > 100000) return std::nullopt;
    d = f(x) * f(x + step);
    x = x + step;
    if (d < 0) {
      x = x - step;
      step = step / 2;
    }
  }
  return x;
}

std::optional<Cusps12> LiteralPlacidus(double ramc, double obliquity, double latitude) {
  auto tan_deg = [](double v) { return SinDeg(v) / CosDeg(v); };
  const double geocentric = std::atan(0.993305 * tan_deg(latitude)) * kDegreesPerRadian;
  const double d_factor = tan_deg(geocentric) * tan_deg(obliquity);
  Cusps12 cusps{};
  for (int k = 7; k <= 12; ++k) {
    const double g = (k - 10) / 3.0;
    const std::optional<double> x = LiteralSemiArc(d_factor, ramc, g);
    if (!x) return std::nullopt;
    const double alpha = ramc + g * *x;
    const auto i = static_cast<std::size_t>(k - 1);
    cusps[i] = ArcTan2Deg(SinDeg(alpha), CosDeg(alpha) * CosDeg(obliquity));
    cusps[i - 6] = cusps[i] + 180;
  }
  return cusps;
}

// tan phi' tan eps as the engine forms it: beyond the polar circles where
// its size reaches 1.
double PolarFactor(double latitude, double obliquity) {
  auto tan_deg = [](double v) { return SinDeg(v) / CosDeg(v); };
  const double geocentric = std::atan(0.993305 * tan_deg(latitude)) * kDegreesPerRadian;
  return tan_deg(geocentric) * tan_deg(obliquity);
}

bool BeyondThePolarCircles(double latitude, double obliquity) {
  return !(std::fabs(PolarFactor(latitude, obliquity)) < 1);
}

// The fast whole-degree walk must find the very same bracket and result as
// the literal loop, bit for bit, over moments and places of every kind,
// including the polar ones where the semi-arcs may not exist.
TEST(HousesTest, PlacidusSearchMatchesLiteralLoopBitForBit) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> latitude_of(-90.0, 90.0);
  std::uniform_real_distribution<double> ramc_of(-40000.0, 40000.0);
  std::uniform_real_distribution<double> obliquity_of(23.0, 24.0);
  int compared = 0;
  int fell_back = 0;
  for (int i = 0; i < 4000; ++i) {
    double latitude = latitude_of(random);
    if (i % 4 == 0) latitude = std::fmod(latitude, 70.0);  // more between the polar circles
    const double ramc = ramc_of(random);
    const double obliquity = obliquity_of(random);
    SCOPED_TRACE(testing::Message() << std::hexfloat << "latitude " << latitude << " R " << ramc << " eps "
                                    << obliquity);
    const HouseCusps fast = HousesFromMeridian(ramc, obliquity, latitude, kPlacidus);
    const std::optional<Cusps12> literal = LiteralPlacidus(ramc, obliquity, latitude);
    ASSERT_EQ(fast.fell_back, BeyondThePolarCircles(latitude, obliquity) || !literal.has_value());
    if (fast.fell_back) {
      ++fell_back;
      continue;
    }
    ++compared;
    for (int k = 1; k <= 12; ++k)
      ASSERT_EQ(fast.cusp[static_cast<std::size_t>(k)], (*literal)[static_cast<std::size_t>(k - 1)]) << "cusp " << k;
  }
  EXPECT_GT(compared, 2000);
  EXPECT_GT(fell_back, 100);
}

// The same near the polar circles, where semi-arcs come close to 0 or 180
// and some cusps vanish, and with meridians as far out as a moment of
// +-100 centuries gives (the rounding of R + g x grows with R).
TEST(HousesTest, PlacidusSearchMatchesLiteralLoopNearThePolarCirclesAndFarOut) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> near_circle(64.0, 69.0);
  std::uniform_real_distribution<double> ramc_of(-9.0e6, 9.0e6);
  std::uniform_real_distribution<double> any_latitude(-89.0, 89.0);
  int fell_back = 0;
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const bool polar = i % 2 == 0;
    const double latitude = polar ? (i % 4 == 0 ? 1 : -1) * near_circle(random) : any_latitude(random);
    const double ramc = ramc_of(random);
    SCOPED_TRACE(testing::Message() << std::hexfloat << "latitude " << latitude << " R " << ramc);
    const HouseCusps fast = HousesFromMeridian(ramc, 23.44, latitude, kPlacidus);
    const std::optional<Cusps12> literal = LiteralPlacidus(ramc, 23.44, latitude);
    ASSERT_EQ(fast.fell_back, BeyondThePolarCircles(latitude, 23.44) || !literal.has_value());
    if (fast.fell_back) {
      ++fell_back;
      continue;
    }
    ++compared;
    for (int k = 1; k <= 12; ++k)
      ASSERT_EQ(fast.cusp[static_cast<std::size_t>(k)], (*literal)[static_cast<std::size_t>(k - 1)]) << "cusp " << k;
  }
  EXPECT_GT(compared, 1500);
  EXPECT_GT(fell_back, 100);
}

// Places chosen so that f comes close to 0 at whole degrees (cusp 10's f is
// cos x + D sin R, exactly 0 at x = 90 when D sin R = 0) and where the
// semi-arc lands right at a whole degree: the exact path of the walk.
TEST(HousesTest, PlacidusSearchMatchesLiteralLoopNearWholeDegreeRoots) {
  for (double latitude : {0.0, 1e-12, -1e-12, 30.0, 45.0, 60.0, 66.0, 66.4, -66.4}) {
    for (double ramc : {0.0, 180.0, 360.0, 90.0, 270.0, 1e-10, 720.0, -180.0, 45.0}) {
      SCOPED_TRACE(testing::Message() << "latitude " << latitude << " R " << ramc);
      const HouseCusps fast = HousesFromMeridian(ramc, 23.44, latitude, kPlacidus);
      const std::optional<Cusps12> literal = LiteralPlacidus(ramc, 23.44, latitude);
      ASSERT_EQ(fast.fell_back, BeyondThePolarCircles(latitude, 23.44) || !literal.has_value());
      if (fast.fell_back) continue;
      for (int k = 1; k <= 12; ++k)
        ASSERT_EQ(fast.cusp[static_cast<std::size_t>(k)], (*literal)[static_cast<std::size_t>(k - 1)]) << k;
    }
  }
}

// Cusp 11 lies a third and cusp 12 two thirds of their own diurnal semi-arc
// east of the meridian in right ascension (cusps 9 and 8 the same to the west):
// check that the cusp's own semi-arc equation holds.
TEST(HousesTest, PlacidusCuspsDivideTheirOwnSemiArc) {
  const double obliquity = 23.44;
  const double latitude = 55.75;
  const double geocentric = std::atan(0.993305 * std::tan(latitude * kRadiansPerDegree)) * kDegreesPerRadian;
  const double ramc = 100;
  const HouseCusps houses = HousesFromMeridian(ramc, obliquity, latitude, kPlacidus);
  const struct {
    int k;
    double fraction;
  } cases[] = {{11, 1.0 / 3}, {12, 2.0 / 3}, {9, -1.0 / 3}, {8, -2.0 / 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    const double lambda = houses.cusp[static_cast<std::size_t>(c.k)];
    // Right ascension and declination of the ecliptic point lambda.
    const double alpha = ArcTan2Deg(SinDeg(lambda) * CosDeg(obliquity), CosDeg(lambda));
    const double declination = std::asin(SinDeg(obliquity) * SinDeg(lambda)) * kDegreesPerRadian;
    const double semi_arc =
        std::acos(-std::tan(geocentric * kRadiansPerDegree) * std::tan(declination * kRadiansPerDegree)) *
        kDegreesPerRadian;
    EXPECT_LE(AngleGap(alpha, ramc + c.fraction * semi_arc), 0.002);
  }
}

// --- Polar latitudes ---------------------------------------------------------

struct PolarCase {
  double latitude;
  double ramc;
  bool falls_back;  // Placidus and Koch
};

// With eps = 23.44: D = tan phi' tan eps is 0.967 at 66 (inside the circle:
// never a fallback), 1.0146 at 67 (beyond it: always, also at R = 100 or 0
// where the semi-arc search and the Koch arcsine still give numbers), 2.44
// at 80 and 3.6e5 at 89.9.
const PolarCase kPolarCases[] = {
    {66, 100, false}, {-66, 100, false}, {66, 270, false}, {-66, 270, false}, {67, 90, true},
    {-67, 90, true},  {67, 270, true},   {67, 100, true},  {67, 0, true},     {-67, 0, true},
    {67, 45, true},   {80, 100, true},   {-80, 100, true}, {80, 0, true},     {89.9, 100, true},
    {-89.9, 100, true}, {89.9, 200, true}, {89.9999, 0, true}, {-89.9999, 181.2, true},
};

TEST(HousesTest, PolarLatitudesGiveFiniteCuspsAndFallBackBeyondThePolarCircles) {
  for (const PolarCase& c : kPolarCases) {
    for (int system = 0; system < kHouseSystemCount; ++system) {
      SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << " R " << c.ramc << " system " << system);
      const auto asked = static_cast<HouseSystem>(system);
      const HouseCusps houses = HousesFromMeridian(c.ramc, 23.44, c.latitude, asked);
      for (int k = 1; k <= 12; ++k) EXPECT_TRUE(std::isfinite(houses.cusp[static_cast<std::size_t>(k)])) << k;
      const bool expected_fallback = (asked == kPlacidus || asked == kKoch) && c.falls_back;
      EXPECT_EQ(houses.fell_back, expected_fallback);
      EXPECT_EQ(houses.system_used, expected_fallback ? kTopocentric : asked);
      if (expected_fallback) {
        const HouseCusps topocentric = HousesFromMeridian(c.ramc, 23.44, c.latitude, kTopocentric);
        EXPECT_EQ(houses.cusp, topocentric.cusp);
      }
    }
  }
}

// Placidus and Koch fall back exactly where |tan phi' tan eps| >= 1, at
// every sidereal time, whether or not their own formulas would still give
// numbers there; inside the circles Koch's cusp 10 is the meridian.
TEST(HousesTest, PlacidusAndKochFallBackExactlyBeyondThePolarCircles) {
  for (double latitude = -89.75; latitude <= 89.75; latitude += 0.25) {
    for (double ramc = 0; ramc < 360; ramc += 7.5) {
      for (HouseSystem system : {kPlacidus, kKoch}) {
        const HouseCusps houses = HousesFromMeridian(ramc, 23.44, latitude, system);
        ASSERT_EQ(houses.fell_back, BeyondThePolarCircles(latitude, 23.44)) << latitude << " " << ramc << " " << system;
        const HouseCusps topocentric = HousesFromMeridian(ramc, 23.44, latitude, kTopocentric);
        ASSERT_LE(AngleGap(houses.cusp[10], topocentric.cusp[10]), 1e-7) << latitude << " " << ramc << " " << system;
      }
    }
  }
}

// The chart of the report: at 80.0213 N, R = 340.07 + 180 gave Koch a
// Zenith of 160.07 against a Midheaven of 340.07, and no fallback.
TEST(HousesTest, KochBeyondThePolarCircleNeverPutsTheZenithOnTheNadir) {
  const double t = MomentFromDate(1739, 4, 17, 9 + 16 / 60.0 + 58 / 3600.0);
  const HouseCusps koch = ComputeHouses(t, -2.4049, 80.0213, 9 + 16 / 60.0 + 58 / 3600.0, kKoch);
  const HouseCusps topocentric = ComputeHouses(t, -2.4049, 80.0213, 9 + 16 / 60.0 + 58 / 3600.0, kTopocentric);
  EXPECT_TRUE(koch.fell_back);
  EXPECT_EQ(koch.cusp, topocentric.cusp);
}

// At the poles there are no houses in any system: nothing is computed (what
// the formulas gave there was the rounding of tan 90 degrees), and that is
// no fallback. A hair from the pole the houses are there.
TEST(HousesTest, AtThePolesNoSystemHasHouses) {
  for (double latitude : {90.0, -90.0}) {
    for (double ramc : {0.0, 100.0, 181.2, 359.9, -40000.0}) {
      for (int system = 0; system < kHouseSystemCount; ++system) {
        SCOPED_TRACE(testing::Message() << latitude << " " << ramc << " " << system);
        const HouseCusps houses = HousesFromMeridian(ramc, 23.44, latitude, static_cast<HouseSystem>(system));
        EXPECT_TRUE(houses.at_pole);
        EXPECT_FALSE(houses.fell_back);
        const HouseCusps near = HousesFromMeridian(ramc, 23.44, latitude * (1 - 1e-9), static_cast<HouseSystem>(system));
        EXPECT_FALSE(near.at_pole);
      }
    }
  }
  EXPECT_TRUE(ComputeHouses(1.0, 37.6, 90.0, 12.0, kRegiomontanus).at_pole);
}

// Every whole latitude from pole to pole, every system, a spread of
// meridians: nothing hangs, every cusp is finite, and inside the polar
// circles nothing falls back.
TEST(HousesTest, EveryLatitudeFromPoleToPole) {
  for (int latitude = -90; latitude <= 90; ++latitude) {
    for (double ramc = 3; ramc < 360; ramc += 29) {
      for (int system = 0; system < kHouseSystemCount; ++system) {
        const HouseCusps houses = HousesFromMeridian(ramc, 23.44, latitude, static_cast<HouseSystem>(system));
        for (int k = 1; k <= 12; ++k)
          ASSERT_TRUE(std::isfinite(houses.cusp[static_cast<std::size_t>(k)]))
              << latitude << " " << ramc << " " << system << " " << k;
        if (std::abs(latitude) <= 66) {
          ASSERT_FALSE(houses.fell_back) << latitude << " " << ramc << " " << system;
        }
        if (houses.fell_back) {
          ASSERT_TRUE(system == kPlacidus || system == kKoch);
        }
      }
    }
  }
}

TEST(HousesTest, UnknownSystemNumberIsTopocentric) {
  const HouseCusps houses = HousesFromMeridian(100, 23.44, 55.75, static_cast<HouseSystem>(9));
  const HouseCusps topocentric = HousesFromMeridian(100, 23.44, 55.75, kTopocentric);
  EXPECT_EQ(houses.cusp, topocentric.cusp);
  EXPECT_EQ(houses.system_used, kTopocentric);
}

}  // namespace
}  // namespace radix

namespace radix {
namespace {

// Taken as it is, the geographic latitude gives the cusps the geocentric
// rule gives for the latitude whose phi' it is.
TEST(HousesLatitude, GeographicIsTheGeocentricOfItsOwnPreimage) {
  const double phi = 55.75;
  const double preimage = std::atan(std::tan(phi * kRadiansPerDegree) / 0.993305) * kDegreesPerRadian;
  for (int system = 0; system < kHouseSystemCount; ++system) {
    const auto h = static_cast<HouseSystem>(system);
    const HouseCusps geographic = HousesFromMeridian(100, 23.44, phi, h, HouseLatitude::kGeographic);
    const HouseCusps geocentric = HousesFromMeridian(100, 23.44, preimage, h);
    for (int k = 1; k <= 12; ++k) EXPECT_NEAR(geographic.cusp[k], geocentric.cusp[k], 1e-9) << system << " " << k;
  }
  EXPECT_NE(HousesFromMeridian(100, 23.44, phi, kTopocentric, HouseLatitude::kGeographic).cusp[1],
            HousesFromMeridian(100, 23.44, phi, kTopocentric).cusp[1]);
}

// Beyond the polar circles the formulas' Midheaven may lie below the
// horizon (and the Equal system's Ascendant in the west): then all twelve
// cusps turn, and the Midheaven stands above the horizon again.
TEST(HousesLatitude, TurnedToTheCulminatingPoint) {
  const double eps = 23.44, phi = 75.0;
  int turned = 0;
  for (double ramc = 0; ramc < 360; ramc += 7.5) {
    for (HouseSystem system : {kTopocentric, kRegiomontanus, kCampanus, kEqualFromAscendant}) {
      HouseCusps cusps = HousesFromMeridian(ramc, eps, phi, system, HouseLatitude::kGeographic);
      const HouseCusps before = cusps;
      const bool did = TurnToTheCulminatingPoint(cusps, ramc, eps, phi, HouseLatitude::kGeographic);
      turned += did;
      for (int k = 1; k <= 12; ++k)
        EXPECT_DOUBLE_EQ(cusps.cusp[k], before.cusp[k] + (did ? 180.0 : 0.0)) << ramc << " " << k;
      if (system == kEqualFromAscendant) {
        const double alpha = ArcTan2Deg(SinDeg(cusps.cusp[1]) * CosDeg(eps), CosDeg(cusps.cusp[1]));
        EXPECT_LT(SinDeg(ramc - alpha), 0.0) << ramc;  // rising: in the east
      } else {
        const double declination = std::asin(SinDeg(eps) * SinDeg(cusps.cusp[10])) * kDegreesPerRadian;
        EXPECT_GT(90 - std::fabs(phi - declination), -1e-9) << ramc << " " << system;
        EXPECT_NEAR(std::fabs(std::remainder(cusps.cusp[10] - MidheavenOf(ramc, eps), 360)), did ? 180 : 0, 1e-9);
      }
    }
  }
  EXPECT_GT(turned, 0);
  // Between the polar circles nothing turns.
  for (double ramc = 0; ramc < 360; ramc += 7.5) {
    for (HouseSystem system : {kTopocentric, kEqualFromAscendant}) {
      HouseCusps cusps = HousesFromMeridian(ramc, eps, 66.0, system, HouseLatitude::kGeographic);
      EXPECT_FALSE(TurnToTheCulminatingPoint(cusps, ramc, eps, 66.0, HouseLatitude::kGeographic)) << ramc;
    }
  }
}

}  // namespace
}  // namespace radix
