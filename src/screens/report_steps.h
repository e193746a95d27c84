// The reports as the workstation's screens call them. The main loop and F5
// take these steps by reference; the program fills them in once at start-up
// (src/app), tests fill in their own. An empty step does nothing.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "kit/console.h"
#include "reports/report_io.h"
#include "reports/report_table.h"
#include "screens/wheel_job.h"
#include "shell/program_state.h"

namespace radix {

struct ReportSteps {
  // The reports F5 offers, one row each (their menu items, how each is
  // printed).
  std::span<const ReportRecord> reports = ReportTable();

  // Prints a report of F5's choice (file_name empty) or writes it into that
  // file (the program: PrintReport, which runs it through run_report).
  std::function<void(kit::Console&, ProgramState&, const ReportSteps&, const ReportParameters&,
                     std::string_view file_name)>
      print_report;
  // Runs the report of the parameters into the sink, the host asked between
  // rows whether to stop (the program: RunWorkstationReport, the job of the
  // workstation's charts and settings). Empty: nothing is written and the
  // report counts as completed.
  std::function<ReportOutcome(ProgramState&, const ReportParameters&, ByteSink&, ReportHost&)> run_report;
  // F5 in the chart view (F4): the wheel of what it shows into a file.
  // Empty: wheels are not available.
  WheelWriter write_wheel;
};

}  // namespace radix
