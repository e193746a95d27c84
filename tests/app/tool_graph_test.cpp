// radix-tool graph: the bytes the workstation sends for the same chart and
// start, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/tool_call.h"
#include "front/tool_commands.h"
#include "aspects/aspect_catalogue.h"
#include "reports/graph_printout.h"
#include "reports/graph_run.h"
#include "chart/catalogue.h"
#include "chart/start_up_chart.h"
#include "reports/report_chart.h"
#include "shell/settings.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

ToolRun Graph(std::vector<std::string> args) { return CallReport(ReportId::kTransitGraph, std::move(args)); }

// The graph as the workstation runs it after start-up, F5 and the graph
// type (its print run is held to these same bytes in the screens' tests):
// the natal chart of the start, the transit start, the settings.
std::string WorkstationGraph(int type, int column_label_extra, const AspectSet& aspects, const CalendarDate& start) {
  Settings settings;
  settings.current_aspects = aspects;
  const EphemerisTables tables;
  // At the record's own time of day, as F5.
  const Chart natal = ComputeChart(testing::StartUpNatalInput(), settings.chart, tables);
  GraphRunInput input;
  input.configuration = SelectGraphType(type, natal.marks());
  input.start_moment = MomentFromDate(start.year, start.month, start.day, start.hour);
  input.column_label_extra = column_label_extra;
  GraphContext context{natal, settings.chart, settings.current_aspects, tables};
  MemorySink sink;
  ReportHost host;
  RunTransitGraph(input, context, sink, host);
  return sink.bytes();
}

// Without printing tens of kilobytes of graphics on a difference.
void ExpectSameBytes(const std::string& tool, const std::string& workstation) {
  EXPECT_EQ(tool.size(), workstation.size());
  // The four-iterator form stops at the end of the shorter string, so unequal lengths are not read
  // past. When one output is a prefix of the other, only one iterator reaches its end and the
  // check below still fails.
  const auto [a, b] = std::mismatch(tool.begin(), tool.end(), workstation.begin(), workstation.end());
  EXPECT_TRUE(a == tool.end() && b == workstation.end()) << "first difference at byte " << (a - tool.begin());
}

// The time 1:3000 is 1 h 30 min 00 s, and the brackets hold latitude and longitude.
const std::string kStartLine = "NonName 2.4.1963.1:3000(55.0000,37.0000)";

TEST(GraphCommand, WritesTheWorkstationsBytes) {
  const ToolRun near = Graph({kStartLine, "--start", "20.11.1991", "--type", "1", "-o", "-"});
  EXPECT_EQ(near.status, 0) << near.err;
  EXPECT_EQ(near.err, "");
  ExpectSameBytes(near.out, WorkstationGraph(1, 0, {1, 2, 3, 4, 5}, {1991, 11, 20, 0.0}));

  const ToolRun far = Graph({kStartLine, "--start=3.1.1995.12:3000", "--type", "2", "--aspects", "set12",
                            "--column-extra", "5", "-o", "-"});
  EXPECT_EQ(far.status, 0) << far.err;
  ExpectSameBytes(far.out, WorkstationGraph(2, 5, PredefinedAspectSet(12), {1995, 1, 3, 12.5}));
  EXPECT_NE(far.out, near.out);
}

// The aspects window may leave no aspect switched on; F5 still prints the
// graph (its lines and ticks alone), and so does the command.
TEST(GraphCommand, NoAspectAtAllGivesTheWorkstationsBytes) {
  for (const char* none : {"none", ""}) {
    const ToolRun empty = Graph({kStartLine, "--start", "20.11.1991", "--type", "1", "--aspects", none, "-o", "-"});
    EXPECT_EQ(empty.status, 0) << empty.err;
    ExpectSameBytes(empty.out, WorkstationGraph(1, 0, AspectSet{}, {1991, 11, 20, 0.0}));
  }
}

