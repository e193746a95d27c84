// Dates, times and offsets as a person types them on the command line,
// read by one rule: the date D.M.Y (the year may be negative), then, after
// a point, the time of day as the entry form takes it, hours and minutes
// with an optional two digits of seconds:
//
//   18        18 h
//   18:30     18 h 30 min     18:3015 or 18:30:15 with seconds
//   18.30     18 h 30 min     18.3015 with seconds (the form's H.MMSS)
//
// A point or colon followed by anything but two or four digits ("18.5",
// "18.305") is refused as ambiguous rather than guessed (18.5 could mean
// half past or fifty minutes past); minutes and seconds run to 59, hours
// to 23, the day must be one its month has, and the moment one that every
// command takes (ToolMomentInRange). A database line is read
// by its own rule (chart/record_line.h), not by this one.
//
// An offset to Greenwich time ("the correction") is typed the same way:
// "+3", "-3:30", "5.30" (5 h 30 min, as the form reads it), "5:45"; "5.5"
// is refused as ambiguous. The problems are codes; the words are made by
// each front end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sphere/calendar.h"

namespace radix {

// The moments every command takes, from a record line or a typed date:
// from -4713 January 1, 0h (the start of the day count) to 1000000
// centuries.
double EarliestToolMoment();
inline constexpr double kLatestToolMoment = 1.0e6;
bool ToolMomentInRange(double moment);
inline constexpr std::string_view kToolMomentRangeText = "from -4713 January 1, 0h to the moment 1000000";

enum class TypedTimeProblem {
  kNone,
  kNotADate,       // not D.M.Y with whole numbers
  kOutOfRange,     // a date outside the moments every command takes
  kNoSuchDay,      // a day its month does not have
  kBadTime,        // hours past 23, minutes or seconds past 59, or not digits
  kAmbiguousTime,  // a point or colon not followed by two or four digits
  kBadOffset,      // an offset that is not [+-]H, H:MM or H.MM within 24 hours
  kAmbiguousOffset,
};

struct TypedDateTime {
  std::optional<CalendarDate> date;  // the hour decimal
  TypedTimeProblem problem = TypedTimeProblem::kNone;
};

// "D.M.Y" (the hour then `hour_when_left_out`) or "D.M.Y.TIME".
TypedDateTime ParseTypedDateTime(std::string_view text, double hour_when_left_out);

// The time of day alone ("18", "18:30", "18.30"): hours, or the problem.
struct TypedHours {
  std::optional<double> hours;
  TypedTimeProblem problem = TypedTimeProblem::kNone;
};
TypedHours ParseTypedTime(std::string_view text);

// An offset to Greenwich in hours, within -24..24.
TypedHours ParseTypedOffset(std::string_view text);

// An offset in seconds in words, as the workstation says it (UTF-8): "+3 ч",
// "+5 ч 30 мин", "+2 ч 30 мин 17 с", the minus sign given ("−" on a page,
// "-" where the text becomes CP866).
std::string OffsetWords(long long seconds, std::string_view minus);

}  // namespace radix
