// F5 on the main screen: the natal and transit moments are made from their
// date fields, the natal chart is computed, and the "Тип таблицы" menu
// offers the transit graph of the near or the far planets (printed by the
// main loop once the main screen has returned), the progression table and
// the state matrix (printed, or written to its file, from here).
#pragma once

#include <string_view>

#include "base/cp866.h"
#include "screens/main_screen.h"

namespace radix {

// The menu's items come from the report table (ReportMenuText).
inline constexpr std::string_view kTableTypeTitle = "Тип таблицы"_cp;

inline constexpr int kTableTypeColumn = 30;
inline constexpr int kTableTypeRow = 8;
// The printer-or-file menu of a report that offers one (the state matrix).
inline constexpr int kTargetMenuColumn = 25;
inline constexpr int kTargetMenuRow = 10;

// F5. The menu walks the report steps' table; a report with a target menu
// asks for the printer or its file next. The chosen item's report takes its
// parameters from the workstation (its record's from_workstation); one
// printed after the main screen (the graph) is left in
// state.pending_report and kPrintGraph returned, the others are printed
// from here (PrintReport) and the screen stays.
KeyOutcome OpenPrintMenu(MainScreenContext& context);

}  // namespace radix
