#include "shell/compute.h"

#include <string>

#include "sphere/houses.h"

namespace radix {

namespace {

constexpr int kMessageColumn = 20;
constexpr int kMessageRow = 11;

}  // namespace

void ShowChartResult(kit::Console& console, const ChartResult& result) {
  if (result.pluto_file_missing)
    ShowMessageBox(console, kPlutoFileMissingMessage, kPlutoMessageColumn, kPlutoMessageRow, kPlutoMessageAttribute,
                   kPlutoMessageFrameAttribute, "");
  for (const TableProblem& problem : result.table_problems)
    ShowMessageBox(console, TableProblemText(problem), kMessageColumn, kMessageRow, 0x4E, 0x4E, "");
  if (result.house_fallback) {
    // Too wide for one line of a box: broken after its semicolon.
    std::string text(kHouseFallbackMessage);
    if (const auto semicolon = text.find("; "); semicolon != std::string::npos) text.replace(semicolon, 2, ";\r\n");
    ShowMessageBox(console, text, kMessageColumn, kMessageRow, 0x4E, 0x4E, "");
  }
}

ChartResult ComputeSlot(kit::Console& console, ProgramState& state, int slot) {
  ChartSlot& chart = state.charts[slot];
  ResetLongitudes(chart);
  const ChartResult result = ComputeChart(chart, state.settings, state.tables);
  ShowChartResult(console, result);
  return result;
}

}  // namespace radix
