#include "shell/main_loop.h"

#include "shell/main_screen.h"
#include "shell/services.h"

namespace radix {

namespace {

constexpr std::string_view kPrinterNotReady = "Принтер не готов к работе"_cp;

}  // namespace

void PrintTransitGraph(kit::Console& console, ProgramState& state) {
  if (!PrinterReady(state.settings, state.printer.get())) {
    ShowMessageBox(console, kPrinterNotReady, 30, 10, 0x4A, 0x4E, "");
    return;
  }
  // The graph itself (its first transit step, header line, 701 rows and the
  // message "Печать завершена") comes with the reports.
}

int RunWorkstation(kit::Console& console, ProgramState& state) {
  for (;;) {
    if (MainScreen(console, state) == MainScreenExit::kQuit) return 0;
    PrintTransitGraph(console, state);
  }
}

}  // namespace radix
