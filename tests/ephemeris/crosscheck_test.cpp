// The chart engine against a second, independent implementation
// (tools/crosscheck/chart.py): every object of a few hundred charts, spread
// over the years -1100 to 2200, the Pluto and Chiron tables, all six house
// systems, polar latitudes and every planet node, must agree to 1e-6 degree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_slot.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/tables.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

// Holds ComputeChart to longitudes stored in a tab-separated fixture. LoadCases turns its lines
// into CrosscheckCase records, and each test loads them afresh: the first checks that the fixture
// is varied enough to mean something, the second that its moments and hours belong together, and
// the last runs the engine on every case and compares longitudes within this tolerance. An object
// must also be present or absent on both sides alike.
constexpr double kTolerance = 1e-6;  // degrees

// (case, ObjectId) pairs on which the engine and the Python implementation
// are known to disagree and the engine is believed to be wrong. They are
// skipped here so that the rest of the suite keeps guarding the engine;
// remove an entry once the engine is corrected.
const std::set<std::pair<int, int>> known_disagreements = {};

struct CrosscheckCase {
  int number = 0;
  std::string kind;
  double moment = 0.0;
  double time_of_day = 0.0;
  double latitude = 0.0;
  double longitude = 0.0;
  int house_system = 0;
  // 0 stands for no planet chosen; other values are object numbers handed to ObjectAt.
  int node_planet = 0;
  bool pluto_from_file = false;
  double cusp_orb = 5.0;
  // The system the chart must end up with; it differs from house_system when the engine has to
  // fall back.
  int houses_used = 0;
  std::array<std::optional<double>, kObjectCount> expected{};  // none for '-'
};

// An empty last field is lost, because getline finds nothing after the final tab; such a line
// comes out one field short.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// A file that cannot be opened gives an empty list, not an error, so a caller has to check the
// size itself.
std::vector<CrosscheckCase> LoadCases() {
  std::ifstream in(RADIX_SOURCE_DIR "/tests/ephemeris/data/crosscheck.tsv");
  std::vector<CrosscheckCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("case\t", 0) == 0) continue;
    const std::vector<std::string> f = SplitTabs(line);
    // The count has to be right before the fixed indices below are used. A bad line fails the test
    // but is skipped, so the others still load.
    if (f.size() != 11 + kObjectCount) {
      ADD_FAILURE() << "malformed fixture line: " << line.substr(0, 60);
      continue;
    }
    CrosscheckCase c;
    c.number = std::stoi(f[0]);
    c.kind = f[1];
    c.moment = std::stod(f[2]);
    c.time_of_day = std::stod(f[3]);
    c.latitude = std::stod(f[4]);
    c.longitude = std::stod(f[5]);
    c.house_system = std::stoi(f[6]);
    c.node_planet = std::stoi(f[7]);
    c.pluto_from_file = f[8] == "1";
    c.cusp_orb = std::stod(f[9]);
    c.houses_used = std::stoi(f[10]);
    for (int k = 0; k < kObjectCount; ++k) {
      const std::string& v = f[static_cast<std::size_t>(11 + k)];
      // A '-' leaves the entry empty, which later demands that the engine does not compute the
      // object either.
      if (v != "-") c.expected[static_cast<std::size_t>(k)] = std::stod(v);
    }
    cases.push_back(c);
  }
  return cases;
}

