// The reports as the workstation's screens call them. The main loop and F5
// take these steps by reference; the program fills them in once at start-up
// (src/app), tests fill in their own. An empty step does nothing.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "kit/console.h"
#include "reports/graph_run.h"
#include "reports/report_io.h"
#include "reports/report_table.h"
#include "screens/wheel_job.h"
#include "shell/program_state.h"

namespace radix {

struct ReportSteps {
  // The reports F5 offers, one row each (their menu items, how each is run).
  std::span<const ReportRecord> reports = ReportTable();

  // The transit graph's print run once the printer is found ready: the
  // graph of state.graph_configuration from state.graph_moment into the
  // sink, the host asked between rows whether to stop. An empty step prints
  // nothing and counts as completed.
  std::function<GraphRunResult(ProgramState&, ByteSink&, ReportHost&)> run_transit_graph;

  // F5 items 1 and 2, before the main loop prints the graph: the graph of
  // that type takes the natal marks.
  std::function<void(ProgramState&, int graph_type)> select_graph_type;
  // F5's reports printed from inside the main screen (the progression
  // table): the report of that row.
  std::function<void(kit::Console&, ProgramState&, const ReportRecord&)> print_table;
  // F5's reports to the printer or to a file (the state matrix): the report
  // of that row to the printer, or into the named file.
  std::function<void(kit::Console&, ProgramState&, const ReportRecord&, bool to_printer, std::string_view file_name)>
      print_or_write;
  // F5 in the chart view (F4): the wheel of what it shows into a file.
  // Empty: wheels are not available.
  WheelWriter write_wheel;
};

}  // namespace radix
