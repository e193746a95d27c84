// The composite and the Davison chart of two charts, and the mean place.
#include "pair/composite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "chart/record_line.h"
#include "ephemeris/shipped_tables.h"
#include "sphere/angles.h"

namespace radix {
namespace {

// Marks each object in kAllObjects as counted, so an object missing from a chart below is missing
// because it could not be computed, not because its mark was off.
ObjectMarks AllCounted() {
  ObjectMarks marks{};
  for (ObjectId object : kAllObjects) marks[object] = kMarkCounted;
  return marks;
}

// Builds a whole chart from one record line. The parse is checked with EXPECT because ASSERT needs
// a function that returns void, so a bad line fails the test but the chart is still computed from
// whatever the record then holds.
Chart ChartOf(std::string_view line, const ChartOptions& options = {}) {
  const RecordLineWords words = SplitRecordLine(line);
  ChartRecord record;
  record.name = words.name;
  EXPECT_TRUE(ParseRecordLine(words.data, record)) << line;
  return ComputeChart(ChartInput::OfRecord(record, AllCounted()), options, ShippedTables());
}

// Goes round the circle, so longitudes on either side of 0 degrees count as close together.
double Apart(Longitude a, Longitude b) { return Separation(a.degrees() - b.degrees()); }

// Checks that both charts computed the same objects before comparing places, since an object that
// was not computed has no longitude worth comparing. The ASSERT leaves only this helper, and the
// calling test goes on.
void ExpectSameChart(const Chart& got, const Chart& want, double tolerance) {
  for (ObjectId object : kAllObjects) {
    SCOPED_TRACE(Index(object));
    ASSERT_EQ(got[object].computed(), want[object].computed());
    if (want[object].computed()) {
      EXPECT_LT(Apart(got[object], want[object]), tolerance);
    }
  }
  EXPECT_EQ(got.positions.house_system, want.positions.house_system);
}

// Latitude comes before longitude in the brackets.
constexpr std::string_view kFirst = "A 2.4.1963.1:3000(55.0000,37.0000)";
constexpr std::string_view kSecond = "B 14.8.1947.12:3000(28.3600,77.1200)";

TEST(Composite, OfAChartWithItselfIsTheChart) {
  for (HouseSystem system : {kTopocentric, kPlacidus, kKoch, kEqualFromAscendant}) {
    ChartOptions options;
    options.house_system = system;
    const Chart chart = ChartOf(kFirst, options);
    SCOPED_TRACE(static_cast<int>(system));
    // The default composite works its houses out again from the mean meridian and place, which
    // costs some rounding. The cusp midpoints below only average equal numbers, hence their
    // tighter tolerance.
    ExpectSameChart(ComputeComposite(chart, chart, options), chart, 1e-9);
    ExpectSameChart(ComputeComposite(chart, chart, options, CompositeHouses::kCuspMidpoints), chart, 1e-12);
  }
}

TEST(Composite, BodiesStandAtTheNearerMidpoint) {
  const Chart a = ChartOf(kFirst);
  const Chart b = ChartOf(kSecond);
  const Chart c = ComputeComposite(a, b, ChartOptions{});
  // The Part of Fortune is expected at the midpoint of the two Parts, like a body, and not worked
  // out anew from the composite's Ascendant.
  for (ObjectId object : {kSun, kMoon, kMercury, kPluto, kAscendingNode, kChiron, kPartOfFortune}) {
    SCOPED_TRACE(Index(object));
    ASSERT_TRUE(c[object].computed());
    // Half way along the shorter arc: as far from each, and less than 90
    // degrees from either.
    EXPECT_NEAR(Apart(c[object], a[object]), Apart(c[object], b[object]), 1e-9);
    // Equal distance alone would also accept the far midpoint. For bodies at 10 and 50 degrees, 30
    // is 20 from each and 210 is 160 from each; this limit leaves only 30.
    EXPECT_LE(Apart(c[object], a[object]), 90.0);
  }
  // A plain average would give 180, the far side of the circle. The result must also come back as
  // 0 and not 360.
  EXPECT_EQ(Midpoint(350.0, 10.0), 0.0);
}

TEST(Composite, TheMidheavenIsTheMidpointOfTheTwoAndTheAscendantFollowsFromIt) {
  const Chart a = ChartOf(kFirst);
  const Chart b = ChartOf(kSecond);
  const Chart c = ComputeComposite(a, b, ChartOptions{});
  // Topocentric houses: the Zenith is the culminating point.
  EXPECT_NEAR(c[kZenith].degrees(), Midpoint(a[kZenith].degrees(), b[kZenith].degrees()), 1e-9);
  // Not the midpoint of the Ascendants, in general: the meridian decides.
  const Chart by_cusps = ComputeComposite(a, b, ChartOptions{}, CompositeHouses::kCuspMidpoints);
  EXPECT_NEAR(by_cusps[kAscendant].degrees(), Midpoint(a[kAscendant].degrees(), b[kAscendant].degrees()), 1e-12);
  // Shows that the two ways of making houses really differ for this pair; without it the test
  // could pass even if the choice of method had no effect.
  EXPECT_GT(Apart(c[kAscendant], by_cusps[kAscendant]), 0.01);
  // The places are not opposite each other, so a mean place exists and the result can be read
  // directly.
  const Result<GeoPlace> place = MeanPlace({a.input.geo_latitude(), a.input.geo_longitude()}, {b.input.geo_latitude(), b.input.geo_longitude()});
  EXPECT_NEAR(c.input.geo_latitude(), place->latitude, 1e-12);
  EXPECT_NEAR(c.input.geo_longitude(), place->longitude, 1e-12);
}

TEST(Composite, OfChartsWithoutHousesHasNoneAndSaysWhy) {
  const Chart a = ChartOf(kFirst);
  const Chart pole = ChartOf("P 14.8.1947.12:3000(90.0000,77.1200)");
  ASSERT_FALSE(pole.positions.houses_computed());
  const Chart c = ComputeComposite(a, pole, ChartOptions{});
  EXPECT_FALSE(c.positions.houses_computed());
  EXPECT_TRUE(c.notes.houses_at_pole);
  // The Part of Fortune and the Point of Saturn go with the cusps. The first chart has houses, but
  // one chart without them is enough. The marks went in as counted, so the composite itself must
  // turn them off.
  for (ObjectId object : {kAscendant, kZenith, kCusp2, kPartOfFortune, kPointOfSaturn}) {
    EXPECT_FALSE(c[object].computed()) << Index(object);
    EXPECT_EQ(c.marks()[object], kMarkOff) << Index(object);
  }
  EXPECT_TRUE(c[kSun].computed());
}

TEST(Composite, PlacidusBeyondThePolarCircleFallsBackAsEveryChartDoes) {
  ChartOptions options;
  options.house_system = kPlacidus;
  // Both places share a meridian, so their mean lies at about 69.56 degrees north, still beyond
  // the polar circle, where Placidus cusps cannot all be found.
  const Chart a = ChartOf("N 17.7.1997.14:1705(69.1148,93.3036)", options);
  const Chart b = ChartOf("M 17.7.1998.14:1705(70.0000,93.3036)", options);
  const Chart c = ComputeComposite(a, b, options);
  EXPECT_TRUE(c.notes.house_fallback);
  EXPECT_EQ(c.positions.house_system, kTopocentric);
}

// Places are given as latitude, then longitude, in degrees; mean is the expected middle of the arc
// from a to b.
struct PlaceCase {
  const char* why;
  GeoPlace a, b, mean;
};

TEST(MeanPlace, IsTheMiddleOfTheGreatCircleArc) {
  const PlaceCase cases[] = {
      {"across the date line", {0, 179}, {0, -179}, {0, 180}},
      {"the same place", {55.75, 37.62}, {55.75, 37.62}, {55.75, 37.62}},
      {"along the equator", {0, 10}, {0, 30}, {0, 20}},
      {"along a meridian", {10, 30}, {50, 30}, {30, 30}},
      {"the great circle bends north of the parallel", {60, -10}, {60, 170}, {90, -10}},
      {"Moscow and New York: north of both", {55.7558, 37.6173}, {40.7128, -74.0060}, {62.82, -30.47}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.why);
    const Result<GeoPlace> mean = MeanPlace(c.a, c.b);
    ASSERT_TRUE(mean.ok());
    EXPECT_NEAR(mean->latitude, c.mean.latitude, 0.1);
    // At a pole every longitude names the same point, so only the latitude is compared there. This
    // applies to the case from 60, -10 to 60, 170, whose shortest arc runs over the pole.
    if (std::fabs(c.mean.latitude) < 89.9) {
      EXPECT_NEAR(Separation(mean->longitude - c.mean.longitude), 0.0, 0.1);
    }
  }
  // These two points are exactly opposite: the latitude changes sign and the longitudes are 180
  // degrees apart. Every great circle through one also passes through the other, so no single
  // middle exists.
  const Result<GeoPlace> none = MeanPlace({10, 20}, {-10, -160});
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.problem().code, ProblemCode::kOppositePlaces);
}

TEST(Davison, OfTwoChartsAtTheSamePlaceAndMomentIsThatChart) {
  const Chart chart = ChartOf(kFirst);
  const Result<Chart> davison = ComputeDavison(chart, chart, ChartOptions{}, ShippedTables());
  ASSERT_TRUE(davison.ok());
  // Looser than for the composite, because the Davison chart is computed anew from the ephemeris
  // tables for the mean moment and place.
  ExpectSameChart(*davison, chart, 1e-6);
}

TEST(Davison, IsTheChartOfTheMeanMomentAtTheMeanPlace) {
  const Chart a = ChartOf("A 1.1.1980.0:0000(0.0000,179.0000)");
  const Chart b = ChartOf("B 1.1.1990.0:0000(0.0000,-179.0000)");
  const Result<Chart> davison = ComputeDavison(a, b, ChartOptions{}, ShippedTables());
  ASSERT_TRUE(davison.ok());
  EXPECT_NEAR(davison->input.moment(), 0.5 * (a.input.moment() + b.input.moment()), 1e-15);
  // 180 and -180 are the same meridian, so either sign is accepted.
  EXPECT_NEAR(std::fabs(davison->input.geo_longitude()), 180.0, 1e-9);
  EXPECT_NEAR(davison->input.geo_latitude(), 0.0, 1e-9);
  // Longitude -1 on the equator is opposite the first chart's 179, so there is no mean place and
  // the whole chart must fail.
  const Chart antipode = ChartOf("C 1.1.1990.0:0000(0.0000,-1.0000)");
  EXPECT_FALSE(ComputeDavison(a, antipode, ChartOptions{}, ShippedTables()).ok());
}

}  // namespace
}  // namespace radix
