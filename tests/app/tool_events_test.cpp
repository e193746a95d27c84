// radix-tool events and chart --speeds: the span's events in each format,
// the local time, the kinds chosen, the refusals; the daily motions and
// retrograde marks of a chart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "front/tool_commands.h"
#include "tool_call.h"

namespace radix {
namespace {

// Runs the events, chart and batch commands in process and checks the text they write. Rows are
// split with Cells and looked at by column, so the header checks fix the order on which the column
// numbers depend. The events tests cover the span, the choice of kinds, local time, refusals and a
// chart at the pole. The speeds tests compare the daily motion with the retrograde mark and make
// sure that nothing is added when --speeds is not given.
ToolRun Events(std::vector<std::string> args) { return Call(RunEventsCommand, std::move(args)); }

ToolRun Chart(std::vector<std::string> args) { return Call(RunChartCommand, std::move(args)); }

// std::getline drops an empty cell after the last separator, so it is put back: "a\t" gives "a"
// and "". Without this a row with no motion would count 7 cells instead of 8. Quotes are not
// interpreted, so a separator inside quoted text would also split.
std::vector<std::string> Cells(const std::string& line, char separator = '\t') {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, separator)) cells.push_back(cell);
  if (!line.empty() && line.back() == separator) cells.push_back("");
  return cells;
}

const std::string kLine = "NonName 2.4.1963.1:3000(55.0000,37.0000)";