// A transit chart taken from the list keeps its day 1, and F5 starts the
// graph on the 1st: --transit names that record as it stands, where
// --start is the date as the entry screen stores it.
TEST(GraphCommand, ATransitRecordStartsOnItsOwnDayAsF5Does) {
  const std::string transit = "Transit 1.3.2000.6:3000(10.0000,20.0000)";
  const ToolRun as_record = Graph({kStartLine, "--transit", transit, "--type", "2", "-o", "-"});
  EXPECT_EQ(as_record.status, 0) << as_record.err;
  ExpectSameBytes(as_record.out, WorkstationGraph(2, 0, {1, 2, 3, 4, 5}, {2000, 3, 1, 6.5}));
  const ToolRun as_start = Graph({kStartLine, "--start", "1.3.2000.6:3000", "--type", "2", "-o", "-"});
  EXPECT_NE(as_record.out, as_start.out) << "--start takes a day 1 as the 2nd";
  ExpectComplaint(Graph({kStartLine, "--transit", "Transit 1.13.2000.6:3000(10.0000,20.0000)", "--type", "2", "-o", "-"}),
                  "--transit");
}

TEST(GraphCommand, ADayOfOneStartsOnTheSecondAsOnTheEntryScreen) {
  const ToolRun first = Graph({kStartLine, "--start", "1.3.2000", "--type", "2", "-o", "-"});
  const ToolRun second = Graph({kStartLine, "--start", "2.3.2000", "--type", "2", "-o", "-"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, second.out);
}

TEST(GraphCommand, TheStartsTimeIsReadAsTheEntryFormReadsIt) {
  const ToolRun packed = Graph({kStartLine, "--start", "3.1.1995.12.30", "--type", "2", "-o", "-"});
  const ToolRun colon = Graph({kStartLine, "--start", "3.1.1995.12:3000", "--type", "2", "-o", "-"});
  ASSERT_EQ(packed.status, 0) << packed.err;
  EXPECT_EQ(packed.out, colon.out);
  ExpectComplaint(Graph({kStartLine, "--start", "3.1.1995.12.5", "--type", "2", "-o", "-"}), "ambiguous time");
}

TEST(GraphCommand, Refusals) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--start", "20.11.1991", "--type", "1", "-o", "-"}, "missing chart"},
      {{kStartLine, "--type", "1", "-o", "-"}, "missing --start"},
      {{kStartLine, "--start", "20.11.1991", "-o", "-"}, "missing --type"},
      {{kStartLine, "--start", "20.11.1991", "--type", "1"}, "missing -o"},
      {{kStartLine, "--start", "20.11.1991", "--type", "3", "-o", "-"}, "--type must be 1"},
      {{kStartLine, "--start", "20.13.1991", "--type", "1", "-o", "-"}, "--start: not a date and time"},
      {{kStartLine, "--start", "29.2.1991", "--type", "1", "-o", "-"}, "not a day of the calendar"},
      {{kStartLine, "--start", "20.11.1991(55,37)", "--type", "1", "-o", "-"}, "no place"},
      {{kStartLine, "--start", "20.11.1991", "--type", "1", "--column-extra", "x", "-o", "-"}, "--column-extra"},
      {{kStartLine, "--start", "20.11.1991", "--type", "1", "--aspects", "19", "-o", "-"}, "--aspects"},
      {{"NonName 2.4.1963.1:3000(95.0000,37.0000)", "--start", "20.11.1991", "--type", "1", "-o", "-"},
       "invalid record line"},
      {{kStartLine, "--start", "20.11.1991", "--type", "1", "--lat", "5", "-o", "-"}, "unknown option --lat"},
  };
  for (const auto& c : cases) ExpectComplaint(Graph(c.args), c.mentions);
  const ToolRun unwritable = Graph({kStartLine, "--start", "20.11.1991", "--type", "1", "-o", "/nonexistent-dir/g.prn"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("cannot write /nonexistent-dir/g.prn"), std::string::npos);
}

// A band of the printout: its image and the columns (0..5) it labels.
struct PrintedBand {
  std::string image;
  std::set<int> labelled;
};

std::vector<PrintedBand> BandsOf(const std::string& bytes) {
  const std::string image_start("\x1B" "3\x18\x1B*\x06\x76\x02", 8);
  std::vector<PrintedBand> bands;
  for (std::size_t at = bytes.find(image_start); at != std::string::npos;) {
    PrintedBand band;
    band.image = bytes.substr(at + image_start.size(), 630);
    const std::size_t next = bytes.find(image_start, at + image_start.size() + 630);
    const std::string over = bytes.substr(at + image_start.size() + 630, next - at - image_start.size() - 630);
    // A column label: CR, then (c - 1) x 11 + 7 spaces before its glyphs.
    for (std::size_t cr = over.find('\r'); cr != std::string::npos; cr = over.find('\r', cr + 1)) {
      const std::size_t spaces = over.find_first_not_of(' ', cr + 1) - cr - 1;
      if (spaces >= 7 && (spaces - 7) % 11 == 0) band.labelled.insert(static_cast<int>((spaces - 7) / 11));
    }
    bands.push_back(band);
    at = next;
  }
  return bands;
}

