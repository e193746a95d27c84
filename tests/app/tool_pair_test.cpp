// radix-tool synastry and chart --composite / --davison: the rows each
// format gives, the relationship charts' own dates and places, the refusals.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tool_call.h"

namespace radix {
namespace {

// Fields of a record line: name, then day.month.year.time, then latitude and longitude in
// brackets. Dates and places in the tests below are read in that order.
const std::string kFirst = "A 2.4.1963.1:3000(55.0000,37.0000)";
const std::string kSecond = "B 14.8.1947.12:3000(28.3600,77.1200)";

// Rows are split at the tabs, and those with the same object on both sides are held to a
// conjunction with orb 0. Aspects between two different objects are passed over.
TEST(SynastryCommand, AChartWithItselfListsEveryObjectConjunctItself) {
  const ToolRun r = Call(RunSynastryCommand, {kFirst, kFirst, "--format", "tsv"});
  ASSERT_EQ(r.status, 0) << r.err;
  int self_conjunctions = 0;
  for (const std::string& line : Lines(r.out)) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    // The size test comes first, so shorter rows of other kinds are never indexed past their end.
    if (cells.size() >= 5 && cells[0] == "aspect" && cells[1] == cells[2]) {
      EXPECT_EQ(cells[3], "conjunction") << line;
      EXPECT_EQ(cells[4], "0.000000") << line;
      // Counted because the checks above would also pass on output with no such row at all.
      ++self_conjunctions;
    }
  }
  // Sun to Pluto, the angles and the points the standard set takes aspects of.
  EXPECT_GE(self_conjunctions, 10);
}

// Whether an aspect is applying depends on motion: without --speeds the field is null, and with it
// this pair gives both true and false.
TEST(SynastryCommand, JsonLinesCarryApplyingWithSpeedsAndTheHouses) {
  const ToolRun plain = Call(RunSynastryCommand, {kFirst, kSecond, "--format", "jsonl"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("\"applying\":null"), std::string::npos);
  EXPECT_NE(plain.out.find("{\"row\":\"first_in_second\",\"object\":\"Sun\",\"house\":"), std::string::npos);
  const ToolRun speeds = Call(RunSynastryCommand, {kFirst, kSecond, "--format", "jsonl", "--speeds"});
  ASSERT_EQ(speeds.status, 0) << speeds.err;
  EXPECT_NE(speeds.out.find("\"applying\":true"), std::string::npos);
  EXPECT_NE(speeds.out.find("\"applying\":false"), std::string::npos);
}

TEST(SynastryCommand, TheTextShowsTheListTheGridAndTheHouses) {
  const ToolRun r = Call(RunSynastryCommand, {kFirst, kSecond});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("synastry: A (rows) and B (columns)"), std::string::npos);
  EXPECT_NE(r.out.find("grid:"), std::string::npos);
  EXPECT_NE(r.out.find("A's objects in B's houses:"), std::string::npos);
  // The second chart stands at latitude 90, where no houses can be computed, so the list of
  // objects in its houses is replaced by the reason.
  const ToolRun pole = Call(RunSynastryCommand, {kFirst, "P 2.4.1963.1:3000(90.0000,37.0000)"});
  EXPECT_NE(pole.out.find("A's objects in P's houses: none (the chart has no houses)"), std::string::npos);
}

TEST(SynastryCommand, RefusesOneLineOrAWrongOne) {
  ExpectComplaint(Call(RunSynastryCommand, {kFirst}), "two chart lines");
  ExpectComplaint(Call(RunSynastryCommand, {kFirst, kSecond, "--format", "csv"}), "--format");
  // Day 40 does not exist, so the second line is refused with status 2.
  EXPECT_EQ(Call(RunSynastryCommand, {kFirst, "B 40.8.1947.12:3000"}).status, 2);
}

// The midpoint of a position and itself is that position, so the two outputs must agree byte for
// byte, headings included.
TEST(PairCharts, TheCompositeOfAChartWithItselfPrintsTheChartsPositions) {
  const ToolRun chart = Call(RunChartCommand, {kFirst, "--format", "tsv"});
  const ToolRun composite = Call(RunChartCommand, {kFirst, "--composite", kFirst, "--format", "tsv"});
  ASSERT_EQ(composite.status, 0) << composite.err;
  EXPECT_EQ(composite.out, chart.out);
}

// From 1.1.1980 to 1.1.1990 is 3653 days, and half of that, 1826.5 days, ends at noon on
// 31.12.1984. Longitudes 179 and -179 meet at 180 over the short arc, where a plain average would
// give 0.
TEST(PairCharts, TheDavisonChartIsDatedAtTheMeanMomentAndPlace) {
  const ToolRun r = Call(RunChartCommand, {"A 1.1.1980.0:0000(0.0000,179.0000)", "--davison",
                                           "B 1.1.1990.0:0000(0.0000,-179.0000)"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Davison chart\nA+B  31.12.1984  12.0000 h GMT  latitude 0.0000  longitude 180.0000"), std::string::npos) << r.out;
}

TEST(PairCharts, RefusalsSayWhy) {
  // 55 N 37 E and 55 S 143 W lie exactly opposite each other, so no single place is halfway
  // between them.
  ExpectComplaint(Call(RunChartCommand, {kFirst, "--davison", "X 1.1.2000.0:0000(-55.0000,-143.0000)"}), "antipodes");
  ExpectComplaint(Call(RunChartCommand, {kFirst, "--composite", kSecond, "--speeds"}), "--speeds");
  // The two kinds of relationship chart exclude each other, and the message names --davison.
  ExpectComplaint(Call(RunChartCommand, {kFirst, "--composite", kSecond, "--davison", kSecond}), "--davison");
  ExpectComplaint(Call(RunChartCommand, {kFirst, "--composite", kSecond, "--composite-houses", "x"}),
                  "--composite-houses");
}

}  // namespace
}  // namespace radix
