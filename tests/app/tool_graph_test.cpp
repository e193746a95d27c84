// radix-tool graph: the bytes the workstation sends for the same chart and
// start, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tool_call.h"
#include "front/tool_commands.h"
#include "aspects/aspect_catalogue.h"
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
  ChartSlot natal = testing::StartUpNatalChart();
  ComputeSlotChart(natal, settings.chart, tables);  // at the record's own time of day, as F5
  GraphRunInput input;
  input.configuration = SelectGraphType(type, natal.marks);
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
  const auto [a, b] = std::mismatch(tool.begin(), tool.end(), workstation.begin(), workstation.end());
  EXPECT_TRUE(a == tool.end() && b == workstation.end()) << "first difference at byte " << (a - tool.begin());
}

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

}  // namespace
}  // namespace radix