// The unsigned angle between two longitudes, so that 359.9999999 and
// 0.0000001 count as neighbours.
double AngleBetween(double a, double b) {
  // For 359.9999999 and 0.0000001 the difference is 359.9999998, more than 180, so the result is
  // 0.0000002.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

EphemerisTables SourceTables() {
  const std::filesystem::path data = std::filesystem::path(RADIX_SOURCE_DIR) / "data";
  return LoadEphemerisTables(std::span(&data, 1));
}

TEST(Crosscheck, FixtureCoversTheSpread) {
  const std::vector<CrosscheckCase> cases = LoadCases();
  ASSERT_GE(cases.size(), 300u);
  std::set<int> systems, nodes;
  int julian = 0, pluto_table = 0, chiron = 0, polar = 0;
  for (const CrosscheckCase& c : cases) {
    systems.insert(c.house_system);
    nodes.insert(c.node_planet);
    // T counts Julian centuries from the end of 1899, so -3.18 falls near the end of 1581, before
    // the Gregorian reform of October 1582.
    if (c.moment < -3.18) ++julian;
    if (c.pluto_from_file && c.moment > 0.0109 && c.moment < 0.9874) ++pluto_table;
    if (c.expected[static_cast<std::size_t>(kChiron)]) ++chiron;
    if (std::fabs(c.latitude) >= 66.0) ++polar;
  }
  EXPECT_EQ(systems.size(), 6u);
  EXPECT_EQ(nodes.size(), 9u);
  EXPECT_GE(julian, 20);
  EXPECT_GE(pluto_table, 10);
  EXPECT_GE(chiron, 20);
  EXPECT_GE(polar, 10);
}

TEST(Crosscheck, TimeOfDayIsTheHourOfTheMoment) {
  for (const CrosscheckCase& c : LoadCases()) {
    // An hour's tolerance of 1e-6 is 3.6 milliseconds, or about 1.1e-12 in T, so the fixture must
    // carry its moments with many digits.
    EXPECT_NEAR(DateFromMoment(c.moment).hour, c.time_of_day, 1e-6) << "case " << c.number;
  }
}

TEST(Crosscheck, EveryObjectAgreesWithTheIndependentComputation) {
  const std::vector<CrosscheckCase> cases = LoadCases();
  ASSERT_FALSE(cases.empty());
  const EphemerisTables tables = SourceTables();
  int compared = 0;
  double largest = 0.0;
  int largest_case = 0, largest_object = 0;
  for (const CrosscheckCase& c : cases) {
    ObjectMarks every;
    // Everything is marked, so no object can be missing merely because it was not asked for.
    every.fill(kMarkCounted);
    const ChartInput input = ChartInput::AtMoment(c.moment, c.latitude, c.longitude, every);
    ChartOptions options;
    options.house_system = static_cast<HouseSystem>(c.house_system);
    if (c.node_planet != 0) options.node_planet = ObjectAt(c.node_planet);
    options.pluto_from_file = c.pluto_from_file;
    options.cusp_orb = c.cusp_orb;
    const Chart chart = ComputeChart(input, options, tables);
    const ChartNotes& result = chart.notes;
    EXPECT_FALSE(result.pluto_table_problem.has_value()) << "case " << c.number;
    EXPECT_FALSE(result.chiron_table_problem.has_value()) << "case " << c.number;
    // This must stop the test when there are no houses, since the next line dereferences
    // house_system.
    ASSERT_TRUE(chart.positions.houses_computed());
    EXPECT_EQ(static_cast<int>(*chart.positions.house_system), c.houses_used) << "case " << c.number << " (" << c.kind << ")";
    EXPECT_EQ(result.house_fallback, c.houses_used != c.house_system) << "case " << c.number;
    for (int k = 0; k < kObjectCount; ++k) {
      if (known_disagreements.count({c.number, k}) != 0) continue;
      const std::optional<double> expected_longitude = c.expected[static_cast<std::size_t>(k)];
      const Longitude actual_longitude = chart.positions[ObjectAt(k)];
      // With a longitude missing on either side there is no angle to measure; the pair passes only
      // if both lack it, and it is not counted in compared.
      if (!expected_longitude || !actual_longitude.computed()) {
        EXPECT_EQ(actual_longitude.computed(), expected_longitude.has_value())
            << "case " << c.number << " (" << c.kind << ") object " << k << ": computed on one side only";
        continue;
      }
      const double expected = *expected_longitude;
      const double actual = actual_longitude.degrees();
      const double separation = AngleBetween(actual, expected);
      if (separation > largest) {
        largest = separation;
        largest_case = c.number;
        largest_object = k;
      }
      EXPECT_LT(separation, kTolerance)
          << "case " << c.number << " (" << c.kind << ", T=" << c.moment << ", latitude " << c.latitude
          << ", system " << c.house_system << ") object " << k << ": engine " << actual << ", independent "
          << expected;
      // AngleBetween ignores whole turns: -0.5 against 359.5 gives a separation of 0. The range
      // from 0 up to but not including 360 therefore needs its own two checks.
      EXPECT_GE(actual, 0.0) << "case " << c.number << " object " << k;
      EXPECT_LT(actual, 360.0) << "case " << c.number << " object " << k;
      ++compared;
    }
  }
  // Guards against an empty success: a fixture filled with '-' could otherwise pass with hardly a
  // longitude compared.
  EXPECT_GT(compared, 8000);
  std::printf("%d longitudes compared; largest separation %.3g degree (case %d, object %d)\n", compared, largest,
              largest_case, largest_object);
}

}  // namespace
}  // namespace radix
