/*
 * Turns the notes a chart computation returns into setting changes and into message boxes.
 * ComputeSlot hands the result of the computation to ShowChartResult, which has ApplyChartResult
 * update the state and collect the texts, and then shows them one at a time. The state is
 * therefore already changed before the first box waits for its key.
 */
#include "shell/compute.h"

#include <string>

#include "sphere/houses.h"

namespace radix {

std::vector<ChartMessage> ApplyChartResult(ProgramState& state, const ChartNotes& result) {
  std::vector<ChartMessage> messages;
  if (result.pluto_table_problem) {
    // Cleared for either kind of problem, a missing table or another one; the kind decides just
    // the text and the title colour.
    state.settings.chart.pluto_from_file = false;
    if (result.pluto_table_problem->kind == TableProblemKind::kMissing) {
      messages.push_back({std::string(kPlutoFileMissingMessage), kPlutoMessageTitleAttribute});
    } else {
      messages.push_back({TableProblemText(*result.pluto_table_problem)});
    }
  }
  if (result.chiron_table_problem && !state.chiron_problem_shown) {
    state.chiron_problem_shown = true;
    messages.push_back({TableProblemText(*result.chiron_table_problem)});
  }
  if (result.house_fallback) {
    // Too wide for one line of a box: broken after its semicolon.
    std::string text(kHouseFallbackMessage);
    if (const auto semicolon = text.find("; "); semicolon != std::string::npos) text.replace(semicolon, 2, ";\r\n");
    messages.push_back({text});
  }
  if (result.houses_at_pole) messages.push_back({std::string(kHousesAtPoleMessage)});
  // Both cases share one flag, so whichever comes first silences the other for the rest of the
  // run. If both are set at once, the table's problem is the one shown.
  if ((result.precise_problem || result.precise_out_of_range) && !state.precise_note_shown) {
    state.precise_note_shown = true;
    messages.push_back({result.precise_problem ? TableProblemText(*result.precise_problem)
                                               : std::string(kPreciseOutOfRangeMessage)});
  }
  return messages;
}

void ShowChartResult(kit::Console& console, ProgramState& state, const ChartNotes& result) {
  for (const ChartMessage& message : ApplyChartResult(state, result)) {
    ShowMessageBox(console, message.text, kChartMessageColumn, kChartMessageRow, kChartMessageAttribute,
                   message.title_attribute, "");
  }
}

ChartNotes ComputeSlot(kit::Console& console, ProgramState& state, int slot) {
  const ChartNotes result = ComputeSlotChart(state.charts[slot], state.settings.chart, state.tables);
  ShowChartResult(console, state, result);
  return result;
}

}  // namespace radix