TEST(EventsCommand, ListsTheSpansEventsInTimeOrder) {
  const ToolRun run = Events({kLine, "--from", "1.7.1985", "--to", "1.10.1985", "--format", "tsv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // Asserted so that lines[0] and the loop have rows to work on.
  ASSERT_GT(lines.size(), 50u);
  EXPECT_EQ(lines[0], "greenwich\tkind\tbody\taspect\tother\treached\tlongitude\tmotion");
  // Each flag turns true once a row of that sort is seen; the rows need not come in any particular
  // order of kind.
  bool station = false, phase = false, exact = false, entered = false;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::vector<std::string> cells = Cells(lines[k]);
    ASSERT_EQ(cells.size(), 8u) << lines[k];
    // The times are written year first with fixed widths, so comparing them as text compares them
    // in time. Equal times are allowed.
    if (k > 1) EXPECT_LE(Cells(lines[k - 1])[0], cells[0]);
    EXPECT_GE(cells[0], "1985-07-01 00:00:00");
    // The span includes its first moment and leaves out its last, hence less than and not less or
    // equal.
    EXPECT_LT(cells[0], "1985-10-01 00:00:00");
    station = station || cells[1] == "station direct" || cells[1] == "station retrograde";
    phase = phase || (cells[1] == "moon phase" && cells[5] == "full moon");
    // An exact aspect counts only with both its aspect and its other body filled in.
    exact = exact || (cells[1] == "exact" && !cells[3].empty() && !cells[4].empty());
    entered = entered || cells[1] == "orb entered";
  }
  EXPECT_TRUE(station);
  EXPECT_TRUE(phase);
  EXPECT_TRUE(exact);
  EXPECT_TRUE(entered);
}

TEST(EventsCommand, KindsChooseTheEventsAndTheZoneAddsLocalTime) {
  const ToolRun run = Events({kLine, "--from", "1.1.2027", "--to", "1.3.2027", "--kinds", "phases", "--offset", "3",
                          "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // Two lunations take about 59 days, the length of this span, with four phases each. The header
  // and at least seven phases are asked for, which leaves room for one falling outside.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "greenwich,local,kind,body,aspect,other,reached,longitude,motion");
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::vector<std::string> cells = Cells(lines[k], ',');
    EXPECT_EQ(cells[2], "moon phase");
    // Three hours later by the clock: the hour cell moves by three (mod 24).
    const int greenwich = std::stoi(cells[0].substr(11, 2)), local = std::stoi(cells[1].substr(11, 2));
    EXPECT_EQ((greenwich + 3) % 24, local) << lines[k];
    // From character 13 on come the minutes and seconds, which a whole-hour offset must leave
    // alone.
    EXPECT_EQ(cells[0].substr(13), cells[1].substr(13));
  }
  const ToolRun json = Events({kLine, "--from", "1.1.2027", "--to", "1.2.2027", "--kinds", "stations,returns",
                           "--format", "jsonl"});
  ASSERT_EQ(json.status, 0);
  for (const std::string& line : Lines(json.out)) {
    // The span ends before 1 February begins, so a line from another month would be outside it.
    EXPECT_EQ(line.rfind("{\"greenwich\":\"2027-01-", 0), 0u) << line;
    EXPECT_EQ(line.back(), '}');
  }
}

TEST(EventsCommand, RefusesWhatItCannotRead) {
  // In order: no start, an end before the start, a day the month does not have, an unknown kind,
  // an object that is not accepted, an unknown format, a span of early years, and no record line.
  const std::vector<std::vector<std::string>> cases = {
      {kLine, "--to", "1.2.2027"},
      {kLine, "--from", "1.2.2027", "--to", "1.1.2027"},
      {kLine, "--from", "30.2.2027", "--to", "1.3.2027"},
      {kLine, "--from", "1.1.2027", "--to", "1.2.2027", "--kinds", "eclipses"},
      {kLine, "--from", "1.1.2027", "--to", "1.2.2027", "--objects", "10"},
      {kLine, "--from", "1.1.2027", "--to", "1.2.2027", "--format", "xml"},
      {kLine, "--from", "1.1.1000", "--to", "1.1.1500"},
      {"--from", "1.1.2027", "--to", "1.2.2027"},
  };
  for (const auto& args : cases) {
    const ToolRun run = Events(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_EQ(run.err.rfind("radix-tool events: ", 0), 0u) << run.err;
    // A refusal must come before any output, so that a reader of stdout never gets part of a list.
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(EventsCommand, AtAPoleTheHouseIngressesAreLeftOutWithANote) {
  const ToolRun run = Events({"Pole 1.1.1990.0:0000(90.0000,0.0000)", "--from", "1.1.1991", "--to", "1.3.1991",
                          "--kinds", "ingresses", "--format", "tsv"});
  ASSERT_EQ(run.status, 0);
  // The command still succeeds at latitude 90: only the house ingresses go, the note says so, and
  // the sign ingresses checked below remain.
  EXPECT_NE(run.err.find("no house ingresses"), std::string::npos);
  EXPECT_EQ(run.out.find("house ingress"), std::string::npos);
  EXPECT_NE(run.out.find("sign ingress"), std::string::npos);
}

// 1 July 1985: Jupiter, Saturn, Uranus, Neptune and Pluto were retrograde.
TEST(ChartSpeeds, MarkJupiterToPlutoRetrogradeOnTheFirstOfJuly1985) {
  const ToolRun run = Chart({"NonName 1.7.1985.12:0000(55.4500,37.3500)", "--speeds", "--format", "tsv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  EXPECT_EQ(lines[0], "id\tname\tlongitude\tsign\thouse\tspeed\tmotion");
  for (int id = 0; id <= 9; ++id) {
    const std::vector<std::string> cells = Cells(lines[static_cast<std::size_t>(id + 1)]);
    ASSERT_EQ(cells.size(), 7u);
    // Ids 5 to 9 are Jupiter to Pluto. The mark and the sign of the speed are checked separately,
    // so they cannot disagree with each other.
    EXPECT_EQ(cells[6], id >= 5 ? "R" : "D") << cells[1];
    EXPECT_EQ(cells[5][0] == '-', id >= 5) << cells[1];
  }
  // The Ascendant does not move as a body: no speed.
  EXPECT_EQ(Cells(lines[11])[5], "");
  const ToolRun text = Chart({"NonName 1.7.1985.12:0000(55.4500,37.3500)", "--speeds"});
  ASSERT_EQ(text.status, 0);
  const std::vector<std::string> shown = Lines(text.out);
  for (int id = 0; id <= 9; ++id) {
    // Three lines come before the objects in the text table, hence id + 3.
    const std::string& line = shown[static_cast<std::size_t>(id + 3)];
    EXPECT_EQ(line.substr(line.size() - 3) == "  R", id >= 5) << line;
  }
  // Without --speeds the table is as it always was.
  const ToolRun plain = Chart({"NonName 1.7.1985.12:0000(55.4500,37.3500)", "--format", "tsv"});
  EXPECT_EQ(Lines(plain.out)[0], "id\tname\tlongitude\tsign\thouse");
}

// batch --speeds: a speed column after each object's house, empty for one
// that does not move; without it the rows are as they were.
TEST(BatchSpeeds, ASpeedColumnFollowsEachObjectsHouse) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("radix-speeds-" + std::to_string(getpid()) + ".ddd");
  {
    // The inner block closes the stream, so the record is on disk before the command opens the
    // file.
    std::ofstream out(file);
    out << "B 1.7.1985.12:0000(55.4500,37.3500)\n";
  }
  std::ostringstream out, err;
  ASSERT_EQ(RunBatchCommand(std::vector<std::string>{file.string(), "--objects", "0,9,10", "--speeds"}, out, err), 0) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::string> header = Cells(lines[0]), row = Cells(lines[1]);
  // The lookup below uses a position found in the header to index the row, so both must have the
  // same length.
  ASSERT_EQ(header.size(), row.size());
  // Finds a cell by its column name, so the checks do not depend on where the speed columns stand.
  // An absent column gives "missing", which fails each check made with it.
  const auto cell = [&](const std::string& name) {
    for (std::size_t k = 0; k < header.size(); ++k)
      if (header[k] == name) return row[k];
    return std::string("missing");
  };
  // The Sun moves slowest in early July, when the Earth is farthest from it: about 0.95 degrees a
  // day against a mean near 0.99.
  EXPECT_EQ(cell("Sun speed").substr(0, 4), "0.95");
  EXPECT_EQ(cell("Pluto speed")[0], '-');
  EXPECT_EQ(cell("Ascendant speed"), "");
  std::ostringstream plain, plain_err;
  ASSERT_EQ(RunBatchCommand(std::vector<std::string>{file.string(), "--objects", "0,9,10"}, plain, plain_err), 0);
  EXPECT_EQ(Lines(plain.str())[0].find("speed"), std::string::npos);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace radix
