#include "sphere/calendar.h"

#include <cmath>

namespace radix {

double MomentFromDate(std::int32_t year_in, std::int32_t month, std::int32_t day, double hour) {
  double year = year_in;
  if (year < 0) year += 1;  // historical to astronomical numbering
  const double key = year + month * 0.01 + (day + hour / 24.0) * 0.0001;
  double y = year;
  double m = month;
  if (month <= 2) {
    y = year - 1;
    m = month + 12;
  }
  // Summed in this order: the two whole-day terms, the day, the hour.
  const double year_days = (y < 0) ? std::trunc(365.25 * y - 0.75) : std::trunc(365.25 * y);
  double jd = std::trunc(30.6001 * (m + 1)) + year_days + day + hour / 24.0 + 1720994.5;
  if (key >= 1582.1015) {
    const double a = std::trunc(y / 100.0);
    jd += 2.0 - a + std::trunc(a / 4.0);
  }
  return (jd - 2415020.0) / 36525.0;
}

CalendarDate DateFromMoment(double moment) {
  if (!std::isfinite(moment)) moment = 0.0;
  if (moment > 1e6) moment = 1e6;
  if (moment < -1e6) moment = -1e6;
  double jd = moment * 36525.0 + 2415020.0 + 0.5;
  jd = std::nearbyint(jd * 86400000.0) / 86400000.0;  // nearest millisecond
  // The split below needs a day number of 0 or more. Before that (earlier
  // than -4713 January 1, 0h) the Julian calendar repeats every four years
  // of 1461 days: the instant is moved forward by whole cycles (exactly, the
  // sum being smaller than jd) and the year moved back by as many.
  double cycles = 0.0;
  if (jd < 0.0) {
    cycles = std::ceil(-jd / 1461.0);
    jd += cycles * 1461.0;
  }
  const double z = std::trunc(jd);
  const double f = jd - z;
  double a = z;
  if (z >= 2299161) {
    const double alpha = std::trunc((z - 1867216.25) / 36524.25);
    a = z + 1 + alpha - std::trunc(alpha / 4.0);
  }
  const double b = a + 1524;
  const double c = std::trunc((b - 122.1) / 365.25);
  const double d = std::trunc(365.25 * c);
  const double e = std::trunc((b - d) / 30.6001);
  const double day_with_fraction = b - d - std::trunc(30.6001 * e) + f;
  CalendarDate out;
  out.month = static_cast<std::int32_t>(e < 13.5 ? e - 1 : e - 13);
  out.year = static_cast<std::int32_t>((out.month > 2.5 ? c - 4716 : c - 4715) - 4.0 * cycles);
  const double whole_day = std::trunc(day_with_fraction);
  out.day = static_cast<std::int32_t>(whole_day);
  out.hour = (day_with_fraction - whole_day) * 24.0;
  if (out.year < 0) out.year -= 1;  // astronomical to historical numbering
  return out;
}

int DaysInMonth(std::int32_t year, std::int32_t month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month != 2) return kDays[month - 1];
  const long long y = year < 0 ? static_cast<long long>(year) + 1 : year;  // astronomical numbering
  const bool fourth = y % 4 == 0;                                          // also for negative years
  const bool gregorian = y > 1582;
  const bool leap = gregorian ? fourth && (y % 100 != 0 || y % 400 == 0) : fourth;
  return leap ? 29 : 28;
}

bool DateExists(std::int32_t year, std::int32_t month, std::int32_t day) {
  return day >= 1 && day <= DaysInMonth(year, month);
}

double ProgressedMoment(double t0, double t1) { return t0 + (t1 - t0) * 365.256; }

CalendarDate LocalToGreenwich(const CalendarDate& local, double correction_hours) {
  return DateFromMoment(MomentFromDate(local.year, local.month, local.day, local.hour) -
                        correction_hours * kOneDay / 24.0);
}

CalendarDate GreenwichToLocal(const CalendarDate& greenwich, double correction_hours) {
  return DateFromMoment(MomentFromDate(greenwich.year, greenwich.month, greenwich.day, greenwich.hour) +
                        correction_hours * kOneDay / 24.0);
}

}  // namespace radix
