/*
 * Checks the way from a point on Earth and a moment to the clock in use there. The nearest atlas
 * place is found first and compared with a plain scan of all places; that place's zone then gives
 * the offset at the moment, with summer time and the local mean time of early years. Both steps
 * use the atlas of the source tree, loaded once and shared. Moments are built from Greenwich dates
 * with MomentFromDate, and the last test ties them to Unix seconds.
 */
#include "atlas/chart_clock.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "base/cp866.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

namespace fs = std::filesystem;

const Atlas& Shipped() {
  static const Atlas atlas = [] {
    AtlasLoad loaded = LoadAtlasFile(fs::path(RADIX_SOURCE_DIR) / "data" / "atlas.dat");
    if (!loaded.atlas) ADD_FAILURE() << Cp866ToUtf8(loaded.problem);
    return loaded.atlas.value_or(Atlas{});
  }();
  return atlas;
}

// Squared straight-line distance between two points of the unit sphere, given in degrees. It grows
// with the angle between them, so it orders places as the great circle does, with no special case
// at the poles or at 180 degrees. It runs from 0 to 4 for opposite points; (0, 0) and (0, 90) give
// 1 + 1 + 0 = 2.
double Chord(double lat1, double lon1, double lat2, double lon2) {
  const double d = 3.14159265358979323846 / 180.0;
  const double x = std::cos(lat1 * d) * std::cos(lon1 * d) - std::cos(lat2 * d) * std::cos(lon2 * d);
  const double y = std::cos(lat1 * d) * std::sin(lon1 * d) - std::cos(lat2 * d) * std::sin(lon2 * d);
  const double z = std::sin(lat1 * d) - std::sin(lat2 * d);
  return x * x + y * y + z * z;
}

TEST(PlaceFinder, FindsTheNearestPlaceAsALookAtEveryPlaceWould) {
  const Atlas& atlas = Shipped();
  ASSERT_FALSE((atlas.PlaceCount() == 0));
  const PlaceFinder finder(atlas);
  // The fixed seed gives the same points on each run with the same library, so a failure can be
  // repeated.
  std::mt19937 random(24);
  std::uniform_real_distribution<double> latitude(-90.0, 90.0), longitude(-180.0, 180.0);
  // The poles and both sides of the 180-degree meridian come first, where near places can have
  // very different longitudes.
  std::vector<std::pair<double, double>> points = {
      {90.0, 0.0}, {-90.0, 0.0}, {89.9, 179.9}, {0.0, 180.0}, {0.0, -180.0}, {65.0, -179.99}, {-50.0, 179.99}};
  for (int i = 0; i < 300; ++i) points.emplace_back(latitude(random), longitude(random));
  // Every place as a point of the unit sphere, for the look at all of them.
  std::vector<std::array<double, 3>> unit(atlas.PlaceCount());
  const double d = 3.14159265358979323846 / 180.0;
  // Worked out once, so that the scan below needs no trigonometry for each pair of point and
  // place.
  for (std::size_t p = 0; p < unit.size(); ++p) {
    const double lat = atlas.Place(p).latitude * d, lon = atlas.Place(p).longitude * d;
    unit[p] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  }
  for (const auto& [lat, lon] : points) {
    const std::array<double, 3> q = {std::cos(lat * d) * std::cos(lon * d), std::cos(lat * d) * std::sin(lon * d),
                                     std::sin(lat * d)};
    std::uint32_t brute = 0;
    // Above the largest possible squared distance of 4, so the first place is always taken.
    double brute_chord = 5.0;
    for (std::uint32_t p = 0; p < unit.size(); ++p) {
      const double x = unit[p][0] - q[0], y = unit[p][1] - q[1], z = unit[p][2] - q[2];
      if (x * x + y * y + z * z < brute_chord) {
        brute_chord = x * x + y * y + z * z;
        brute = p;
      }
    }
    const std::uint32_t found = finder.Nearest(lat, lon);
    ASSERT_NE(found, kNoAtlasIndex);
    const std::uint32_t looked = NearestAtlasPlace(atlas, lat, lon);
    // Distances are compared and not place numbers: two places may be equally near, and the scan
    // keeps the first while a finder may rightly return another.
    EXPECT_NEAR(Chord(lat, lon, atlas.Place(looked).latitude, atlas.Place(looked).longitude),
                Chord(lat, lon, atlas.Place(brute).latitude, atlas.Place(brute).longitude), 1e-15)
        << lat << " " << lon;
    EXPECT_NEAR(Chord(lat, lon, atlas.Place(found).latitude, atlas.Place(found).longitude),
                Chord(lat, lon, atlas.Place(brute).latitude, atlas.Place(brute).longitude), 1e-15)
        << lat << " " << lon;
  }
  // The temporary atlas lives until the end of the statement, so it outlasts the call to Nearest.
  EXPECT_EQ(PlaceFinder(Atlas{}).Nearest(55.0, 37.0), kNoAtlasIndex);
  EXPECT_EQ(NearestAtlasPlace(Atlas{}, 55.0, 37.0), kNoAtlasIndex);
  EXPECT_EQ(finder.Nearest(std::nan(""), 37.0), kNoAtlasIndex);
}

