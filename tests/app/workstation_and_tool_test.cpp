// The workstation's F5 and radix-tool run the same job pipeline: a transit
// graph asked for either way gives the same bytes. The chart below is one
// whose natal time of day, taken back out of its moment, moved a dot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tool_call.h"
#include "front/tool_commands.h"
#include "chart/database_file.h"
#include "reports/report_io.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "sphere/calendar.h"
#include "screens/report_runs.h"

namespace radix {
namespace {

// The print runs as F5 and the main loop start them.
using namespace radix::testing;  // NOLINT

// The steps of F5 for a natal record line and a transit start: the start-up
// state, the record placed in slot 1, the start typed into slot 2 (Alt-F3),
// the moments from the date fields and the natal chart computed (F5), the
// graph type chosen, then the print run's report.
std::string WorkstationGraph(const std::string& record_line, int year, int month, int day, int type) {
  ProgramState state;
  SetStartState(state, 0);
  EXPECT_TRUE(PlaceRecordLine(record_line, state.charts[kNatalSlot]));
  SetChartDate(state.charts[kTransitSlot], year, month, day, 0.0);
  ComputeSlotChart(state.charts[kNatalSlot], state.settings.chart, state.tables);
  SelectGraph(state, type);
  MemorySink sink;
  ReportHost host;
  RunGraphReport(state, sink, host);
  return sink.bytes();
}

TEST(WorkstationAndTool, ATransitGraphGivesTheSameBytesFromF5AndFromRadixToolGraph) {
  const struct {
    const char* line;
    const char* start;
    int year, month, day, type;
  } cases[] = {
      {"X 12.12.2208.15:0620(-33.3236,-48.4706)", "28.3.2060", 2060, 3, 28, 1},
      {"NonName 2.4.1963.1:3000(55.0000,37.0000)", "20.11.1991", 1991, 11, 20, 1},
      {"NonName 2.4.1963.1:3000(55.0000,37.0000)", "3.1.1995", 1995, 1, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ToolRun tool = CallReport(ReportId::kTransitGraph, {c.line, "--start", c.start, "--type", std::to_string(c.type), "-o", "-"});
    ASSERT_EQ(tool.status, 0) << tool.err;
    const std::string f5 = WorkstationGraph(c.line, c.year, c.month, c.day, c.type);
    ASSERT_FALSE(f5.empty());
    EXPECT_EQ(tool.out.size(), f5.size());
    const auto [a, b] = std::mismatch(tool.out.begin(), tool.out.end(), f5.begin(), f5.end());
    EXPECT_TRUE(a == tool.out.end() && b == f5.end()) << "first difference at byte " << (a - tool.out.begin());
  }
}

}  // namespace
}  // namespace radix
