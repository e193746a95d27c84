// The workstation's outermost loop: the main screen, and between its visits
// the print run of the report F5 left for it (the transit graph). Ends only
// with Alt-X on the main screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "kit/printer_device.h"
#include "kit/console.h"
#include "screens/report_steps.h"
#include "shell/program_state.h"

namespace radix {

inline constexpr std::string_view kPrinterNotReadyMessage = "Принтер не готов к работе"_cp;
inline constexpr std::string_view kPrintStopHint = "END-принудительная остановка печати"_cp;
inline constexpr std::string_view kPrintDoneMessage = "Печать завершена"_cp;

// "Печать завершена" with where the printout went: "в файл LPT1.PRN", "на
// устройство /dev/usb/lp0", "команде |lp -o raw" (the printer's destination,
// its control characters shown as "_"), CP866.
std::string PrintDoneText(const kit::PrinterDevice* printer);

// The print runs' message box ("Принтер не готов к работе", a printer
// failure, ...) at column 30, row 10, attributes 4Ah and 4Eh; it waits for a
// key.
void ShowPrintMessage(kit::Console& console, std::string_view text);
// The whole screen saved and the End hint written at row 10, column 24, in
// attribute 4Eh; returns what was saved, for the end of the run.
kit::SavedRegion ShowPrintStopHint(kit::Console& console);

// Runs the main screen and the print runs until Alt-X; returns the exit
// code (0).
int RunWorkstation(kit::Console& console, ProgramState& state, const ReportSteps& steps);

}  // namespace radix
