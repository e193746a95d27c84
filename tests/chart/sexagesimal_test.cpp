/*
 * Checks the conversions between decimal degrees or hours and the packed form, in which the first
 * two decimals are minutes and the next two are seconds, and the texts made from hours and
 * moments. The packed tests use tables of exceptional values in each direction, then a sweep that
 * compares both directions with values built by hand. The moment tests turn a calendar date and
 * hour into one moment and format that. Two rules run through the cases: an exact half goes to the
 * even neighbour, and a rounding that reaches 60 carries into the next larger unit.
 */
#include "chart/sexagesimal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sphere/calendar.h"

namespace radix {
namespace {

// One value in both forms: 12 degrees 30 minutes 15 seconds is about 12.504167 in decimal and
// 12.3015 packed. ToPacked is checked from left to right and FromPacked from right to left, so the
// rows of the latter may hold packed input that ToPacked would not write, such as 12.3075.
struct PackCase {
  double decimal;
  double packed;
  const char* why;
};

TEST(ToPacked, WritesDegreesMinutesAndSeconds) {
  const PackCase cases[] = {
      {0.0, 0.0, "zero"},
      {1.5, 1.3, "half an hour"},
      {-0.5, -0.3, "the sign belongs to the whole value"},
      {12.0 + 30.0 / 60 + 15.0 / 3600, 12.3015, "12 30 15"},
      {14.0 + 5.0 / 60 + 20.0 / 3600, 14.0520, "14 05 20"},
      {-33.5, -33.3, "southern latitude"},
      {-(70.0 + 40.0 / 60), -70.4, "western longitude"},
      {55.0, 55.0, "whole degrees"},
      {359.0 + 59.0 / 60 + 59.0 / 3600, 359.5959, "last second of the circle"},
      // Exact halves of a second go to the even neighbour.
      {0.03125, 0.0152, "1m52.5s: down to the even 52"},
      {0.15625, 0.0922, "9m22.5s: down to the even 22"},
      {3.0 / 32, 0.0538, "5m37.5s: up to the even 38"},
      // Rounding that reaches 60 seconds or 60 minutes carries.
      {11.99999999, 12.0, "59m59.99996s carries into the next degree"},
      {-11.99999999, -12.0, "and so does its negative"},
      {0.9999999, 1.0, "just below one hour"},
      {1.0 + 29.0 / 60 + 59.7 / 3600, 1.30, "29m59.7s is 30m0s"},
  };
  // One packed second is 0.0001, so the tolerance of 1e-9 forgives floating-point noise but not a
  // result that is a second off.
  for (const PackCase& c : cases) EXPECT_NEAR(ToPacked(c.decimal), c.packed, 1e-9) << c.why;
}

// Surplus seconds are not kept: 12.3075 reads as 12 degrees 31 minutes, and the 15 seconds beyond
// the minute are dropped. Surplus minutes do count in full: 1.75 is 1 + 75/60 = 2.25.
TEST(FromPacked, ReadsDegreesMinutesAndSeconds) {
  const PackCase cases[] = {
      {0.0, 0.0, "zero"},
      {1.5, 1.3, "half an hour"},
      {-0.5, -0.3, "the sign belongs to the whole value"},
      {12.0 + 30.0 / 60 + 15.0 / 3600, 12.3015, "12 30 15"},
      {-(33.0 + 30.0 / 60), -33.3, "southern latitude"},
      {12.0 + 31.0 / 60, 12.3075, "75 seconds count as one more minute and no seconds"},
      {1.0 + 1.0 / 60, 1.0060, "60 seconds likewise"},
      {2.25, 1.75, "75 minutes are taken as written"},
      {2.0, 1.5960, "59 minutes and 60 seconds"},
      // Exact halves of a second go to the even neighbour.
      {0.0, 0.00005, "0.5s: down to 0"},
      {2.0 / 3600, 0.00025, "2.5s: down to 2"},
      {4.0 / 3600, 0.00045, "4.5s: up to 4"},
  };
  for (const PackCase& c : cases) EXPECT_NEAR(FromPacked(c.packed), c.decimal, 1e-9) << c.why;
}

TEST(Packed, RoundTripsWholeSeconds) {
  // Steps of 7 from -180 go from -5 to 2 and never land on 0. Values between -1 and 1 are left to
  // the tables above.
  for (int degrees = -180; degrees <= 180; degrees += 7) {
    for (int minutes = 0; minutes < 60; minutes += 1) {
      for (int seconds = 0; seconds < 60; seconds += 3) {
        // The sign is applied after the parts are summed: -33 with 30 minutes must give -33.5,
        // whereas adding the minutes to the signed degrees would give -32.5.
        const double sign = degrees < 0 ? -1.0 : 1.0;
        const double decimal = sign * (std::abs(degrees) + minutes / 60.0 + seconds / 3600.0);
        const double packed = sign * (std::abs(degrees) + minutes / 100.0 + seconds / 10000.0);
        // ASSERT ends the test at the first mismatch, so a broken conversion does not print
        // thousands of failures.
        ASSERT_NEAR(ToPacked(decimal), packed, 1e-9) << degrees << " " << minutes << " " << seconds;
        ASSERT_NEAR(FromPacked(packed), decimal, 1e-9) << degrees << " " << minutes << " " << seconds;
      }
    }
  }
}

TEST(RoundHalfEven, TakesTheEvenNeighbourOfAHalf) {
  const struct {
    double x, rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {59.5, 60}};
  // Exact comparison is fine because the results are whole numbers, and a result of -0.0 for -0.5
  // still equals 0.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
}

// The three texts of one moment may name different days. FormatDate does not round up, so 23:59:36
// on 30 April keeps its date, while the text to the minute already shows 1 May 00:00.
struct TextCase {
  int year, month, day;
  double hour;
  const char* date;
  const char* date_time;
  const char* date_time_hms;
};

TEST(FormatHoursMinutes, WholeHoursAsTheyAreElseHoursAndMinutesPacked) {
  const struct {
    double hours;
    const char* text;
  } cases[] = {
      {3.0, "3"},         {-24.0, "-24"},     {0.0, "0"},          {5.5, "5.30"},         {5.75, "5.45"},
      {-3.5, "-3.30"},    {-0.5, "-0.30"},    {0.25, "0.15"},      {2.5047222, "2.30"},  // 2:30:17
      {5.0 + 53.0 / 60 + 28.0 / 3600, "5.53"}, {2.9999, "3"},
  };
  // The comparison is on text, so the trailing zero matters: 5.5 hours must give "5.30", not
  // "5.3".
  for (const auto& c : cases) EXPECT_EQ(FormatHoursMinutes(c.hours), c.text) << c.hours;
  // RoundToMinute stays in decimal hours: 2.5047222 h is 150.28 minutes, which rounds to 150 and
  // gives 2.5, not the packed 2.30.
  EXPECT_DOUBLE_EQ(RoundToMinute(2.5047222), 2.5);
  EXPECT_DOUBLE_EQ(RoundToMinute(-3.5), -3.5);
}

TEST(MomentTexts, ShowTheGreenwichDateAndTime) {
  const TextCase cases[] = {
      {1963, 4, 2, 1.5, "02.04.1963", "02.04.1963 01:30", "2.4.1963 1h30m0s"},
      {1991, 11, 20, 0.0, "20.11.1991", "20.11.1991 00:00", "20.11.1991 0h0m0s"},
      {1950, 7, 9, 14.0 + 5.0 / 60 + 20.0 / 3600, "09.07.1950", "09.07.1950 14:05", "9.7.1950 14h5m20s"},
      {2000, 12, 31, 23.5, "31.12.2000", "31.12.2000 23:30", "31.12.2000 23h30m0s"},
      {-500, 3, 1, 6.0, "01.03.-500", "01.03.-500 06:00", "1.3.-500 6h0m0s"},
      {1582, 10, 4, 12.0, "04.10.1582", "04.10.1582 12:00", "4.10.1582 12h0m0s"},
      // Half minutes go to the even neighbour (these hours are exact in the
      // day fraction, so the half survives the trip through the moment).
      {1963, 4, 2, 0.375, "02.04.1963", "02.04.1963 00:22", "2.4.1963 0h22m30s"},
      {1963, 4, 2, 1.125, "02.04.1963", "02.04.1963 01:08", "2.4.1963 1h7m30s"},
      {1963, 4, 2, 1.875, "02.04.1963", "02.04.1963 01:52", "2.4.1963 1h52m30s"},
      {1963, 4, 2, 2.625, "02.04.1963", "02.04.1963 02:38", "2.4.1963 2h37m30s"},
      // Rounding that reaches 60 carries into the hour, and past 24 hours into
      // the next day, month, year, or across the calendar reform.
      {1963, 4, 2, 1.0 + 29.0 / 60 + 59.7 / 3600, "02.04.1963", "02.04.1963 01:30", "2.4.1963 1h30m0s"},
      {1963, 4, 2, 1.0 + 59.7 / 60, "02.04.1963", "02.04.1963 02:00", "2.4.1963 1h59m42s"},
      {1963, 4, 2, 1.0 + 59.0 / 60 + 59.8 / 3600, "02.04.1963", "02.04.1963 02:00", "2.4.1963 2h0m0s"},
      {1963, 4, 30, 23.0 + 59.6 / 60, "30.04.1963", "01.05.1963 00:00", "30.4.1963 23h59m36s"},
      {1999, 12, 31, 23.0 + 59.0 / 60 + 59.7 / 3600, "31.12.1999", "01.01.2000 00:00", "1.1.2000 0h0m0s"},
      {1582, 10, 4, 23.0 + 59.0 / 60 + 59.6 / 3600, "04.10.1582", "15.10.1582 00:00", "15.10.1582 0h0m0s"},
  };
  for (const TextCase& c : cases) {
    // Rounding has to come before the moment is split into date and time; otherwise 31.12.1999
    // 23:59:59.7 would show 00:00 beside the old date.
    const double moment = MomentFromDate(c.year, c.month, c.day, c.hour);
    EXPECT_EQ(FormatDate(moment), c.date) << c.date_time_hms;
    EXPECT_EQ(FormatDateTime(moment), c.date_time) << c.date_time_hms;
    EXPECT_EQ(FormatDateTimeHMS(moment), c.date_time_hms) << c.date_time;
  }
}

TEST(MomentTexts, NeverShowSixtyMinutesOrSeconds) {
  // Every second boundary of one day, nudged a little below, must render
  // without a 60 in any place.
  const double midnight = MomentFromDate(2001, 3, 4, 0.0);
  // 7 shares no factor with 60, so the sweep meets each second of the minute, including the full
  // minutes where 59.7 seconds must carry. The first pass lies 0.3 s before midnight, on the
  // previous day.
  for (int second = 0; second <= 86400; second += 7) {
    // Seconds become hours, then a fraction of a day, and kOneDay scales that to the unit of the
    // moment.
    const double moment = midnight + (second - 0.3) / 3600.0 * kOneDay / 24.0;
    const std::string hms = FormatDateTimeHMS(moment);
    const std::string hm = FormatDateTime(moment);
    ASSERT_EQ(hms.find("60s"), std::string::npos) << hms;
    ASSERT_EQ(hms.find("60m"), std::string::npos) << hms;
    ASSERT_EQ(hms.find("24h"), std::string::npos) << hms;
    ASSERT_EQ(hm.find(":60"), std::string::npos) << hm;
    ASSERT_EQ(hm.find(" 24:"), std::string::npos) << hm;
  }
}

}  // namespace
}  // namespace radix
