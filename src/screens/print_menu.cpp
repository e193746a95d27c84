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

// The output menu of a report that goes to the printer or to a file; item 1
// the printer, item 2 the file in the buffer directory named after the
// natal chart.
void TargetMenu(MainScreenContext& context, const ReportRecord& report) {
  const int choice = kit::PopupMenu(context.console, report.workstation.target_menu, "", kTargetMenuColumn,
                                    kTargetMenuRow, kMenuAttribute, kMenuBarAttribute, 1);
  if (choice != 1 && choice != 2) return;
  ProgramState& state = context.state;
  const std::string file_name = BufferFileName(state.settings.buffer_directory, state.charts[kNatalSlot].name,
                                               report.workstation.file_extension);
  if (context.steps.print_or_write) context.steps.print_or_write(context.console, state, report, choice == 1, file_name);
}

}  // namespace

KeyOutcome OpenPrintMenu(MainScreenContext& context) {
  ProgramState& state = context.state;
  for (const int slot_number : {kNatalSlot, kTransitSlot}) {
    ChartSlot& slot = state.charts[slot_number];
    SetChartDate(slot, slot.year, slot.month, slot.day, slot.time_of_day);  // the Moment from the date fields
  }
  state.graph_moment = state.charts[kTransitSlot].moment;
  ComputeSlot(context.console, state, kNatalSlot);

  const std::span<const ReportRecord> reports = context.steps.reports;
  const int item = kit::PopupMenu(context.console, ReportMenuText(reports), kTableTypeTitle, kTableTypeColumn,
                                  kTableTypeRow, kMenuAttribute, kMenuBarAttribute, 1);
  const std::optional<ReportMenuChoice> choice = ReportMenuChoiceAt(reports, item);
  if (!choice) return KeyOutcome::kHandled;
  const WorkstationFlow& flow = choice->report->workstation;
  if (flow.after_main_screen) {
    state.graph_type = choice->value;
    if (context.steps.select_graph_type) context.steps.select_graph_type(state, choice->value);
    return KeyOutcome::kPrintGraph;
  }
  if (!flow.target_menu.empty()) {
    TargetMenu(context, *choice->report);
  } else if (context.steps.print_table) {
    context.steps.print_table(context.console, state, *choice->report);
  }
  return KeyOutcome::kHandled;
}

}  // namespace radix
