// The reports' print runs as the workstation starts them, for the tests of
// the screens: F5's choice of the transit graph, the program's own run of a
// report, and a stand-in run that only writes what a test gives it.
#pragma once

#include <string_view>
#include <utility>

#include "reports/report_table.h"
#include "screens/report_print_run.h"
#include "screens/report_steps.h"
#include "shell/program_state.h"

namespace radix::testing {

// The graph of that type from the transit chart as F5 would choose it now.
inline ReportParameters GraphChoice(const ProgramState& state, int type) {
  ReportParameters parameters;
  ReportRecordOf(ReportId::kTransitGraph)
      .from_workstation({state.charts[kTransitSlot], state.settings.column_label_extra, type, true}, parameters);
  return parameters;
}

// The state matrix to the printer or to a file.
inline ReportParameters MatrixChoice(bool to_printer) {
  return {StateMatrixParameters{to_printer ? StateMatrixTarget::kPrinter : StateMatrixTarget::kFile}};
}

// Steps whose report run is `run(state, sink, host)`, whatever the report.
template <class Run>
ReportSteps StepsRunning(Run run) {
  ReportSteps steps;
  steps.print_report = PrintReport;
  steps.run_report = [run = std::move(run)](ProgramState& state, const ReportParameters&, ByteSink& sink,
                                            ReportHost& host) {
    const auto result = run(state, sink, host);
    return ReportOutcome{result.end, result.notes};
  };
  return steps;
}

// The program's own steps.
inline ReportSteps ProgramSteps() {
  ReportSteps steps;
  steps.print_report = PrintReport;
  steps.run_report = RunWorkstationReport;
  return steps;
}

// F5's "Ближние планеты" (1) or "Дальние планеты" (2): the graph left for
// the main loop.
inline void SelectGraph(ProgramState& state, int type) { state.pending_report = GraphChoice(state, type); }
// The graph chosen so (type 1 when none was).
inline ReportParameters ChosenGraph(const ProgramState& state) {
  return state.pending_report.value_or(GraphChoice(state, 1));
}
// Its print run, as the main loop starts it (the choice is kept).
inline void PrintTransitGraph(kit::Console& console, ProgramState& state, const ReportSteps& steps) {
  PrintReport(console, state, steps, ChosenGraph(state));
}
// Its bytes through the program's run.
inline ReportOutcome RunGraphReport(ProgramState& state, ByteSink& sink, ReportHost& host) {
  return RunWorkstationReport(state, ChosenGraph(state), sink, host);
}
// F5's "Прогрессии".
inline void PrintProgressionTableRun(kit::Console& console, ProgramState& state) {
  PrintReport(console, state, ProgramSteps(), DefaultReportParameters(ReportId::kProgressionTable));
}
// F5's "Матрица состояния", to the printer or into the named file.
inline void BuildStateMatrixRun(kit::Console& console, ProgramState& state, bool to_printer,
                                std::string_view file_name) {
  PrintReport(console, state, ProgramSteps(), MatrixChoice(to_printer), to_printer ? std::string_view() : file_name);
}

}  // namespace radix::testing
