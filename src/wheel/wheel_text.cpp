/*
 * Composes the Russian strings of the wheel from plain numbers, without any shared state. Angles
 * and times are first rounded to whole minutes or seconds and only then split into parts, so a
 * carry reaches the larger unit. Both a lone date and time and the header's moment line pass
 * through DateAndSeconds, which turns a count of seconds from midnight into a calendar day and a
 * clock time.
 */
#include "wheel/wheel_text.h"

#include <cmath>
#include <cstdio>

#include "chart/typed_time.h"
#include "sphere/calendar.h"
#include "wheel/object_glyphs.h"

namespace radix::wheel {

namespace {

std::string TwoDigits(int n) {
  std::string s = std::to_string(n);
  return n < 10 ? "0" + s : s;
}

// Degrees and minutes of a place's absolute latitude or longitude, to the
// nearest minute.
std::string AngleText(double degrees) {
  // Rounding comes before the split: 29.9999 gives 1800 minutes and so 30°00', never 29°60'. The
  // sign is dropped here; PlaceText says it in words.
  const long long minutes = std::llround(std::fabs(degrees) * 60);
  return std::to_string(minutes / 60) + "°" + TwoDigits(static_cast<int>(minutes % 60)) + "'";
}

std::string ClockText(double hour) {
  long long seconds = std::llround(hour * 3600);
  if (seconds < 0) seconds = 0;
  const int h = static_cast<int>(seconds / 3600), m = static_cast<int>(seconds / 60 % 60),
            s = static_cast<int>(seconds % 60);
  std::string text = std::to_string(h) + ":" + TwoDigits(m);
  if (s != 0) text += ":" + TwoDigits(s);
  return text;
}

// "+3 ч", "+5 ч 30 мин", "−3 ч 30 мин".
std::string OffsetText(long long seconds) { return OffsetWords(seconds, "−"); }

}  // namespace

std::string DegreeText(int degree) { return std::to_string(degree) + "°"; }
std::string MinuteText(int minute) { return TwoDigits(minute) + "'"; }

std::string PositionText(double longitude) {
  const ZodiacPlace p = ZodiacPlaceOf(longitude);
  return DegreeText(p.degree) + std::string(SignGlyph(p.sign)) + MinuteText(p.minute);
}

namespace {

// The date `shift` days on from the one given.
CalendarDate DaysOn(int year, int month, int day, long long shift) {
  // Starting from noon leaves twelve hours on either side, so a small rounding error in the
  // conversion cannot tip the result into a neighbouring day.
  if (shift == 0) return {year, month, day, 0};
  CalendarDate d = GreenwichToLocal({year, month, day, 12.0}, static_cast<int>(shift * 24));
  d.hour = 0;
  return d;
}

// A date and a time given in whole seconds from its midnight (any number).
std::string DateAndSeconds(int year, int month, int day, long long seconds) {
  // Division rounds towards zero, so negative counts are floored by hand: -5400 gives day -1, and
  // the remainder is 81000, or 22:30 of the day before.
  const long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  const CalendarDate d = DaysOn(year, month, day, days);
  const long long s = seconds - days * 86400;
  return std::to_string(d.day) + "." + TwoDigits(d.month) + "." + std::to_string(d.year) + ", " +
         ClockText(static_cast<double>(s) / 3600);
}

}  // namespace

std::string DateTimeText(int year, int month, int day, double hour) {
  // An hour of 23.9999 rounds to 86400 seconds and prints as 0:00 of the next day.
  return DateAndSeconds(year, month, day, std::llround(hour * 3600));
}

std::string PlaceText(double latitude, double longitude) {
  return AngleText(latitude) + (latitude < 0 ? " ю. ш., " : " с. ш., ") + AngleText(longitude) +
         (longitude < 0 ? " з. д." : " в. д.");
}

std::string MomentLine(std::string_view what, const ChartRecord& chart, const std::optional<WheelClock>& clock,
                       double correction) {
  const long long seconds = std::llround(chart.time_of_day * 3600);
  // The clock's offset wins over the correction; a correction that is not finite counts as 0,
  // since llround has no defined result for it.
  const long long offset = clock                       ? clock->offset_seconds
                           : std::isfinite(correction) ? std::llround(correction * 3600)
                                                       : 0;
  std::string local = DateAndSeconds(chart.year, chart.month, chart.day, seconds + offset);
  const std::string greenwich = DateAndSeconds(chart.year, chart.month, chart.day, seconds);
  // The local date only when it is another day.
  const std::size_t comma = local.find(", ");
  // The text before the comma is the whole date; when both dates match, the date and the two
  // separator characters are cut off.
  if (local.compare(0, comma, greenwich, 0, greenwich.find(", ")) == 0) local = local.substr(comma + 2);
  const bool mean_time = clock && clock->local_mean_time;
  return std::string(what) + ": " + greenwich + " по Гринвичу; местное время " + local +
         (mean_time ? " по местному среднему времени" : "") + " (Гринвич " + OffsetText(offset) + ")";
}

std::string PlaceLine(std::string_view label, const ChartRecord& chart, const std::optional<WheelClock>& clock) {
  // Each optional part carries its own separator, so an absent one leaves no stray punctuation.
  const std::string name = clock && !clock->place.empty() ? clock->place + ", " : "";
  const std::string zone = clock && !clock->zone.empty() ? "; пояс " + clock->zone : "";
  return std::string(label) + ": " + name + PlaceText(chart.geo_latitude, chart.geo_longitude) + zone;
}

}  // namespace radix::wheel
