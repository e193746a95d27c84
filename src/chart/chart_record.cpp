/*
 * Fills a record's date and moment from either one through the calendar conversions, leaving place
 * and name untouched.
 */
#include "chart/chart_record.h"

#include "sphere/calendar.h"

namespace radix {

void SetChartDate(ChartRecord& record, std::int32_t year, std::int32_t month, std::int32_t day, double hour) {
  record.year = year;
  record.month = month;
  record.day = day;
  record.time_of_day = hour;
  record.moment = MomentFromDate(year, month, day, hour);
}

void SetChartMoment(ChartRecord& record, double moment) {
  const CalendarDate date = DateFromMoment(moment);
  // The moment is stored as passed, not recomputed from the date, so rounding in the hour cannot
  // shift it.
  record.moment = moment;
  record.year = date.year;
  record.month = date.month;
  record.day = date.day;
  record.time_of_day = date.hour;
}

}  // namespace radix
