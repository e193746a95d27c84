// The precise ephemeris against reference positions of the Swiss Ephemeris
// with its JPL-based files, in the same time scale: the fixture's TT - UT
// is handed to the ephemeris. Each object is held to the largest difference
// it has today, with a little room, so that a change that loses accuracy
// fails. (What is left for Mars to Neptune is VSOP87's own difference from
// the JPL ephemeris; for the angles after 2050, the Swiss Ephemeris's own
// long-term sidereal time.)
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "precise/apparent_place.h"
#include "precise/precise_houses.h"
#include "precise/segment_file.h"

namespace radix::precise {
namespace {

struct ReferenceChart {
  double jd_ut = 0, delta_t = 0, latitude = 0, longitude = 0;
  std::vector<double> values;  // sun .. chiron, true node, mean node, mean apogee, ascendant, mc
};

std::vector<ReferenceChart> ReadReference() {
  std::ifstream in(RADIX_TEST_DIR "/data/swiss_reference.tsv");
  std::vector<ReferenceChart> charts;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("jd_ut", 0) == 0) continue;
    std::istringstream fields(line);
    ReferenceChart c;
    fields >> c.jd_ut >> c.delta_t >> c.latitude >> c.longitude;
    for (double v; fields >> v;) c.values.push_back(v);
    charts.push_back(c);
  }
  return charts;
}

const SegmentFile& Shipped() {
  static const SegmentFile file = [] {
    SegmentFile f;
    EXPECT_FALSE(SegmentFile::Load(RADIX_SOURCE_DIR "/data/precise.dat", f).has_value());
    return f;
  }();
  return file;
}

double Arcseconds(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d >= 180) d -= 360;
  if (d < -180) d += 360;
  return d * 3600;
}

struct Bound {
  const char* name;
  int column;         // in ReferenceChart::values
  double arcseconds;  // the largest difference allowed
};

// Seconds of arc. The bodies' bounds sit just above their largest
// difference over the fixture's 440 charts of 1800-2400.
constexpr Bound kBodyBounds[] = {
    {"Sun", 0, 0.25},     {"Moon", 1, 0.2},     {"Mercury", 2, 0.35}, {"Venus", 3, 0.4},
    {"Mars", 4, 3.8},     {"Jupiter", 5, 1.2},  {"Saturn", 6, 1.1},   {"Uranus", 7, 5.2},
    {"Neptune", 8, 6.3},  {"Pluto", 9, 0.05},   {"Chiron", 10, 0.05},
};

TEST(PreciseAgainstSwiss, BodiesStayWithinTheirBounds) {
  const auto charts = ReadReference();
  ASSERT_EQ(charts.size(), 440u);
  for (const Bound& bound : kBodyBounds) {
    double largest = 0;
    for (const auto& c : charts) {
      const auto instant = InstantAt(Shipped(), c.jd_ut, c.delta_t / 86400);
      ASSERT_TRUE(instant.has_value());
      const auto place = ApparentPlace(Shipped(), *instant, static_cast<PreciseBody>(bound.column));
      ASSERT_TRUE(place.has_value());
      largest = std::max(largest, std::fabs(Arcseconds(place->longitude, c.values[bound.column])));
    }
    EXPECT_LE(largest, bound.arcseconds) << bound.name;
  }
}

TEST(PreciseAgainstSwiss, LunarPointsStayWithinTheirBounds) {
  double true_node = 0, mean_node = 0, mean_apogee = 0;
  for (const auto& c : ReadReference()) {
    const auto instant = InstantAt(Shipped(), c.jd_ut, c.delta_t / 86400);
    ASSERT_TRUE(instant.has_value());
    true_node = std::max(true_node, std::fabs(Arcseconds(TrueNode(*instant), c.values[11])));
    mean_node = std::max(mean_node, std::fabs(Arcseconds(MeanNode(*instant), c.values[12])));
    mean_apogee = std::max(mean_apogee, std::fabs(Arcseconds(MeanApogee(*instant), c.values[13])));
  }
  EXPECT_LE(true_node, 0.6);
  EXPECT_LE(mean_node, 0.7);
  EXPECT_LE(mean_apogee, 2.0);
}

// The Ascendant and the MC at the geographic latitude, beyond the polar
// circles too (the Ascendant east of the MC). From 1850 to 2050 both programs
// take the IAU 2006 sidereal time; outside those years the Swiss Ephemeris
// takes its own long-term one.
// Near the poles the Ascendant runs fast along the ecliptic, and so do its
// differences.
TEST(PreciseAgainstSwiss, AnglesAtTheGeographicLatitude) {
  double modern = 0, polar_modern = 0, outside = 0;
  for (const auto& c : ReadReference()) {
    const auto instant = InstantAt(Shipped(), c.jd_ut, c.delta_t / 86400);
    ASSERT_TRUE(instant.has_value());
    for (HouseSystem system : {kTopocentric, kPlacidus, kRegiomontanus, kCampanus}) {
      const auto houses = HousesAt(*instant, c.latitude, c.longitude, system);
      const double asc = std::fabs(Arcseconds(houses.cusps.cusp[1], c.values[14]));
      const double mc = std::fabs(Arcseconds(houses.cusps.cusp[10], c.values[15]));
      const bool polar = std::fabs(c.latitude) > 66.5;
      const bool in_modern_years = c.jd_ut >= 2396758.5 && c.jd_ut < 2469807.5;  // 1850 to 2050
      double& largest = !in_modern_years ? outside : polar ? polar_modern : modern;
      largest = std::max({largest, asc, mc});
    }
  }
  EXPECT_LE(modern, 0.1);
  EXPECT_LE(polar_modern, 0.5);
  EXPECT_LE(outside, 12.0);
}

}  // namespace
}  // namespace radix::precise