// The dot an aspect of a row draws, as its data gives it.
struct DataDot {
  int column;
  int x;
};

// The printed graph and its data, row by row: every aspect in force draws
// its dot where its difference and side put it (within a dot: the data
// has 6 decimals), every dot outside the lines' ticks is such an aspect's,
// and the columns a band labels are those whose rows have events.
TEST(GraphCommand, ItsDataGivesTheRowsAndAspectsThePrintedGraphShows) {
  for (const char* type : {"1", "2"}) {
    SCOPED_TRACE(type);
    const std::vector<std::string> args = {kStartLine, "--start", "20.11.1991", "--type", type, "-o", "-"};
    std::vector<std::string> with_format = args;
    with_format.insert(with_format.end(), {"--format", "jsonl"});
    const ToolRun printed = Graph(args);
    const ToolRun data = Graph(with_format);
    ASSERT_EQ(data.status, 0) << data.err;
    const std::vector<PrintedBand> bands = BandsOf(printed.out);
    ASSERT_EQ(bands.size(), 87u);
    const auto columns = SelectGraphType(type[0] - '0', StandardObjectSet(1)).column_objects;
    const auto column_of = [&](int object) {
      return static_cast<int>(std::find(columns.begin(), columns.end(), ObjectAt(object)) - columns.begin());
    };
    const std::regex aspect_pattern(R"re("transit":(\d+),"transit_name":"[^"]*","aspect":(\d+),"difference":(-?[0-9.]+))re");
    const std::regex event_pattern(R"re("transit":(\d+),"transit_name":"[^"]*","aspect":\d+,"entered")re");
    std::istringstream lines(data.out);
    int rows = 0, dots = 0;
    std::vector<std::set<int>> evented(bands.size());
    for (std::string line; std::getline(lines, line); ++rows) {
      ASSERT_EQ(line.rfind("{\"row\":" + std::to_string(rows) + ",", 0), 0u) << line;
      const PrintedBand& band = bands[static_cast<std::size_t>(rows / 8)];
      const unsigned bit = 0x80u >> (rows % 8);
      std::vector<DataDot> row_dots;
      for (std::sregex_iterator m(line.begin(), line.end(), aspect_pattern), end; m != end; ++m) {
        const int column = column_of(std::stoi((*m)[1]));
        const int side = AspectSide(std::stoi((*m)[2]));
        const int offset = static_cast<int>(std::lround((1.0 - std::fabs(std::stod((*m)[3]))) * 40));
        row_dots.push_back({column, 50 + 100 * column + side * offset});
      }
      const auto set = [&](int x) { return x >= 1 && x <= 630 && (static_cast<unsigned char>(band.image[x - 1]) & bit); };
      for (const DataDot& dot : row_dots) {
        EXPECT_TRUE(set(dot.x) || set(dot.x - 1) || set(dot.x + 1)) << "row " << rows << " x " << dot.x;
        ++dots;
      }
      for (int x = 1; x <= 630; ++x) {
        // The lines with their day ticks (left) and event ticks (right).
        const bool tick_zone = std::any_of(kColumnDotPositions.begin(), kColumnDotPositions.end(),
                                           [x](int line_x) { return x >= line_x - 25 && x <= line_x + 9; });
        if (!set(x) || tick_zone) continue;
        const bool explained = std::any_of(row_dots.begin(), row_dots.end(), [&](const DataDot& d) {
          return std::abs(d.x - x) <= 1;
        });
        EXPECT_TRUE(explained) << "row " << rows << " x " << x;
      }
      for (std::sregex_iterator m(line.begin(), line.end(), event_pattern), end; m != end; ++m)
        evented[static_cast<std::size_t>(rows / 8)].insert(column_of(std::stoi((*m)[1])));
    }
    EXPECT_EQ(rows, 87 * 8);
    EXPECT_GT(dots, 100);
    for (std::size_t b = 0; b < bands.size(); ++b) EXPECT_EQ(bands[b].labelled, evented[b]) << "band " << b;
  }
}

}  // namespace
}  // namespace radix
