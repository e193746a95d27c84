/*
 * Reads typed dates, times and offsets strictly, answering with a value or a problem code, not
 * both. ParseTypedDateTime cuts the text at its first three points, checks the date and passes the
 * rest to ParseTypedTime; that function and ParseTypedOffset share HoursAndMinutes, each with its
 * own hour limit and problem codes. OffsetWords goes the other way, from seconds to words.
 */
#include "chart/typed_time.h"

#include <charconv>
#include <cmath>
#include <string>

namespace radix {

namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A whole number, with a sign when `signed_ok`.
std::optional<long long> WholeNumber(std::string_view text, bool signed_ok) {
  std::string_view digits = text;
  if (signed_ok && !digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  // Nine digits at most keep the value within 32 bits, so from_chars can't overflow and the
  // caller's casts lose nothing. Leading zeros count towards the nine.
  if (!AllDigits(digits) || digits.size() > 9) return std::nullopt;
  long long value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return !text.empty() && text.front() == '-' ? -value : value;
}

// Hours, then ':' or '.' and MM, MMSS or (after ':') MM:SS. `max_hours` is
// the largest whole hour.
TypedHours HoursAndMinutes(std::string_view text, int max_hours, TypedTimeProblem bad, TypedTimeProblem ambiguous) {
  const std::size_t mark = text.find_first_of(":.");
  const std::string_view whole = text.substr(0, mark);
  if (!AllDigits(whole) || whole.size() > 2) return {std::nullopt, bad};
  const int hours = (whole[0] - '0') * (whole.size() == 2 ? 10 : 1) + (whole.size() == 2 ? whole[1] - '0' : 0);
  int minutes = 0, seconds = 0;
  if (mark != std::string_view::npos) {
    std::string_view rest = text.substr(mark + 1);
    // Declared outside the branch below because rest becomes a view into it. 18:30:15 joins to
    // 3015; 18.30:15 is not joined and fails the digit test.
    std::string joined;  // MM:SS as MMSS
    if (text[mark] == ':' && rest.size() == 5 && rest[2] == ':') {
      joined = std::string(rest.substr(0, 2)) + std::string(rest.substr(3));
      rest = joined;
    }
    // The order of the tests decides the code: 18.5x is bad, while 18.5 and a bare "18." are
    // ambiguous.
    if (rest.find_first_not_of("0123456789") != std::string_view::npos) return {std::nullopt, bad};
    if (rest.size() != 2 && rest.size() != 4) return {std::nullopt, ambiguous};
    minutes = (rest[0] - '0') * 10 + (rest[1] - '0');
    if (rest.size() == 4) seconds = (rest[2] - '0') * 10 + (rest[3] - '0');
  }
  if (hours > max_hours || minutes > 59 || seconds > 59) return {std::nullopt, bad};
  const double value = hours + minutes / 60.0 + seconds / 3600.0;
  // Matters for offsets, whose limit is 24 whole hours: 24:00 passes, 24:30 gives 24.5 and is
  // refused.
  if (value > 24.0) return {std::nullopt, bad};
  return {value, TypedTimeProblem::kNone};
}

// A signed run of digits, however long: a year, if one out of reach.
bool SignedDigits(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return AllDigits(text);
}

}  // namespace

double EarliestToolMoment() { return MomentFromDate(-4713, 1, 1, 0.0); }

// Both ends count as in range; a NaN moment fails.
bool ToolMomentInRange(double moment) { return moment >= EarliestToolMoment() && moment <= kLatestToolMoment; }

TypedHours ParseTypedTime(std::string_view text) {
  return HoursAndMinutes(text, 23, TypedTimeProblem::kBadTime, TypedTimeProblem::kAmbiguousTime);
}

TypedDateTime ParseTypedDateTime(std::string_view text, double hour_when_left_out) {
  // D, M and Y end at the first three points; what follows the third is the time.
  std::size_t ends[3];
  // In 2.4.1963.18.30 the ends are 1, 3 and 8, so the time 18.30 keeps its own point. Without a
  // third point the last end is the text's size.
  std::size_t from = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::size_t dot = text.find('.', from);
    if (dot == std::string_view::npos && k < 2) return {std::nullopt, TypedTimeProblem::kNotADate};
    ends[k] = dot == std::string_view::npos ? text.size() : dot;
    from = ends[k] + 1;
  }
  const std::optional<long long> day = WholeNumber(text.substr(0, ends[0]), false);
  const std::optional<long long> month = WholeNumber(text.substr(ends[0] + 1, ends[1] - ends[0] - 1), false);
  const std::string_view year_text = text.substr(ends[1] + 1, ends[2] - ends[1] - 1);
  const std::optional<long long> year = WholeNumber(year_text, true);
  if (!day || !month) return {std::nullopt, TypedTimeProblem::kNotADate};
  // A year of ten or more digits still has the form of a date, so it is reported as out of range
  // and not as malformed.
  if (!year) return {std::nullopt, SignedDigits(year_text) ? TypedTimeProblem::kOutOfRange : TypedTimeProblem::kNotADate};
  const auto y = static_cast<std::int32_t>(*year);
  const auto m = static_cast<std::int32_t>(*month);
  const auto d = static_cast<std::int32_t>(*day);
  if (m < 1 || m > 12) return {std::nullopt, TypedTimeProblem::kNotADate};
  if (!DateExists(y, m, d)) return {std::nullopt, TypedTimeProblem::kNoSuchDay};
  double hour = hour_when_left_out;
  // A closing point with nothing after it still enters here and is refused as kBadTime.
  if (ends[2] < text.size()) {
    const TypedHours time = ParseTypedTime(text.substr(ends[2] + 1));
    if (!time.hours) return {std::nullopt, time.problem};
    hour = *time.hours;
  }
  // Tested last, with the hour, because the hour can decide at either limit.
  if (!ToolMomentInRange(MomentFromDate(y, m, d, hour))) return {std::nullopt, TypedTimeProblem::kOutOfRange};
  return {CalendarDate{y, m, d, hour}, TypedTimeProblem::kNone};
}

std::string OffsetWords(long long seconds, std::string_view minus) {
  const long long magnitude = seconds < 0 ? -seconds : seconds;
  // 9017 s is 150 minutes and 17 s, giving +2 ч 30 мин 17 с; zero minutes or seconds are left out,
  // so 0 gives +0 ч.
  const long long minutes = magnitude / 60;
  std::string text = (seconds < 0 ? std::string(minus) : std::string("+")) + std::to_string(minutes / 60) + " ч";
  if (minutes % 60 != 0) text += " " + std::to_string(minutes % 60) + " мин";
  if (magnitude % 60 != 0) text += " " + std::to_string(magnitude % 60) + " с";
  return text;
}

TypedHours ParseTypedOffset(std::string_view text) {
  // Kept apart from the hours so that -0:30 becomes -0.5; a second sign, as in +-3, stays in the
  // text and is refused.
  double sign = 1.0;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    sign = text.front() == '-' ? -1.0 : 1.0;
    text.remove_prefix(1);
  }
  TypedHours hours = HoursAndMinutes(text, 24, TypedTimeProblem::kBadOffset, TypedTimeProblem::kAmbiguousOffset);
  if (hours.hours) *hours.hours *= sign;
  return hours;
}

}  // namespace radix
