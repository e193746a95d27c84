// Packed sexagesimal values and the text forms of a moment.
//
// A packed value D.MMSS is how the user types angles and times and how the
// database lines store them: whole degrees (or hours), then two digits of
// minutes and two of seconds, D + M/100 + S/10000, with the sign of the
// whole value (12°30'15" is 12.3015, -0°30' is -0.3). Inside the program
// angles and times are decimal degrees and hours.
#pragma once

#include <string>

namespace radix {

// Decimal degrees (hours) to the packed form. Seconds are rounded to the
// nearest whole number, halves to the even one; 60 seconds carry into the
// minutes and 60 minutes into the degrees, so 11.99999999 gives 12.0000.
double ToPacked(double x);

// The packed form to decimal degrees (hours). Seconds of 60 or more count as
// one more minute and no seconds; minutes of 60 or more are taken as written
// (1.75 gives 2.25), so old files read as they always did.
double FromPacked(double packed);

// Hours rounded to the nearest whole minute.
double RoundToMinute(double hours);

// Hours as the correction to Greenwich time is shown: whole hours as a whole
// number ("3", "-24"), else hours and minutes packed ("5.30", "-3.30",
// "5.45"), the seconds rounded to the minute.
std::string FormatHoursMinutes(double hours);

// The nearest whole number, halves going to the even neighbour.
double RoundHalfEven(double x);

// Text forms of a moment, split into its Greenwich date and hour:
//   FormatDate         02.04.1963
//   FormatDateTime     02.04.1963 01:30        (minutes rounded)
//   FormatDateTimeHMS  2.4.1963 1h30m0s        (seconds rounded)
// Rounding that reaches 60 carries into the next unit (and past 24 hours into
// the next day), so a text never shows 60 minutes or seconds.
std::string FormatDate(double moment);
std::string FormatDateTime(double moment);
std::string FormatDateTimeHMS(double moment);

}  // namespace radix
