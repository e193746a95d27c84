/*
 * Readies the charts, walks the report and target menus and turns the choice into report
 * parameters. A report marked after_main_screen is only left in state.pending_report, and
 * kPrintGraph tells the caller to close the main screen for it; the others go to the steps'
 * print_report at once. Leaving either menu returns kHandled before any parameters are built.
 */
#include "screens/print_menu.h"

#include <optional>
#include <span>
#include <string>

#include "kit/menus.h"
#include "reports/state_matrix.h"
#include "shell/compute.h"

namespace radix {

namespace {

constexpr std::uint8_t kMenuAttribute = 0x30;
constexpr std::uint8_t kMenuBarAttribute = 0x47;

// Where a report goes: the printer, or after the report's target menu
// item 2 the file in the buffer directory named after the natal chart.
// False when the menu was left.
bool ChooseTarget(MainScreenContext& context, const ReportRecord& report, bool& to_printer, std::string& file_name) {
  to_printer = true;
  // A report without a target menu goes to the printer unasked.
  if (report.workstation.target_menu.empty()) return true;
  const int choice = kit::PopupMenu(context.console, report.workstation.target_menu, "", kTargetMenuColumn,
                                    kTargetMenuRow, kMenuAttribute, kMenuBarAttribute, 1);
  if (choice != 1 && choice != 2) return false;
  to_printer = choice == 1;
  // For the printer file_name stays as the caller passed it, which is empty.
  if (!to_printer)
    file_name = BufferFileName(context.state.settings.buffer_directory, context.state.charts[kNatalSlot].name,
                               report.workstation.file_extension);
  return true;
}

}  // namespace

KeyOutcome OpenPrintMenu(MainScreenContext& context) {
  ProgramState& state = context.state;
  // Done before the slots are used: ComputeSlot works on the natal one, and from_workstation is
  // given the transit one, which is not computed here.
  for (const int slot_number : {kNatalSlot, kTransitSlot}) {
    ChartSlot& slot = state.charts[slot_number];
    SetChartDate(slot, slot.year, slot.month, slot.day, slot.time_of_day);  // the Moment from the date fields
  }
  ComputeSlot(context.console, state, kNatalSlot);

  const std::span<const ReportRecord> reports = context.steps.reports;
  const int item = kit::PopupMenu(context.console, ReportMenuText(reports), kTableTypeTitle, kTableTypeColumn,
                                  kTableTypeRow, kMenuAttribute, kMenuBarAttribute, 1);
  const std::optional<ReportMenuChoice> choice = ReportMenuChoiceAt(reports, item);
  // An item that maps to no report ends the key without printing.
  if (!choice) return KeyOutcome::kHandled;
  const ReportRecord& report = *choice->report;
  bool to_printer = true;
  std::string file_name;
  if (!ChooseTarget(context, report, to_printer, file_name)) return KeyOutcome::kHandled;
  ReportParameters parameters;
  report.from_workstation({state.charts[kTransitSlot], state.settings.column_label_extra, choice->value, to_printer},
                          parameters);
  if (report.workstation.after_main_screen) {
    // Only the parameters are kept for the later run; file_name is not passed on.
    state.pending_report = parameters;
    return KeyOutcome::kPrintGraph;
  }
  // The step may be unset; the choice then ends without output.
  if (context.steps.print_report) context.steps.print_report(context.console, state, context.steps, parameters, file_name);
  return KeyOutcome::kHandled;
}

}  // namespace radix
