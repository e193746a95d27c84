/*
 * Alternates between the main screen and the print run of the transit graph, passing one
 * ProgramState to both. The main screen leaves its choice in that state and closes, and only then
 * does the run take over the console. The run works between a saved and a restored screen, so what
 * it draws in between is gone when the main screen returns.
 */
#include "screens/main_loop.h"

#include "screens/graph_print_run.h"
#include "screens/main_screen.h"
#include "screens/printer_sink.h"
#include "shell/compute.h"
#include "shell/services.h"

namespace radix {

namespace {

constexpr int kMessageColumn = 30;
constexpr int kMessageRow = 10;
constexpr std::uint8_t kMessageAttribute = 0x4A;
constexpr std::uint8_t kMessageTitleAttribute = 0x4E;
constexpr int kHintColumn = 24;
constexpr int kHintRow = 10;
constexpr std::uint8_t kHintAttribute = 0x4E;

}  // namespace

void ShowPrintMessage(kit::Console& console, std::string_view text) {
  ShowMessageBox(console, text, kMessageColumn, kMessageRow, kMessageAttribute, kMessageTitleAttribute, "");
}

kit::SavedRegion ShowPrintStopHint(kit::Console& console) {
  kit::Screen& screen = console.screen();
  kit::SavedRegion saved = screen.SaveWholeScreen();
  screen.WriteAt(kHintColumn, kHintRow, kPrintStopHint, kHintAttribute);
  console.Flush();
  return saved;
}

void PrintTransitGraph(kit::Console& console, ProgramState& state, const ReportSteps& steps) {
  if (!PrinterReady(state.settings, state.printer.get())) {
    ShowPrintMessage(console, kPrinterNotReadyMessage);
    return;
  }
  kit::Screen& screen = console.screen();
  const kit::SavedRegion saved = ShowPrintStopHint(console);
  // Unlike the first test, a failure here only tells the user; the run goes on.
  if (!PrinterReady(state.settings, state.printer.get())) ShowPrintMessage(console, kPrinterNotReadyMessage);

  PrintRunHost host(console, state);
  PrinterSink sink = host.PrinterOutput();
  GraphRunResult result;
  if (steps.run_transit_graph) result = steps.run_transit_graph(state, sink, host);
  const std::optional<kit::PrinterError> failure = EndPrinterReport(state.printer.get(), sink);
  host.HidePrinterNotice();
  // A run the user stopped gets neither message: its failure has stopped set, which also rules out
  // the completed branch.
  if (failure && !failure->stopped) {
    ShowPrintMessage(console, PrinterFailureText(*failure));
  } else if (!failure && result.end == ReportEnd::kCompleted) {
    ShowPrintMessage(console, kPrintDoneMessage);
  }
  // Restored before the notes are shown, since restoring afterwards would wipe them.
  screen.RestoreRegion(saved);
  console.Flush();
  ShowChartResult(console, state, result.notes);
}

int RunWorkstation(kit::Console& console, ProgramState& state, const ReportSteps& steps) {
  for (;;) {
    if (MainScreen(console, state, steps) == MainScreenExit::kQuit) return 0;
    PrintTransitGraph(console, state, steps);
  }
}

}  // namespace radix
