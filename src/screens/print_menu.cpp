#include "screens/print_menu.h"

#include <string>

#include "kit/menus.h"
#include "reports/state_matrix.h"
#include "shell/compute.h"

namespace radix {

namespace {

constexpr std::uint8_t kMenuAttribute = 0x30;
constexpr std::uint8_t kMenuBarAttribute = 0x47;

// The output menu of the state matrix; item 1 the printer, item 2 the file
// in the buffer directory named after the natal chart.
void StateMatrixMenu(MainScreenContext& context) {
  const int choice = kit::PopupMenu(context.console, kStateMatrixMenu, "", kStateMatrixColumn, kStateMatrixRow,
                               kMenuAttribute, kMenuBarAttribute, 1);
  if (choice != 1 && choice != 2) return;
  ProgramState& state = context.state;
  const std::string file_name =
      StateMatrixFileName(state.settings.buffer_directory, state.charts[kNatalSlot].name);
  if (context.steps.build_state_matrix) context.steps.build_state_matrix(context.console, state, choice == 1, file_name);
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

  const int choice = kit::PopupMenu(context.console, kTableTypeMenu, kTableTypeTitle, kTableTypeColumn, kTableTypeRow,
                               kMenuAttribute, kMenuBarAttribute, 1);
  switch (choice) {
    case kNearPlanetsGraph:
    case kFarPlanetsGraph:
      state.graph_type = choice;
      if (context.steps.select_graph_type) context.steps.select_graph_type(state, choice);
      return KeyOutcome::kPrintGraph;
    case kProgressionTable:
      if (context.steps.print_progression_table) context.steps.print_progression_table(context.console, state);
      break;
    case kStateMatrix:
      StateMatrixMenu(context);
      break;
    default:
      break;
  }
  return KeyOutcome::kHandled;
}

}  // namespace radix
