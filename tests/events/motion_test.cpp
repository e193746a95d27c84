// The daily motion against the theory's own positions a day apart, and the
// marks read from it.
#include "events/motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <span>

#include "ephemeris/tables.h"
#include "sphere/calendar.h"
#include "ephemeris/shipped_tables.h"

namespace radix {
namespace {

const EphemerisTables& Tables() { return ShippedTables(); }

double Wrap(double d) { return d - 360.0 * std::floor((d + 180.0) / 360.0); }

// lambda(t + 1 day) - lambda(t) against the motion integrated over the day
// (Simpson's rule on four quarters): to 1e-6 degree, for every moving
// object, in several centuries and with Pluto from its table.
TEST(DailyMotion, AgreesWithThePositionsADayApart) {
  for (bool pluto_table : {false, true}) {
    ChartOptions options;
    options.pluto_from_file = pluto_table;
    options.node_planet = kMars;
    const TheorySource source(options, Tables());
    // Chiron's and Pluto's tables are parabolas month by month, so the days
    // are taken inside months.
    for (double t : {MomentFromDate(1985, 7, 1, 12), MomentFromDate(2026, 12, 25, 12), MomentFromDate(1700, 3, 3, 3),
                     MomentFromDate(1950, 1, 15, 0)}) {
      for (ObjectId object : kAllObjects) {
        if (!IsMovingObject(object)) continue;
        SCOPED_TRACE(testing::Message() << Index(object) << " at " << t << " table " << pluto_table);
        const double moved = Wrap(source.LongitudeAt(t + kOneDay, object) - source.LongitudeAt(t, object));
        if (!std::isfinite(moved)) continue;
        double integral = 0;
        for (int q = 0; q <= 4; ++q) {
          const double weight = (q == 0 || q == 4) ? 1 : (q % 2 ? 4 : 2);
          integral += weight * DailyMotion(source, t + q * kOneDay / 4, object);
        }
        integral /= 12.0;
        EXPECT_NEAR(integral, moved, 1e-6);
      }
      EXPECT_EQ(DailyMotion(source, t, kProserpina),
                Wrap(source.LongitudeAt(t + kOneDay, kProserpina) - source.LongitudeAt(t, kProserpina)));
    }
  }
}

// 1 July 1985: Jupiter to Pluto all retrograde, the Sun and Moon direct.
TEST(DailyMotion, MarksJupiterToPlutoRetrogradeOnTheFirstOfJuly1985) {
  const TheorySource source({}, Tables());
  const double t = MomentFromDate(1985, 7, 1, 12);
  for (ObjectId object : {kJupiter, kSaturn, kUranus, kNeptune, kPluto}) {
    const double v = DailyMotion(source, t, object);
    EXPECT_LT(v, 0) << Index(object);
    EXPECT_EQ(MotionMarkOf(object, v), MotionMark::kRetrograde) << Index(object);
  }
  for (ObjectId object : {kSun, kMoon, kMars}) EXPECT_EQ(MotionMarkOf(object, DailyMotion(source, t, object)), MotionMark::kDirect);
}

TEST(MotionMark, AStationIsWithinATenthOfTheMeanMotion) {
  const struct {
    ObjectId object;
    double motion;
    MotionMark mark;
  } cases[] = {
      {kMercury, 0.13, MotionMark::kStationary},  {kMercury, -0.14, MotionMark::kRetrograde},
      {kPluto, -0.0003, MotionMark::kStationary}, {kPluto, 0.0005, MotionMark::kDirect},
      {kSun, 0.0, MotionMark::kDirect},           {kMoon, 13.0, MotionMark::kDirect},
      {kAscendingNode, -0.05, MotionMark::kRetrograde}, {kJupiter, NAN, MotionMark::kDirect},
  };
  for (const auto& c : cases) EXPECT_EQ(MotionMarkOf(c.object, c.motion), c.mark) << Index(c.object) << " " << c.motion;
}

}  // namespace
}  // namespace radix
