/*
 * Converts angles and hours between decimal and packed form, and writes hours and moments as text.
 * ToPacked and the two date forms with a time split the value into units, round the smallest unit
 * shown and then carry upward, so the tests must run from the smallest unit to the largest. The
 * date forms start from DateFromMoment, and a time that rounds up to 24 hours takes its date from
 * NextDay.
 */
#include "chart/sexagesimal.h"

#include <cmath>

#include "base/text.h"
#include "sphere/calendar.h"

namespace radix {

double RoundHalfEven(double x) { return std::nearbyint(x); }  // the default rounding mode is to even

double RoundToMinute(double hours) { return std::round(hours * 60.0) / 60.0; }

std::string FormatHoursMinutes(double hours) {
  const double minutes = std::round(hours * 60.0);
  if (std::fmod(minutes, 60.0) == 0.0) return FormatInteger(static_cast<long long>(minutes / 60.0));
  const double whole = std::trunc(minutes / 60.0);
  const double rest = std::fabs(minutes - whole * 60.0);
  // The sign comes from the rounded total because the whole hours can lose it: -0.5 gives minutes
  // -30, whole 0 and rest 30, hence "-0.30".
  std::string text = minutes < 0 ? "-" : "";
  text += FormatInteger(static_cast<long long>(std::fabs(whole))) + "." + (rest < 10 ? "0" : "") +
          FormatInteger(static_cast<long long>(rest));
  return text;
}

double ToPacked(double x) {
  const double sign = x < 0 ? -1.0 : 1.0;
  const double a = std::fabs(x);
  double whole = std::trunc(a);
  double minutes = std::trunc((a - whole) * 60.0);
  double seconds = RoundHalfEven(a * 3600.0 - whole * 3600.0 - minutes * 60.0);
  if (seconds >= 60.0) {
    minutes += 1.0;
    seconds = 0.0;
  }
  if (seconds < 0.0) seconds = 0.0;
  if (minutes >= 60.0) {
    whole += 1.0;
    minutes -= 60.0;
  }
  return sign * (whole + minutes / 100.0 + seconds / 10000.0);
}

double FromPacked(double packed) {
  const double sign = packed < 0 ? -1.0 : 1.0;
  const double a = std::fabs(packed);
  const double whole = std::trunc(a);
  double minutes = std::trunc((a - whole) * 100.0);
  double seconds = RoundHalfEven((a - whole - minutes / 100.0) * 10000.0);
  // This carry also repairs a truncation that fell one minute short: 0.29 * 100 is 28.999... in
  // binary, so minutes is 28, the remainder rounds to 100 seconds, and the result is 29 minutes
  // and 0 seconds.
  if (seconds >= 60.0) {
    minutes += 1.0;
    seconds = 0.0;
  }
  return sign * (whole + minutes / 60.0 + seconds / 3600.0);
}

namespace {

std::string Padded(long long value) { return PadLeft(FormatInteger(value), 2, '0'); }

// The date of the day after the given one, across months, years and the
// calendar reform.
CalendarDate NextDay(const CalendarDate& date) {
  CalendarDate next = DateFromMoment(MomentFromDate(date.year, date.month, date.day + 1, 0.0));
  // Callers keep their own hour count and read only the date fields.
  next.hour = 0.0;
  return next;
}

}  // namespace

// The hour is dropped without rounding, so 23:59:50 keeps its date here while FormatDateTime shows
// 00:00 of the next day.
std::string FormatDate(double moment) {
  const CalendarDate date = DateFromMoment(moment);
  return Padded(date.day) + "." + Padded(date.month) + "." + FormatInteger(date.year);
}

std::string FormatDateTime(double moment) {
  CalendarDate date = DateFromMoment(moment);
  long long hours = static_cast<long long>(std::trunc(date.hour));
  long long minutes = static_cast<long long>(RoundHalfEven((date.hour - std::trunc(date.hour)) * 60.0));
  if (minutes >= 60) {
    minutes -= 60;
    ++hours;
  }
  // Must follow the minute carry: 23.995 hours gives 23 and 60, then 24 and 0, then 00:00 on the
  // next day.
  if (hours >= 24) {
    date = NextDay(date);
    hours -= 24;
  }
  return Padded(date.day) + "." + Padded(date.month) + "." + FormatInteger(date.year) + " " + Padded(hours) +
         ":" + Padded(minutes);
}

std::string FormatDateTimeHMS(double moment) {
  CalendarDate date = DateFromMoment(moment);
  const double whole_hours = std::trunc(date.hour);
  const double whole_minutes = std::trunc((date.hour - whole_hours) * 60.0);
  long long hours = static_cast<long long>(whole_hours);
  long long minutes = static_cast<long long>(whole_minutes);
  long long seconds =
      static_cast<long long>(RoundHalfEven((date.hour - whole_hours - whole_minutes / 60.0) * 3600.0));
  if (seconds < 0) seconds = 0;
  if (seconds >= 60) {
    seconds -= 60;
    ++minutes;
  }
  if (minutes >= 60) {
    minutes -= 60;
    ++hours;
  }
  if (hours >= 24) {
    date = NextDay(date);
    hours -= 24;
  }
  return FormatInteger(date.day) + "." + FormatInteger(date.month) + "." + FormatInteger(date.year) + " " +
         FormatInteger(hours) + "h" + FormatInteger(minutes) + "m" + FormatInteger(seconds) + "s";
}

}  // namespace radix
