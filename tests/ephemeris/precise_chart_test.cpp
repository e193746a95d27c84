// The chart function on the precise ephemeris: every object from it where
// it covers the moment, the theory with a note where it does not or has no
// file, the latitude of the houses, the eastern Ascendant beyond the polar
// circles, and one object's longitude on either tier.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <span>

#include "chart/catalogue.h"
#include "ephemeris/chart_driver.h"
#include "precise/apparent_place.h"
#include "precise/delta_t.h"
#include "sphere/angles.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

constexpr double k1990 = 0.9045385581;  // 1990 June 15, 18h30 Greenwich

const EphemerisTables& Loaded() {
  static const EphemerisTables tables = [] {
    const std::filesystem::path data = RADIX_SOURCE_DIR "/data";
    TableChoice choice;
    choice.precise = true;
    return LoadEphemerisTables(std::span(&data, 1), choice);
  }();
  return tables;
}

ChartOptions Precise() {
  ChartOptions options;
  options.ephemeris = EphemerisTier::kPrecise;
  return options;
}

ObjectMarks All() {
  ObjectMarks marks;
  marks.fill(kMarkCounted);
  return marks;
}

double Gap(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST(PreciseChart, EveryBodyFromThePreciseEphemeris) {
  ASSERT_FALSE(Loaded().precise_problem.has_value());
  const Chart chart = ComputeChart(ChartInput::AtMoment(k1990, 55.75, 37.6167, All()), Precise(), Loaded());
  ASSERT_TRUE(chart.notes.delta_t_seconds.has_value());
  EXPECT_NEAR(*chart.notes.delta_t_seconds, precise::DeltaTSeconds(1990.455), 0.01);
  EXPECT_EQ(chart.positions.precise_delta_t, chart.notes.delta_t_seconds);
  EXPECT_FALSE(chart.notes.precise_out_of_range);
  const double jd = 2415020.0 + k1990 * 36525;
  const auto instant = precise::InstantAt(Loaded().precise.file, jd, *chart.notes.delta_t_seconds / 86400);
  ASSERT_TRUE(instant.has_value());
  const struct {
    ObjectId object;
    precise::PreciseBody body;
  } bodies[] = {{kSun, precise::PreciseBody::kSun},         {kMoon, precise::PreciseBody::kMoon},
                {kMercury, precise::PreciseBody::kMercury}, {kMars, precise::PreciseBody::kMars},
                {kNeptune, precise::PreciseBody::kNeptune}, {kPluto, precise::PreciseBody::kPluto},
                {kChiron, precise::PreciseBody::kChiron}};
  for (const auto& b : bodies) {
    const auto place = precise::ApparentPlace(Loaded().precise.file, *instant, b.body);
    ASSERT_TRUE(place.has_value());
    EXPECT_DOUBLE_EQ(chart[b.object].degrees(), place->longitude) << Index(b.object);
  }
  EXPECT_DOUBLE_EQ(chart[kAscendingNode].degrees(), precise::TrueNode(*instant));
  EXPECT_DOUBLE_EQ(chart[kBlackMoon].degrees(), precise::MeanApogee(*instant));
  EXPECT_NEAR(Gap(chart[kDescendingNode].degrees(), chart[kAscendingNode].degrees()), 180, 1e-9);
  EXPECT_NEAR(Gap(chart[kWhiteMoon].degrees(), chart[kBlackMoon].degrees()), 180, 1e-9);
  EXPECT_EQ(chart.positions.house_latitude, HouseLatitude::kGeographic);
  // The two tiers agree to the theory's own accuracy (arcminutes).
  const Chart theory = ComputeChart(ChartInput::AtMoment(k1990, 55.75, 37.6167, All()), ChartOptions{}, Loaded());
  for (ObjectId k : {kSun, kMoon, kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune})
    EXPECT_LT(Gap(chart[k].degrees(), theory[k].degrees()), 0.1) << Index(k);
  EXPECT_FALSE(theory.positions.precise_delta_t.has_value());
}

// Outside 1800-2399, or without its file, the theory gives the chart and
// the notes say why.
TEST(PreciseChart, TheTheoryStandsInWithANote) {
  const ObjectMarks marks = StandardObjectSet(1);
  for (const double moment : {MomentFromDate(1799, 12, 31, 12.0), MomentFromDate(2400, 1, 1, 0.0),
                              MomentFromDate(1500, 6, 1, 0.0)}) {
    const Chart precise = ComputeChart(ChartInput::AtMoment(moment, 50, 10, marks), Precise(), Loaded());
    ChartOptions theory_options;
    theory_options.house_latitude = HouseLatitude::kGeographic;
    const Chart theory = ComputeChart(ChartInput::AtMoment(moment, 50, 10, marks), theory_options, Loaded());
    EXPECT_TRUE(precise.notes.precise_out_of_range) << moment;
    EXPECT_FALSE(precise.notes.delta_t_seconds.has_value());
    for (ObjectId k : kAllObjects) EXPECT_EQ(precise[k].computed(), theory[k].computed()) << Index(k);
    for (ObjectId k : kAllObjects) {
      if (theory[k].computed()) {
        EXPECT_DOUBLE_EQ(precise[k].degrees(), theory[k].degrees()) << Index(k);
      }
    }
  }
  EXPECT_FALSE(ComputeChart(ChartInput::AtMoment(MomentFromDate(1800, 1, 1, 0.0), 50, 10, marks), Precise(), Loaded())
                   .notes.precise_out_of_range);
  const Chart without = ComputeChart(ChartInput::AtMoment(k1990, 50, 10, marks), Precise(), EphemerisTables{});
  ASSERT_TRUE(without.notes.precise_problem.has_value());
  EXPECT_EQ(without.notes.precise_problem->file_name, kPreciseFileName);
  EXPECT_EQ(without[kSun].degrees(), ComputeChart(ChartInput::AtMoment(k1990, 50, 10, marks), {}, {})[kSun].degrees());
}

// With the defaults nothing changes: the theory, the geocentric latitude.
TEST(PreciseChart, TheDefaultsAreTheTheorysOwn) {
  const ChartOptions defaults;
  EXPECT_EQ(defaults.ephemeris, EphemerisTier::kTheory);
  EXPECT_EQ(HouseLatitudeOf(defaults), HouseLatitude::kGeocentric);
  EXPECT_EQ(HouseLatitudeOf(Precise()), HouseLatitude::kGeographic);
  ChartOptions chosen = Precise();
  chosen.house_latitude = HouseLatitude::kGeocentric;
  EXPECT_EQ(HouseLatitudeOf(chosen), HouseLatitude::kGeocentric);
  const ObjectMarks marks = StandardObjectSet(1);
  const Chart theory = ComputeChart(ChartInput::AtMoment(k1990, 55.75, 37.6167, marks), defaults, Loaded());
  ChartOptions geographic;
  geographic.house_latitude = HouseLatitude::kGeographic;
  const Chart theory_geographic = ComputeChart(ChartInput::AtMoment(k1990, 55.75, 37.6167, marks), geographic, Loaded());
  EXPECT_EQ(theory[kSun].degrees(), theory_geographic[kSun].degrees());
  EXPECT_GT(Gap(theory[kAscendant].degrees(), theory_geographic[kAscendant].degrees()), 0.01);
  EXPECT_EQ(theory_geographic.positions.house_latitude, HouseLatitude::kGeographic);
}

// The chart whose Zenith the theory's formulas put below the horizon at 69
// degrees north: on the precise ephemeris the Midheaven is the culminating
// point, 65.16 degrees as the Swiss Ephemeris has it (Topocentric, same
// TT - UT), and the houses turn with it.
TEST(PreciseChart, MidheavenAboveTheHorizonBeyondThePolarCircle) {
  const double moment = MomentFromDate(1997, 7, 17, 14 + 17.0 / 60 + 5.0 / 3600);
  const ChartInput input = ChartInput::AtMoment(moment, 69.196667, 93.51, StandardObjectSet(1));
  const Chart chart = ComputeChart(input, Precise(), Loaded());
  EXPECT_NEAR(chart[kZenith].degrees(), 65.1575, 0.002);  // a third of a second apart in time
  EXPECT_NEAR(chart[kCusp2].degrees(), 194.4607, 0.01);
  EXPECT_NEAR(Gap(chart[kNadir].degrees(), chart[kZenith].degrees()), 180, 1e-9);
  const Chart theory = ComputeChart(input, ChartOptions{}, Loaded());
  EXPECT_NEAR(Gap(theory[kZenith].degrees(), chart[kZenith].degrees()), 180, 0.1);
}

// One object at a moment: the chart's own value, on either tier.
TEST(PreciseChart, ObjectLongitudeAtIsTheChartsValue) {
  for (const ChartOptions& options : {ChartOptions{}, Precise()}) {
    const Chart chart = ComputeChart(ChartInput::AtMoment(k1990, 0, 0, All()), options, Loaded());
    for (ObjectId k : {kSun, kMoon, kVenus, kPluto, kChiron, kAscendingNode, kBlackMoon}) {
      const std::optional<double> one = ObjectLongitudeAt(k, k1990, options, Loaded());
      ASSERT_TRUE(one.has_value()) << Index(k);
      EXPECT_DOUBLE_EQ(*one, chart[k].degrees()) << Index(k);
    }
  }
  EXPECT_FALSE(ObjectLongitudeAt(kChiron, k1990, ChartOptions{}, EphemerisTables{}).has_value());
}

}  // namespace
}  // namespace radix
