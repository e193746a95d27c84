// Calendar dates and the Moment, the time argument of all the astronomy.
//
// A Moment is Julian centuries of 36525 days from JD 2415020.0
// (1899 December 31, 12h UT): T = (JD - 2415020) / 36525. Universal time
// throughout; no correction to dynamical time is made anywhere.
//
// Dates from 1582 October 15 on are Gregorian, earlier ones Julian. Years are
// historical: negative years are before the era, and -1 and 0 both mean the
// year before year 1. Reference: Meeus, Astronomical Algorithms, ch. 7.
#pragma once

#include <cstdint>

namespace radix {

// One day as a fraction of the Moment's unit (1/36525).
inline constexpr double kOneDay = 1.0 / 36525.0;

struct CalendarDate {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  double hour = 0.0;  // decimal hours, 0 <= hour < 24
};

// The Moment of a Greenwich date and hour. Arguments are not validated: an
// hour of 24 or more, or a day past the month's end, runs on into the
// following days.
double MomentFromDate(std::int32_t year, std::int32_t month, std::int32_t day, double hour);

// The Greenwich date and hour of a Moment; the inverse of MomentFromDate for
// every date it returns. The Julian Day is rounded to the nearest millisecond
// before it is split, so an instant that is midnight up to rounding error (a
// sum of many steps) never comes back as the end of the previous day.
// Astronomical year 0 comes back as 0. Instants before -4713 January 1, 0h
// come back in the Julian calendar run backwards. Moments far outside the
// calendar (|T| > 1e6 centuries) give an unspecified but valid date.
CalendarDate DateFromMoment(double moment);

// The number of days of a month (1..12) in the calendar that reads it: the
// Julian before 1582 October 15, the Gregorian from then on (October 1582
// has 31 days either way). Year numbering as above. 0 for another month.
int DaysInMonth(std::int32_t year, std::int32_t month);
// True when the day is a day of its month in that calendar: 30 February,
// 31 April, and 29 February of a common year are not. The ten days
// 1582 October 5..14 exist: the calendar reads them as Julian dates.
bool DateExists(std::int32_t year, std::int32_t month, std::int32_t day);

// t0 + (t1 - t0) * 365.256: with t0 the birth moment and t1 a moment shortly
// after it, the moment of life that day stands for (one day = one year).
double ProgressedMoment(double t0, double t1);

// The correction a run starts with (Moscow's): local = Greenwich + 3 hours.
inline constexpr double kStartGreenwichCorrection = 3.0;

// Greenwich date and hour from a local one (local = Greenwich + correction
// hours), and back.
CalendarDate LocalToGreenwich(const CalendarDate& local, double correction_hours);
CalendarDate GreenwichToLocal(const CalendarDate& greenwich, double correction_hours);

}  // namespace radix