struct ClockCase {
  const char* why;
  double latitude, longitude;
  // Greenwich date with the hour as a fraction: 8.25 is 8:15. Offsets are seconds east of
  // Greenwich, so Delhi's 19800 turns 13:00 into 18:30.
  CalendarDate greenwich;
  const char* zone;
  int offset_seconds;
  bool local_mean_time;
  bool summer;
};

TEST(ClockOfPlace, TakesTheNearestPlacesZoneWithItsHistory) {
  const Atlas& atlas = Shipped();
  const PlaceFinder finder(atlas);
  // Local mean time is 240 seconds per degree, 86400 / 360. For Moscow 37.6183 * 240 = 9028.4,
  // rounded to 9028 or 2:30:28, which is 11 seconds from the city's standard of 2:30:17; the rows
  // of 1870 and 1887 therefore tell the two apart.
  const ClockCase cases[] = {
      {"Delhi, the evening of independence", 28.6519, 77.2315, {1947, 8, 14, 13.0}, "Asia/Kolkata", 19800, false, false},
      {"Moscow 1887: Moscow Mean Time, the city's standard from 1880", 55.7558, 37.6183, {1887, 9, 12, 8.25},
       "Europe/Moscow", 2 * 3600 + 30 * 60 + 17, false, false},
      {"Moscow 1870: the place's own local mean time", 55.7558, 37.6183, {1870, 9, 12, 8.25}, "Europe/Moscow",
       static_cast<int>(std::lround(37.6183 * 240)), true, false},
      {"Moscow in the summer of 1985", 55.7558, 37.6183, {1985, 7, 1, 8.0}, "Europe/Moscow", 4 * 3600, false, true},
      {"Moscow in the winter of 1985", 55.7558, 37.6183, {1985, 1, 1, 9.0}, "Europe/Moscow", 3 * 3600, false, false},
      {"Perm 1880: its mean time, not Yekaterinburg's", 58.0105, 56.2502, {1880, 6, 1, 12.0}, "Asia/Yekaterinburg",
       static_cast<int>(std::lround(56.2502 * 240)), true, false},
      {"New York in July", 40.7143, -74.006, {2000, 7, 1, 16.0}, "America/New_York", -4 * 3600, false, true},
  };
  for (const ClockCase& c : cases) {
    const double moment = MomentFromDate(c.greenwich.year, c.greenwich.month, c.greenwich.day, c.greenwich.hour);
    // The place supplies the zone, while the longitude passed is that of the point itself, from
    // which the local mean time rows reckon their offset.
    const std::optional<ChartClock> clock =
        ClockOfPlace(atlas, finder.Nearest(c.latitude, c.longitude), c.longitude, moment);
    ASSERT_TRUE(clock.has_value()) << c.why;
    EXPECT_EQ(clock->zone, c.zone) << c.why;
    EXPECT_EQ(clock->offset_seconds, c.offset_seconds) << c.why;
    EXPECT_EQ(clock->local_mean_time, c.local_mean_time) << c.why;
    EXPECT_EQ(clock->summer, c.summer) << c.why;
    EXPECT_NE(clock->place, kNoAtlasIndex) << c.why;
  }
}

TEST(UnixSecondsOfMoment, CountsFromNineteenSeventy) {
  EXPECT_EQ(UnixSecondsOfMoment(MomentFromDate(1970, 1, 1, 0.0)), 0);
  // 10957 days of 86400 seconds and 43200 for noon make 946728000. The comparison is exact, so a
  // moment kept as a fraction must come out at the whole second, also before 1970, where the count
  // is negative.
  EXPECT_EQ(UnixSecondsOfMoment(MomentFromDate(2000, 1, 1, 12.0)), 946728000);
  EXPECT_EQ(UnixSecondsOfMoment(MomentFromDate(1947, 8, 14, 13.0)), -706359600);
}

}  // namespace
}  // namespace radix
