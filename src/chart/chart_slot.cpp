/*
 * Sets a slot's date fields and moment together, converting from whichever the caller gives; the
 * computed positions are left alone, so after a change they still belong to the earlier moment.
 */
#include "chart/chart_slot.h"

#include "sphere/calendar.h"

namespace radix {

void SetChartDate(ChartSlot& slot, std::int32_t year, std::int32_t month, std::int32_t day, double hour) {
  slot.year = year;
  slot.month = month;
  slot.day = day;
  slot.time_of_day = hour;
  slot.moment = MomentFromDate(year, month, day, hour);
}

void SetChartMoment(ChartSlot& slot, double moment) {
  const CalendarDate date = DateFromMoment(moment);
  slot.moment = moment;
  slot.year = date.year;
  slot.month = date.month;
  slot.day = date.day;
  slot.time_of_day = date.hour;
}

}  // namespace radix
