/*
 * Runs tables of typed texts through two readers, one for a date with an optional time and one for
 * an offset in hours. Each result carries a problem code and an optional value, and the value is
 * there only when the code is kNone. Minutes may follow a point or a colon but need two digits; a
 * text that could mean two things is refused, not guessed.
 */
#include "chart/typed_time.h"

#include <gtest/gtest.h>

namespace radix {
namespace {

using P = TypedTimeProblem;

// The text goes day, month, year, but CalendarDate is filled year, month, day, hour. Refused rows
// leave expected empty, and it is not compared for them.
struct DateTimeCase {
  const char* text;
  CalendarDate expected;  // when problem is kNone
  P problem;
  const char* why;
};

TEST(ParseTypedDateTime, ReadsTheTimeAsTheEntryFormDoes) {
  // The digits after the hour decide the reading: two are minutes, four are minutes and seconds,
  // so 18.3015 is 18 + 30/60 + 15/3600. One, three or none after the separator is ambiguous. Sixty
  // is refused and not carried over, and so is hour 24, which the record line accepts. A year too
  // large for an integer is out of range, not malformed.
  const DateTimeCase cases[] = {
      {"14.8.1947.18.30", {1947, 8, 14, 18.5}, P::kNone, "a point before the minutes, as the form is typed"},
      {"14.8.1947.18:30", {1947, 8, 14, 18.5}, P::kNone, "a colon before the minutes"},
      {"14.8.1947.18:3000", {1947, 8, 14, 18.5}, P::kNone, "the record line's H:MMSS"},
      {"14.8.1947.18.3015", {1947, 8, 14, 18.5 + 15.0 / 3600}, P::kNone, "the form's H.MMSS"},
      {"14.8.1947.18:30:15", {1947, 8, 14, 18.5 + 15.0 / 3600}, P::kNone, "H:MM:SS"},
      {"14.8.1947.18", {1947, 8, 14, 18.0}, P::kNone, "whole hours"},
      {"14.8.1947.0:0000", {1947, 8, 14, 0.0}, P::kNone, "midnight"},
      {"14.8.1947", {1947, 8, 14, 12.0}, P::kNone, "no time: the caller's hour"},
      {"1.1.-500.6:00", {-500, 1, 1, 6.0}, P::kNone, "a year before our era"},
      {"29.2.2000.1:00", {2000, 2, 29, 1.0}, P::kNone, "a leap day"},
      {"14.8.1947.18.5", {}, P::kAmbiguousTime, "18.5: half past or fifty past? refused"},
      {"14.8.1947.18.305", {}, P::kAmbiguousTime, "three digits of minutes"},
      {"14.8.1947.18:", {}, P::kAmbiguousTime, "a colon and nothing"},
      {"14.8.1947.18.60", {}, P::kBadTime, "sixty minutes"},
      {"14.8.1947.18.3060", {}, P::kBadTime, "sixty seconds"},
      {"14.8.1947.24:00", {}, P::kBadTime, "hour 24"},
      {"14.8.1947.-1:00", {}, P::kBadTime, "a negative hour"},
      {"14.8.1947.18:3x", {}, P::kBadTime, "a letter among the minutes"},
      {"14.8.1947.18.30.00", {}, P::kBadTime, "one point too many"},
      {"29.2.2001.12:00", {}, P::kNoSuchDay, "no 29 February in a common year"},
      {"31.4.1990", {}, P::kNoSuchDay, "April has 30 days"},
      {"14.8", {}, P::kNotADate, "no year"},
      {"14.8.", {}, P::kNotADate, "an empty year"},
      {"a.8.1947", {}, P::kNotADate, "a letter for the day"},
      {"", {}, P::kNotADate, "nothing"},
      {"1.1.1000000000", {}, P::kOutOfRange, "a year beyond every moment"},
      {"1.1.99999999999", {}, P::kOutOfRange, "and one beyond every whole number of the calendar"},
      {"1.1.-9999", {}, P::kOutOfRange, "before -4713 January 1, where the day count starts"},
      {"31.12.-4714.23:59", {}, P::kOutOfRange, "a minute before it"},
      {"1.1.-4713.0:00", {-4713, 1, 1, 0.0}, P::kNone, "the first moment every command takes"},
      {"1.1.1000000", {1000000, 1, 1, 12.0}, P::kNone, "the year 1000000, within the moments"},
  };
  for (const DateTimeCase& c : cases) {
    // 12.0 is the hour used when the text has no time, as in the row "14.8.1947".
    const TypedDateTime got = ParseTypedDateTime(c.text, 12.0);
    EXPECT_EQ(got.problem, c.problem) << c.text << ": " << c.why;
    if (c.problem != P::kNone) {
      EXPECT_FALSE(got.date.has_value()) << c.text;
      continue;
    }
    // Stops the whole test on failure, since the lines below read through the optional.
    ASSERT_TRUE(got.date.has_value()) << c.text;
    EXPECT_EQ(got.date->year, c.expected.year) << c.text;
    EXPECT_EQ(got.date->month, c.expected.month) << c.text;
    EXPECT_EQ(got.date->day, c.expected.day) << c.text;
    EXPECT_NEAR(got.date->hour, c.expected.hour, 1e-12) << c.text << ": " << c.why;
  }
}

// Refused rows carry 0.0 only as a filler; it is not compared.
struct OffsetCase {
  const char* text;
  double hours;
  P problem;
  const char* why;
};

TEST(ParseTypedOffset, ReadsHoursAndMinutesAsTheFormDoes) {
  // Minutes take the sign of the hours: -3.30 is -(3 + 30/60) = -3.5. The part after the point is
  // minutes and not a decimal fraction, so 5.45 is 5.75 h while 5.75 is refused as 75 minutes. The
  // limit of 24 applies to the whole offset: 24 passes and 24:30 does not.
  const OffsetCase cases[] = {
      {"3", 3.0, P::kNone, "whole hours"},
      {"+3", 3.0, P::kNone, "a plus sign"},
      {"-3", -3.0, P::kNone, "west of Greenwich"},
      {"5.30", 5.5, P::kNone, "India as the form reads it"},
      {"5:30", 5.5, P::kNone, "India with a colon"},
      {"5.45", 5.75, P::kNone, "Nepal"},
      {"-3.30", -3.5, P::kNone, "Newfoundland"},
      {"24", 24.0, P::kNone, "the largest"},
      {"5.5", 0.0, P::kAmbiguousOffset, "5.5: five and a half or 5 h 50 min? refused"},
      {"5.300", 0.0, P::kAmbiguousOffset, "three digits"},
      {"25", 0.0, P::kBadOffset, "past a day"},
      {"24:30", 0.0, P::kBadOffset, "past a day with minutes"},
      {"5.75", 0.0, P::kBadOffset, "75 minutes"},
      {"", 0.0, P::kBadOffset, "nothing"},
      {"-", 0.0, P::kBadOffset, "a sign alone"},
      {"five", 0.0, P::kBadOffset, "a word"},
  };
  for (const OffsetCase& c : cases) {
    const TypedHours got = ParseTypedOffset(c.text);
    EXPECT_EQ(got.problem, c.problem) << c.text << ": " << c.why;
    if (c.problem == P::kNone) {
      ASSERT_TRUE(got.hours.has_value()) << c.text;
      EXPECT_NEAR(*got.hours, c.hours, 1e-12) << c.text;
    } else {
      EXPECT_FALSE(got.hours.has_value()) << c.text;
    }
  }
}

}  // namespace
}  // namespace radix
