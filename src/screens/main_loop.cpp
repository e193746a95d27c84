/*
 * Alternates the main screen with the print run it leaves pending, and holds the message box, stop
 * hint and closing text for such runs.
 */
#include "screens/main_loop.h"

#include "base/text.h"
#include "screens/report_print_run.h"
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

std::string PrintDoneText(const kit::PrinterDevice* printer) {
  std::string text(kPrintDoneMessage);
  if (printer == nullptr) return text;
  constexpr std::size_t kWhereMax = 60;
  // Conversion comes before the cut, so the limit of 60 counts one-byte CP866 characters and no
  // UTF-8 sequence is split.
  const std::string where = CutTo(PrintableText(Cp866FromUtf8(printer->Destination())), kWhereMax);
  switch (printer->Kind()) {
    case kit::PrinterKind::kFile: return text + std::string("\r\nв файл "_cp) + where;
    case kit::PrinterKind::kCharacterDevice: return text + std::string("\r\nна устройство "_cp) + where;
    case kit::PrinterKind::kPipe: return text + std::string("\r\nкоманде "_cp) + where;
  }
  return text;
}

void ShowPrintMessage(kit::Console& console, std::string_view text) {
  ShowMessageBox(console, text, kMessageColumn, kMessageRow, kMessageAttribute, kMessageTitleAttribute, "");
}

kit::SavedRegion ShowPrintStopHint(kit::Console& console) {
  kit::Screen& screen = console.screen();
  // Saved before the hint is written, so restoring the region takes the hint away too.
  kit::SavedRegion saved = screen.SaveWholeScreen();
  screen.WriteAt(kHintColumn, kHintRow, kPrintStopHint, kHintAttribute);
  console.Flush();
  return saved;
}

int RunWorkstation(kit::Console& console, ProgramState& state, const ReportSteps& steps) {
  for (;;) {
    if (MainScreen(console, state, steps) == MainScreenExit::kQuit) return 0;
    // Any exit other than kQuit leads here; afterwards the loop opens the main screen again, with
    // the same state.
    PrintPendingReport(console, state, steps);
  }
}

}  // namespace radix
