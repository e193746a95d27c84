/*
 * Builds and shows the message comparing the natal date with the list entry under the cursor. The
 * key handler asks for the text, which exists only if the entry yields a moment, and shows it in a
 * box.
 */
#include "screens/time_difference.h"

#include "base/cp866.h"
#include "base/text.h"
#include "chart/chart_list.h"
#include "chart/sexagesimal.h"
#include "shell/services.h"
#include "sphere/calendar.h"

namespace radix {

namespace {

// Moments are counted in Julian centuries, so a difference of 0.01 is 365.25 days.
constexpr double kDaysPerMoment = 36525.0;

}  // namespace

std::string TimeDifferenceText(double natal_moment, double entry_moment) {
  // Negative when the entry lies before the natal date.
  const double days = (entry_moment - natal_moment) * kDaysPerMoment;
  const double progressed = ProgressedMoment(natal_moment, entry_moment);
  return std::string("Разница во времени="_cp) + FormatFixed(days, 11, 2) + std::string(" дней\r\n"_cp) +
         std::string("Прогрессия в 1 год= 1 день соответствует дате:\r\n"_cp) + FormatDate(progressed);
}

std::optional<std::string> CursorTimeDifference(const ProgramState& state) {
  const std::optional<double> entry = EntryMoment(state.chart_list, state.chart_list.list_cursor);
  if (!entry) return std::nullopt;
  // The moment is made afresh from the slot's date fields, so it does not depend on the chart
  // having been computed.
  const ChartSlot& natal = state.charts[kNatalSlot];
  return TimeDifferenceText(MomentFromDate(natal.year, natal.month, natal.day, natal.time_of_day), *entry);
}

KeyOutcome ShowTimeDifference(MainScreenContext& context) {
  if (const std::optional<std::string> text = CursorTimeDifference(context.state))
    ShowMessageBox(context.console, *text, kTimeDifferenceColumn, kTimeDifferenceRow, kTimeDifferenceAttribute,
                   kTimeDifferenceAttribute, "");
  return KeyOutcome::kHandled;
}

}  // namespace radix
