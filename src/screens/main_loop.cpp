#include "screens/main_loop.h"

#include "base/text.h"
#include "chart/sexagesimal.h"
#include "kit/keys.h"
#include "screens/main_screen.h"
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
constexpr int kHeaderPauseMilliseconds = 100;

void ShowPrintMessage(kit::Console& console, std::string_view text) {
  ShowMessageBox(console, text, kMessageColumn, kMessageRow, kMessageAttribute, kMessageTitleAttribute, "");
}

bool IsEndKey(kit::KeyCode key) {
  return kit::ScanOf(key) == kit::ScanOf(kit::keys::kEnd) && (kit::CharOf(key) == 0 || kit::CharOf(key) == 0xE0);
}

}  // namespace

std::string GraphHeaderLine(const ChartSlot& natal) {
  return "  Name: " + natal.name + "  " + FormatDateTime(natal.moment) + " GMT  " + "  Lat=" +
         FormatFixed(ToPacked(natal.geo_latitude), 7, 4) + " Long=" + FormatFixed(ToPacked(natal.geo_longitude), 7, 4);
}

void PrintTransitGraph(kit::Console& console, ProgramState& state, const ReportSteps& steps) {
  if (steps.compute_transit_step) steps.compute_transit_step(state, state.graph_moment);
  if (!PrinterReady(state.settings, state.printer.get())) {
    ShowPrintMessage(console, kPrinterNotReadyMessage);
    return;
  }
  kit::Screen& screen = console.screen();
  const kit::SavedRegion saved = screen.SaveWholeScreen();
  screen.WriteAt(kHintColumn, kHintRow, kPrintStopHint, kHintAttribute);
  console.Flush();
  if (!PrinterReady(state.settings, state.printer.get())) ShowPrintMessage(console, kPrinterNotReadyMessage);

  if (steps.print_header) steps.print_header(state, GraphHeaderLine(state.charts[kNatalSlot]));
  console.Delay(kHeaderPauseMilliseconds);

  for (int row = 0; row <= kLastGraphRow; ++row) {
    if (console.KeyWaiting() && IsEndKey(console.ReadTerminalKey())) {
      screen.RestoreRegion(saved);
      console.Flush();
      return;
    }
    if (steps.graph_row) steps.graph_row(state, row);
  }
  ShowPrintMessage(console, kPrintDoneMessage);
  screen.RestoreRegion(saved);
  console.Flush();
}

int RunWorkstation(kit::Console& console, ProgramState& state, const ReportSteps& steps) {
  for (;;) {
    if (MainScreen(console, state, steps) == MainScreenExit::kQuit) return 0;
    PrintTransitGraph(console, state, steps);
  }
}

}  // namespace radix
