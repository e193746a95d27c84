// radix-tool on the precise ephemeris: --ephemeris and --house-latitude,
// what the outputs say of them, and the defaults left as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "front/tool_commands.h"

namespace radix {
namespace {

struct ToolOutput {
  int status;
  std::string out;
  std::string err;
};

// Points RADIX_DATA at the source tree's data folder before a test and removes it afterwards, so
// the setting does not leak into later tests of the same process.
class PreciseTool : public testing::Test {
 protected:
  // The last argument, 1, replaces a value already in the environment, so a developer's own
  // setting cannot change the results.
  void SetUp() override { ::setenv("RADIX_DATA", RADIX_SOURCE_DIR "/data", 1); }
  void TearDown() override { ::unsetenv("RADIX_DATA"); }
  static ToolOutput Chart(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunChartCommand(args, out, err);
    return {status, out.str(), err.str()};
  }
};

const std::vector<std::string> k1990 = {"--moment", "0.9045385581", "--lat", "55.75", "--lon", "37.6167"};

// Takes the list by value, so the shared k1990 stays as it is while options are added to the copy.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The default output must not grow new fields, so the plain run is searched for their absence, and
// later runs are compared with it.
TEST_F(PreciseTool, JsonNamesTheEphemerisAndTheLatitudeOnlyWhenChosen) {
  const ToolOutput plain = Chart(With(k1990, {"--format", "json"}));
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out.find("ephemeris"), std::string::npos);
  EXPECT_EQ(plain.out.find("house_latitude"), std::string::npos);
  // The theory asked for by name is the default: the same bytes.
  EXPECT_EQ(Chart(With(k1990, {"--format", "json", "--ephemeris", "theory"})).out, plain.out);
  // A latitude chosen is named, with the ephemeris that gave the chart.
  const ToolOutput theory = Chart(With(k1990, {"--format", "json", "--house-latitude", "geocentric"}));
  ASSERT_EQ(theory.status, 0);
  EXPECT_NE(theory.out.find(",\"ephemeris\":\"theory\",\"house_latitude\":\"geocentric\",\"objects\""),
            std::string::npos);
  // The headers differ by the two added fields, so the comparison starts at "objects". Equal tails
  // mean that the theory already uses the geocentric latitude when none is named.
  EXPECT_EQ(theory.out.substr(theory.out.find("\"objects\"")), plain.out.substr(plain.out.find("\"objects\"")));

  const ToolOutput precise = Chart(With(k1990, {"--format", "json", "--ephemeris", "precise"}));
  ASSERT_EQ(precise.status, 0) << precise.err;
  EXPECT_EQ(precise.err, "");
  // The text stops at the decimal point, so the whole part of delta T is fixed and its fraction
  // left free.
  EXPECT_NE(precise.out.find(",\"ephemeris\":\"precise\",\"delta_t\":57."), std::string::npos) << precise.out;
  // With the precise ephemeris the latitude defaults to geographic, and it is named though no
  // option chose it.
  EXPECT_NE(precise.out.find(",\"house_latitude\":\"geographic\""), std::string::npos);
  EXPECT_NE(precise.out, theory.out);
}

TEST_F(PreciseTool, TextSaysTheEphemerisAndTheTimeScale) {
  const ToolOutput r = Chart(With(k1990, {"--ephemeris", "precise", "--house-latitude", "geocentric"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // The newline is part of the search: the latitude note must close its line. The plain run below
  // is searched for "latitude" before a newline in the same way.
  EXPECT_NE(r.out.find(", geocentric latitude\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ephemeris: precise (VSOP87, ELP/MPP02, Pluto and Chiron tables), TT - UT 57."),
            std::string::npos);
  EXPECT_NE(r.out.find("Positions from "), std::string::npos);
  const ToolOutput plain = Chart(k1990);
  EXPECT_EQ(plain.out.find("ephemeris"), std::string::npos);
  EXPECT_EQ(plain.out.find("latitude\n"), std::string::npos);
}

// A moment outside the precise range is no error: the status stays 0, a note gives the years
// covered, and the JSON names the theory, which really gave the positions, not the ephemeris asked
// for.
TEST_F(PreciseTool, OutsideItsYearsTheTheoryWithANote) {
  const ToolOutput r = Chart({"--moment", "-1.5", "--ephemeris", "precise", "--format", "json"});
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("note: "), std::string::npos);
  EXPECT_NE(r.err.find("1800-2399"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"ephemeris\":\"theory\""), std::string::npos);
}

// An empty value is refused like an unknown one, with status 2, and does not fall back to the
// default. The message opens its complaint with the option's name.
TEST_F(PreciseTool, RefusesUnknownValues) {
  for (const auto& [option, value] : std::vector<std::pair<std::string, std::string>>{
           {"--ephemeris", "jpl"}, {"--ephemeris", ""}, {"--house-latitude", "geodetic"}}) {
    const ToolOutput r = Chart(With(k1990, {option, value}));
    EXPECT_EQ(r.status, 2) << option << " " << value;
    EXPECT_NE(r.err.find(option + " must be"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace radix
