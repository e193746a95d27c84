// What a print run of the workstation asks and shows: End between two
// rows, F1 with the run's keys, the printer test, pauses, and the notice of
// a printer that takes nothing.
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

}  // namespace radix
