// The transit graph in the workstation: F5's choice of a graph type, and
// the run itself with the program's state, the printer and the End key.
#pragma once

#include <optional>
#include <string_view>

#include "base/cp866.h"
#include "kit/console.h"
#include "kit/key_help.h"
#include "jobs/job.h"
#include "kit/printer_device.h"
#include "reports/graph_run.h"
#include "reports/report_io.h"
#include "screens/printer_sink.h"
#include "shell/program_state.h"

namespace radix {

// Shown while the printer has taken nothing for kPrinterStalledNoticeDelay.
inline constexpr std::string_view kPrinterStalledNotice = "Принтер не принимает данные. END - отказаться от печати"_cp;
inline constexpr int kPrinterStalledNoticeDelay = 3000;  // ms

// What a report run in the workstation asks: End between two rows (F1
// shows the run's keys; any other key waiting is dropped), the printer
// test, pauses.
class PrintRunHost : public ReportHost {
 public:
  PrintRunHost(kit::Console& console, ProgramState& state) : console_(console), state_(state) {}
  bool StopRequested() override;
  bool PrinterReady() override;
  void Pause(int milliseconds) override;
  // For the printer's writes and the job's end while it takes nothing: go on
  // waiting until End. Once it has taken nothing for
  // kPrinterStalledNoticeDelay, kPrinterStalledNotice is shown at row 12
  // until the bytes flow again.
  kit::PrinterWait KeepWaiting();
  // The program's printer as the report's sink, waiting as above; every
  // write the printer takes in full takes the notice away.
  PrinterSink PrinterOutput();
  // Puts back what the notice covered, if it is shown (the run is over).
  void HidePrinterNotice();

 private:
  void ShowPrinterNotice();

  kit::Console& console_;
  ProgramState& state_;
  std::optional<kit::SavedRegion> under_notice_;
};

// True for the End key (the grey one as well), the one key of the print
// runs' table that stops them.
bool IsEndKey(kit::KeyCode key);
// F1 during a print run: its keys.
inline constexpr std::string_view kPrintRunHelpTitle = "Печать"_cp;
kit::KeyHelp PrintRunHelp();

// F5 items 1 and 2: the graph type and its configuration from the natal
// chart's present marks.
void SelectGraph(ProgramState& state, int graph_type);

// The job of a report of the workstation: the natal chart (slot 1) as F5
// computed it, the transit chart's record (slot 2) when the report needs
// it, the settings, and the report's parameters of F5's choice (the graph
// type and moment of the program; the printer or the file).
JobRequest WorkstationJob(const ProgramState& state, const ReportRecord& report, bool to_printer = true);

// The graph of state.graph_type from state.graph_moment through the job
// pipeline: WorkstationJob with the program's tables. Slot 2 itself is not
// changed.
GraphRunResult RunGraphReport(ProgramState& state, ByteSink& sink, ReportHost& host);

}  // namespace radix
