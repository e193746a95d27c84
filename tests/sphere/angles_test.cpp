#include "sphere/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace radix {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Both numbers are degrees, except in the arc sine table, where x is a sine and the result is in
// radians.
struct UnaryCase {
  double x;
  double expected;
};

TEST(Reduce360, BringsAnyAngleIntoOneTurn) {
  // For -1e-20 and -1e-14 adding a turn rounds to exactly 360, so 0 is expected; -1e-12 is large
  // enough to stay below 360. For 1e6, 2777 turns are 999720, which leaves 280.
  const UnaryCase cases[] = {
      {-30, 330},   {-360, 0},     {-720, 0},   {725.5, 5.5}, {360, 0},        {0, 0},
      {-0.5, 359.5}, {359.999, 359.999}, {1e6, 280}, {-1e-20, 0}, {-1e-14, 0}, {-1e-12, 360 - 1e-12}, {720.25, 0.25},
  };
  for (const UnaryCase& c : cases) {
    const double r = Reduce360(c.x);
    EXPECT_NEAR(r, c.expected, 1e-9) << c.x;
    EXPECT_GE(r, 0.0) << c.x;
    EXPECT_LT(r, 360.0) << c.x;
  }
}

TEST(ReduceModulo, UsesTheFloor) {
  // Rounding the quotient down makes negative angles positive: -30 / 360 gives -1, and -30 + 360
  // is 330, where a truncating remainder would stay at -30.
  const struct {
    double x;
    std::uint16_t m;
    double expected;
  } cases[] = {
      {-30, 360, 330}, {725.5, 360, 5.5}, {-90, 360, 270}, {-1, 30, 29}, {95, 30, 5}, {-60, 30, 0}, {-1e-20, 30, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(ReduceModulo(c.x, c.m), c.expected, 1e-9) << c.x << " mod " << c.m;
}

// Far beyond any turn the program computes (a moment or longitude from a
// corrupt input), the quotient loses its fraction and x - m * floor(x / m)
// can come out negative or past m; the result still lies in one turn.
TEST(ReduceModulo, StaysInOneTurnForHugeValues) {
  // Near 6.9e18 neighbouring doubles are 1024 apart, so one rounding in the product already misses
  // by more than a turn.
  for (double x : {-6.90696526665999e+18, 4.553867478287272e+18, -1.5801421857735512e+19, -1.674326801245742e+18,
                   1e17, -1e17, 1e300, -1e300}) {
    const double r = Reduce360(x);
    EXPECT_GE(r, 0.0) << x;
    EXPECT_LT(r, 360.0) << x;
    const double s = Separation(x);
    EXPECT_GE(s, 0.0) << x;
    EXPECT_LE(s, 180.0) << x;
  }
}

// The short ways for one turn either side of 0 give, bit for bit, what the
// floor formula gives.
TEST(ReduceModulo, TheShortWaysAgreeWithTheFloorFormula) {
  const auto formula = [](double x) {
    // For -1e-300 the floor is -1 and r rounds to 360. For -5e-324 the quotient underflows to
    // -0.0, so r stays negative. Both conditions below are needed to bring these to 0.
    const double r = x - 360 * std::floor(x / 360);
    return (r >= 360 || r < 0.0) ? 0.0 : r;
  };
  const double cases[] = {0.0,   -0.0,   1e-300, -1e-300, 5e-324, -5e-324, 359.99999999999994, -359.99999999999994,
                          360.0, -360.0, 180.0,  -180.0,  0.1,    -0.1,    123.456789,         -271.828182845};
  for (double x : cases) {
    const double got = ReduceModulo(x, 360);
    const double want = formula(x);
    // -0.0 == 0.0 holds, so the value check alone would miss a short way that returns -0.0
    // unchanged where the formula gives +0.0.
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << x;
    EXPECT_EQ(got, want) << x;
  }
  // Steps of 0.05 run from -360 to 360; the added 1e-9 takes the last one just past a full turn.
  for (int k = -7200; k <= 7200; ++k) EXPECT_EQ(ReduceModulo(k * 0.05 + 1e-9, 360), formula(k * 0.05 + 1e-9)) << k;
}

TEST(Separation, IsTheUnsignedAngleBetweenTwoDirections) {
  const UnaryCase cases[] = {{190, 170}, {-10, 10}, {180, 180}, {0, 0},    {360, 0},
                             {-180, 180}, {540, 180}, {-350, 10}, {725, 5}, {179.5, 179.5}};
  for (const UnaryCase& c : cases) EXPECT_NEAR(Separation(c.x), c.expected, 1e-9) << c.x;
}

TEST(IsAhead, TestsTheHalfTurnAhead) {
  // The difference a - b, reduced to one turn, must be at most 180, both ends included: 190
  // against 10 is ahead, 191 is not. Opposite directions are therefore ahead of each other.
  const struct {
    double a, b;
    bool ahead;
  } cases[] = {
      {10, 350, true},  {350, 10, false}, {190, 10, true},  {10, 10, true},
      {191, 10, false}, {0, 180, true},   {180, 0, true},   {359, 0, false}, {1, 0, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAhead(c.a, c.b), c.ahead) << c.a << " vs " << c.b;
}

TEST(Midpoint, TakesTheShorterArc) {
  // For 350 and 10 the plain mean, 180, lies on the far side; the shorter arc gives 0. For 200 and
  // 10 it runs from 200 to 370, with its middle at 285.
  const struct {
    double a, b, expected;
  } cases[] = {
      {350, 10, 0},   {10, 350, 0},  {10, 50, 30},   {50, 10, 30},  {200, 10, 285},
      {0, 180, 90},   {90, 270, 180}, {359, 1, 0},   {340, 30, 5},  {120, 120, 120}, {0, 0, 0},
  };
  for (const auto& c : cases) {
    const double m = Midpoint(c.a, c.b);
    EXPECT_NEAR(m, c.expected, 1e-9) << c.a << ", " << c.b;
    EXPECT_GE(m, 0.0);
    EXPECT_LT(m, 360.0);
  }
}

TEST(ArcTan2, CoversEveryQuadrantAndAxis) {
  // A y of -0.0 must still give +180, since -180 is outside the range; std::atan2 itself would
  // return -pi there.
  const struct {
    double y, x, degrees;
  } cases[] = {
      {1, 0, 90},    {-1, 0, -90}, {0, -1, 180}, {-1, -1, -135}, {1, 1, 45},
      {1, -1, 135},  {-1, 1, -45}, {0, 1, 0},    {0, 0, 0},      {-0.0, -1, 180},
      {2, 2 * std::sqrt(3.0), 30},
  };
  for (const auto& c : cases) {
    // The degree factor is the theory's 57.29577951307874, a few parts in
    // 1e14 short of 180/pi.
    EXPECT_NEAR(ArcTan2Deg(c.y, c.x), c.degrees, 2e-11) << c.y << ", " << c.x;
    EXPECT_NEAR(ArcTan2(c.y, c.x), c.degrees * kPi / 180, 1e-12) << c.y << ", " << c.x;
    EXPECT_GT(ArcTan2(c.y, c.x), -kPi);
    EXPECT_LE(ArcTan2(c.y, c.x), kPi);
  }
}

TEST(Trigonometry, WorksInDegrees) {
  const struct {
    double degrees, sine, cosine;
  } cases[] = {
      {0, 0, 1}, {30, 0.5, std::sqrt(3.0) / 2}, {90, 1, 0}, {180, 0, -1}, {-90, -1, 0}, {390, 0.5, std::sqrt(3.0) / 2},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SinDeg(c.degrees), c.sine, 1e-15) << c.degrees;
    EXPECT_NEAR(CosDeg(c.degrees), c.cosine, 1e-15) << c.degrees;
  }
  const UnaryCase arc_sines[] = {{0, 0}, {0.5, kPi / 6}, {-0.5, -kPi / 6}, {std::sqrt(0.5), kPi / 4}};
  for (const UnaryCase& c : arc_sines) EXPECT_NEAR(ArcSin(c.x), c.expected, 1e-15) << c.x;
}

TEST(SolveKepler, SolvesTheEquation) {
  const struct {
    double mean_anomaly, eccentricity;
  } cases[] = {{90, 0}, {10, 0.0167}, {200, 0.0934}, {359, 0.2}, {45, 0.5}, {3, 0.9}, {-30, 0.25}, {725, 0.1}};
  for (const auto& c : cases) {
    const auto e_anomaly = SolveKepler(c.mean_anomaly, c.eccentricity);
    ASSERT_TRUE(e_anomaly.has_value()) << c.mean_anomaly << " " << c.eccentricity;
    // Puts the solution back into M = E - e sin E, with e turned into degrees because both
    // anomalies are in degrees.
    const double m_back = *e_anomaly - c.eccentricity * 57.29577951308232 * SinDeg(*e_anomaly);
    // The stop test is on the step, so the residual is of that order.
    EXPECT_NEAR(m_back, c.mean_anomaly, 1e-3) << c.mean_anomaly << " " << c.eccentricity;
  }
  EXPECT_EQ(SolveKepler(90, 0), 90.0);  // one pass
  EXPECT_NEAR(*SolveKepler(725, 0.0), 725.0, 0.0);  // M is not reduced
}

TEST(SolveKepler, RefusesEccentricitiesOutsideTheEllipse) {
  // NaN fails every ordered comparison, so a test for e < 0 or e >= 1 would let it through.
  for (double e : {1.0, 1.5, -0.1, std::nan("")}) EXPECT_FALSE(SolveKepler(30, e).has_value()) << e;
  EXPECT_FALSE(SolveKepler(std::nan(""), 0.1).has_value());
  EXPECT_FALSE(SolveKepler(HUGE_VAL, 0.1).has_value());
}

// The same iteration as each pass taking the library's sine: the iterates
// and the sines the solution carries agree to rounding in the last places,
// with M near zero, far out (unreduced anomalies of 1e5 degrees), and with
// the largest eccentricities the theories reach.
TEST(SolveKepler, CarriesTheSineOfItsSolution) {
  const struct {
    double mean_anomaly, eccentricity;
  } cases[] = {{0.001, 0.0167}, {10, 0.0167}, {149472.5, 0.2056}, {-30, 0.25}, {3, 0.9}, {179.9, 0.9}, {725, 0.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mean_anomaly);
    // The plain fixed point.
    double plain = c.mean_anomaly;
    for (;;) {
      const double next = c.mean_anomaly + c.eccentricity * 57.29577951308232 * SinDeg(plain);
      const double delta = std::fabs(plain - next);
      plain = next;
      if (delta <= 0.00001) break;
    }
    const auto solved = SolveKeplerWithSines(c.mean_anomaly, c.eccentricity);
    ASSERT_TRUE(solved.has_value());
    EXPECT_NEAR(solved->eccentric_anomaly, plain, 1e-11 * (1 + std::fabs(plain)));
    EXPECT_NEAR(solved->of.sine, SinDeg(solved->eccentric_anomaly), 1e-12);
    EXPECT_NEAR(solved->of.cosine, CosDeg(solved->eccentric_anomaly), 1e-12);
    EXPECT_EQ(SolveKepler(c.mean_anomaly, c.eccentricity), solved->eccentric_anomaly);
  }
}

// The series of a small angle against the library, on each side of the
// points where it takes fewer terms, and the addition theorem on large
// angles.
TEST(SineHelpers, AgreeWithTheLibrary) {
  for (double x : {0.0, 1e-9, -1e-4, 1e-3, 1.0001e-3, -0.02, 0.05, 0.0501, 0.3, -0.5}) {
    const SineCosine sc = SinCosSmallRadians(x);
    EXPECT_NEAR(sc.sine, std::sin(x), 2e-17 + 2e-16 * std::fabs(x)) << x;
    EXPECT_NEAR(sc.cosine, std::cos(x), 2.3e-16) << x;
  }
  for (double a : {0.0, 33.3, 445267.1142, -1934.142}) {
    for (double b : {0.0, -90.0, 179.99, 35999.05}) {
      const SineCosine sum = AddAngles(SinCosDeg(a), SinCosDeg(b));
      EXPECT_NEAR(sum.sine, SinDeg(a + b), 1e-12) << a << " " << b;
      EXPECT_NEAR(sum.cosine, CosDeg(a + b), 1e-12) << a << " " << b;
    }
  }
  const AngleMultiples<4> times(SinCosDeg(123.4));
  for (int k = -4; k <= 4; ++k) EXPECT_NEAR(times[k].sine, SinDeg(k * 123.4), 4e-15) << k;
}

}  // namespace
}  // namespace radix
