/*
 * Checks the conversion between calendar dates and the program's moment, which counts centuries of
 * 36525 days from Julian Day 2415020, and the functions that rest on it. Tables of known days come
 * first, then a sweep over more than seven thousand years that converts there and back. Two rules
 * run through the expectations: dates up to 14 October 1582 are read as Julian, and the years -1
 * and 0 are one year, which comes back as 0. Further tests cover rounding at midnight, extreme
 * moments, progressed moments, time zone corrections and which dates exist.
 */
#include "sphere/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace radix {
namespace {

// Undoes the scale of a moment, so that expected values can be written as day numbers: moment 1 is
// 36525 + 2415020 = 2451545, noon on 1 January 2000.
double JulianDay(double moment) { return moment * 36525.0 + 2415020.0; }

// Hours are decimal, 18.5 being 18:30. A Julian Day begins at noon, so midnight has a day number
// ending in .5.
struct DateCase {
  int year, month, day;
  double hour;
  double julian_day;
  const char* why;
};

TEST(MomentFromDate, GivesTheJulianDay) {
  // Midnight on 15 June 1990 is 2448057.5, and 18.5 / 24 adds 0.7708333. The skipped days of 1582
  // overlap the new calendar: 10 October, read as Julian, is six days after the 4th and has the
  // same number as 20 October Gregorian.
  const DateCase cases[] = {
      {2000, 1, 1, 12.0, 2451545.0, "T = 1"},
      {1899, 12, 31, 12.0, 2415020.0, "T = 0"},
      {1900, 1, 1, 0.0, 2415020.5, "the day after"},
      {1582, 10, 4, 0.0, 2299159.5, "last Julian day"},
      {1582, 10, 15, 0.0, 2299160.5, "first Gregorian day, the next day"},
      {1582, 10, 14, 23.999, 2299170.5 - 0.001 / 24, "a skipped day late in the day is still Julian"},
      {1582, 10, 10, 0.0, 2299165.5, "a skipped day, read as Julian"},
      {-4713, 1, 1, 12.0, 0.0, "the start of the day count"},
      {1990, 6, 15, 18.5, 2448058.2708333333, "an ordinary date"},
      {1963, 4, 2, 1.5, 2438121.5625, "the start-up natal chart"},
      {1600, 2, 29, 0.0, 2305506.5, "Gregorian leap day of a century divisible by 400"},
      {1700, 3, 1, 0.0, 2342031.5, "after a Gregorian century that is no leap year"},
      {1500, 2, 29, 0.0, 2268991.5, "Julian leap day of a century"},
      {1, 1, 1, 0.0, 1721423.5, "the first day of the era"},
      {-1, 12, 31, 0.0, 1721422.5, "the last day before it"},
      {-44, 3, 15, 12.0, 1705426.0, "the ides of March"},
      // No validation: an hour of 24 or a day past the month's end run on.
      {2000, 1, 1, 36.0, 2451546.0, "hour 36"},
      {2001, 2, 30, 0.0, 2451970.5, "30 February is 2 March"},
  };
  // The tolerance of 1e-6 day is about 0.09 seconds.
  for (const DateCase& c : cases)
    EXPECT_NEAR(JulianDay(MomentFromDate(c.year, c.month, c.day, c.hour)), c.julian_day, 1e-6) << c.why;
}

TEST(MomentFromDate, HitsTheEpochsExactly) {
  // Exact equality can be asked here because the day numbers are exact in a double and 36525 /
  // 36525 is exactly 1.
  EXPECT_EQ(MomentFromDate(2000, 1, 1, 12.0), 1.0);
  EXPECT_EQ(MomentFromDate(1899, 12, 31, 12.0), 0.0);
  EXPECT_NEAR(MomentFromDate(-4713, 1, 1, 12.0), -66.1196440794, 1e-10);
  EXPECT_NEAR(MomentFromDate(1990, 6, 15, 18.5), 0.9045385581, 1e-10);
}

// The day number is added up in its written order: the two whole-day terms,
// the day, the hour's fraction, then 1720994.5. Taken in another order the
// sum rounds differently in one case of eight, a last-bit difference that
// the cross-check computation (written in that order) would see.
TEST(MomentFromDate, AddsTheDayNumberInItsWrittenOrder) {
  // The comparison is for equality, so each expected moment has to be written with enough digits
  // to name one particular double.
  const struct {
    int year, month, day;
    double hour;
    double moment;
  } cases[] = {
      {1990, 6, 15, 18.5, 0.9045385580652564},
      {1829, 11, 15, 10.399165555555555, -0.7012475482939088},
      {1963, 4, 2, 1.5, 0.6324863107460643},
      {-500, 3, 1, 7.3, -23.98801357517682},
      {2024, 2, 29, 23.99, 1.2416290098106302},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MomentFromDate(c.year, c.month, c.day, c.hour), c.moment) << c.year << "-" << c.month << "-" << c.day;
}

TEST(MomentFromDate, TakesYearsMinusOneAndZeroAsTheSameYear) {
  for (int month : {1, 2, 3, 7, 12}) {
    EXPECT_EQ(MomentFromDate(-1, month, 10, 6.0), MomentFromDate(0, month, 10, 6.0)) << month;
    // Year -2 must stay apart from -1; only -1 and 0 fall together. A negative year y thus stands
    // for astronomical year y + 1.
    EXPECT_NE(MomentFromDate(-2, month, 10, 6.0), MomentFromDate(-1, month, 10, 6.0)) << month;
  }
  const CalendarDate back = DateFromMoment(MomentFromDate(-1, 7, 10, 6.0));
  // A date entered with year -1 comes back with year 0, so a caller that compares years after a
  // round trip has to allow for it.
  EXPECT_EQ(back.year, 0);
  EXPECT_EQ(DateFromMoment(MomentFromDate(-2, 7, 10, 6.0)).year, -2);
  // Astronomical year 0 (historical -1) is a Julian leap year, -1 (historical
  // -2) is not.
  const CalendarDate leap_day = DateFromMoment(MomentFromDate(-1, 2, 29, 0.0));
  EXPECT_EQ(leap_day.year, 0);
  EXPECT_EQ(leap_day.month, 2);
  EXPECT_EQ(leap_day.day, 29);
  // A day the month does not have runs on into the next month, so 29 February becomes 1 March.
  const CalendarDate no_leap_day = DateFromMoment(MomentFromDate(-2, 2, 29, 0.0));
  EXPECT_EQ(no_leap_day.year, -2);
  EXPECT_EQ(no_leap_day.month, 3);
  EXPECT_EQ(no_leap_day.day, 1);
}

TEST(DateFromMoment, SplitsTheMoment) {
  // Day 2299165.5 comes back as 20 October, though 10 October 1582 also converts to it: from the
  // 15th on the answer is Gregorian. The day before 1 January of year 1 is 31 December of year 0.
  const struct {
    double julian_day;
    int year, month, day;
    double hour;
  } cases[] = {
      {2451545.0, 2000, 1, 1, 12.0},      {2415020.0, 1899, 12, 31, 12.0},
      {2299159.5, 1582, 10, 4, 0.0},      {2299160.5, 1582, 10, 15, 0.0},
      {2299165.5, 1582, 10, 20, 0.0},     {0.0, -4713, 1, 1, 12.0},
      {-0.5, -4713, 1, 1, 0.0},           {2448058.2708333333, 1990, 6, 15, 18.5},
      {1721423.5, 1, 1, 1, 0.0},          {1721422.5, 0, 12, 31, 0.0},
      {2305506.5, 1600, 2, 29, 0.0},      {2451603.5, 2000, 2, 29, 0.0},
      {2488128.5, 2100, 3, 1, 0.0},       {2817151.5, 3000, 12, 31, 0.0},
  };
  for (const auto& c : cases) {
    // This is the inverse of JulianDay above.
    const CalendarDate date = DateFromMoment((c.julian_day - 2415020.0) / 36525.0);
    EXPECT_EQ(date.year, c.year) << c.julian_day;
    EXPECT_EQ(date.month, c.month) << c.julian_day;
    EXPECT_EQ(date.day, c.day) << c.julian_day;
    EXPECT_NEAR(date.hour, c.hour, 1e-6) << c.julian_day;
  }
}

// Days in a month of a historical year, Julian before the reform year's
// October, Gregorian from 1583 on.
int DaysInMonth(int year, int month, bool gregorian) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month != 2) return kDays[month - 1];
  // There is no historical year 0, so negative years move up by one before the leap rule: -5
  // becomes -4, a leap year.
  const int astronomical = year < 0 ? year + 1 : year;
  // The flag matters for February alone. In the Gregorian calendar 1900 is no leap year but 2000
  // is; in the Julian one 1500 is a leap year too.
  const bool leap = gregorian ? (astronomical % 4 == 0 && (astronomical % 100 != 0 || astronomical % 400 == 0))
                              : (((astronomical % 4) + 4) % 4 == 0);
  return leap ? 29 : 28;
}

// Every day from -4713 January 1 to 3000 December 31 in both calendars:
// consecutive days are one Julian Day apart, and every date comes back.
TEST(Calendar, RoundTripsEveryDayFromMinus4713To3000) {
  // Starts one day before the first date, so that the gap check also holds on the first pass.
  double previous_jd = JulianDay(MomentFromDate(-4713, 1, 1, 0.0)) - 1.0;
  EXPECT_NEAR(previous_jd + 1.0, -0.5, 1e-9);
  long mismatches = 0;
  long count = 0;
  for (int year = -4713; year <= 3000; ++year) {
    if (year == 0) continue;  // the same year as -1
    for (int month = 1; month <= 12; ++month) {
      const bool gregorian = year > 1582 || (year == 1582 && month > 10);
      // October 1582 has 31 as its last day under either flag; the missing days are left out in
      // the loop below.
      const int days = DaysInMonth(year, month, gregorian || (year == 1582 && month == 10));
      for (int day = 1; day <= days; ++day) {
        if (year == 1582 && month == 10 && day > 4 && day < 15) continue;  // skipped by the reform
        // The hour changes with the day count, so the round trip is tried at many times of day and
        // not just at midnight.
        const double hour = (count % 97) * 0.2475;  // 0 .. 23.76 h
        ++count;
        const double moment = MomentFromDate(year, month, day, hour);
        // The gap is measured between midnights, because the changing hour would make the spacing
        // of the moments themselves uneven.
        const double jd_midnight = JulianDay(MomentFromDate(year, month, day, 0.0));
        if (std::fabs(jd_midnight - previous_jd - 1.0) > 1e-7) {
          ADD_FAILURE() << "gap before " << year << "-" << month << "-" << day << ": "
                        << jd_midnight - previous_jd;
          // ADD_FAILURE lets the test go on, so the sixth mismatch ends it; otherwise one broken
          // rule could print millions of lines.
          if (++mismatches > 5) return;
        }
        previous_jd = jd_midnight;
        const CalendarDate back = DateFromMoment(moment);
        // Year -1 is the one year in the sweep that comes back under another number.
        const int expected_year = year == -1 ? 0 : year;
        if (back.year != expected_year || back.month != month || back.day != day ||
            std::fabs(back.hour - hour) > 1e-6) {
          ADD_FAILURE() << year << "-" << month << "-" << day << " " << hour << "h came back as " << back.year
                        << "-" << back.month << "-" << back.day << " " << back.hour << "h";
          if (++mismatches > 5) return;
        }
      }
    }
  }
  // Shows that the sweep really ran: from day -0.5 to day 2817151.5 there are 2,817,153 midnights.
  EXPECT_GT(count, 2'700'000);
}

// Moments added up step by step, as the reports do, land on midnight up to
// rounding error; the day label must not slip to the day before.
TEST(DateFromMoment, BringsASumOfStepsThatMakesMidnightToTheRightDay) {
  // In the second case 693 steps of 24/21 hours make 33 days, from 20 November to 23 December. The
  // steps in 1582 add up to one day and must land on the 15th, not the 5th.
  const struct {
    int year, month, day;
    double step_hours;
    int steps;
    int expect_year, expect_month, expect_day;
  } cases[] = {
      {1991, 11, 20, 1.0, 24, 1991, 11, 21},
      {1991, 11, 20, 24.0 / 21, 21 * 33, 1991, 12, 23},
      {1991, 11, 20, 6.0, 4 * 175, 1992, 5, 13},
      {1999, 12, 31, 1.0 / 60, 24 * 60, 2000, 1, 1},
      {1963, 4, 2, 0.1, 240 * 7, 1963, 4, 9},
      {1582, 10, 4, 0.5, 48, 1582, 10, 15},
      {2950, 2, 28, 1.0 / 3, 72 * 4, 2950, 3, 4},
  };
  for (const auto& c : cases) {
    double moment = MomentFromDate(c.year, c.month, c.day, 0.0);
    const double step = c.step_hours * kOneDay / 24.0;
    // The step is added again and again because each addition rounds; a single product of steps
    // and step would hide the drift under test.
    for (int i = 0; i < c.steps; ++i) moment += step;
    const CalendarDate date = DateFromMoment(moment);
    EXPECT_EQ(date.year, c.expect_year) << c.steps << " steps of " << c.step_hours << "h";
    EXPECT_EQ(date.month, c.expect_month) << c.steps << " steps of " << c.step_hours << "h";
    EXPECT_EQ(date.day, c.expect_day) << c.steps << " steps of " << c.step_hours << "h";
    // The hour must be at the start of the new day; a sum a hair short of midnight would otherwise
    // show nearly 24 on the day before.
    EXPECT_LT(date.hour, 1e-6) << c.steps << " steps of " << c.step_hours << "h";
  }
}

TEST(DateFromMoment, KeepsMillisecondsApart) {
  // One millisecond either side of midnight stays on its own day.
  const double midnight = MomentFromDate(2010, 5, 1, 0.0);
  const double ms = kOneDay / 86400000.0;
  // Two milliseconds are about 5.6e-7 hours. Any pull towards midnight that absorbs rounding error
  // has to be smaller than this, or the time would jump to the next day.
  const CalendarDate before = DateFromMoment(midnight - 2 * ms);
  EXPECT_EQ(before.day, 30);
  EXPECT_EQ(before.month, 4);
  EXPECT_NEAR(before.hour, 24.0 - 2.0 / 3600000.0, 1e-8);
  const CalendarDate after = DateFromMoment(midnight + 2 * ms);
  EXPECT_EQ(after.day, 1);
  EXPECT_NEAR(after.hour, 2.0 / 3600000.0, 1e-8);
}

TEST(DateFromMoment, GivesAFiniteDateForAnyInput) {
  // No date is right for these inputs, so the test asks just for a finite hour.
  for (double moment : {1e300, -1e300, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    const CalendarDate date = DateFromMoment(moment);
    EXPECT_TRUE(std::isfinite(date.hour)) << moment;
  }
}

// Before Julian Day 0 (-4713 January 1, 12h) the day number is negative;
// the date still comes back whole, in the Julian calendar, and consecutive
// days stay one day apart.
TEST(Calendar, RoundTripsDatesBeforeJulianDayZero) {
  // Year -4717 is astronomical -4716, which 4 divides, so its 29 February must come back
  // unchanged.
  const struct {
    int year, month, day;
    double hour;
  } cases[] = {
      {-4713, 1, 1, 0.0},  {-4714, 12, 31, 23.5}, {-4714, 12, 31, 0.0}, {-4714, 3, 1, 6.0}, {-4717, 2, 29, 12.0},
      {-5000, 7, 15, 18.25}, {-10000, 1, 1, 0.0},  {-99999, 12, 31, 12.0},
  };
  for (const auto& c : cases) {
    const CalendarDate back = DateFromMoment(MomentFromDate(c.year, c.month, c.day, c.hour));
    EXPECT_EQ(back.year, c.year) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(back.month, c.month) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(back.day, c.day) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_NEAR(back.hour, c.hour, 1e-6) << c.year << "-" << c.month << "-" << c.day;
  }
  EXPECT_NEAR(JulianDay(MomentFromDate(-4713, 1, 1, 0.0)) - JulianDay(MomentFromDate(-4714, 12, 31, 0.0)), 1.0,
              1e-9);
  // Every moment down to the clamp gives a date the tables can show.
  for (double moment = -1e6; moment < -60.0; moment = moment * 0.71 + 3.0) {
    const CalendarDate date = DateFromMoment(moment);
    EXPECT_GE(date.month, 1) << moment;
    EXPECT_LE(date.month, 12) << moment;
    EXPECT_GE(date.day, 1) << moment;
    EXPECT_LE(date.day, 31) << moment;
    EXPECT_GE(date.hour, 0.0) << moment;
    EXPECT_LT(date.hour, 24.0) << moment;
  }
}

TEST(ProgressedMoment, TakesOneDayForOneYear) {
  // The time since birth is stretched 365.256 times: 30 days after birth become 10957.68 days,
  // about 30 years. A moment before birth is stretched backwards in the same way.
  const double birth = MomentFromDate(1963, 4, 2, 1.5);
  EXPECT_EQ(ProgressedMoment(birth, birth), birth);
  EXPECT_NEAR(ProgressedMoment(birth, birth + kOneDay), birth + 365.256 * kOneDay, 1e-13);
  EXPECT_NEAR(ProgressedMoment(birth, birth + 30 * kOneDay) - birth, 30 * 365.256 / 36525.0, 1e-13);
  EXPECT_NEAR(ProgressedMoment(birth, birth - kOneDay), birth - 365.256 * kOneDay, 1e-13);
}

TEST(GreenwichTime, ShiftsByTheCorrection) {
  // The correction is subtracted from local time: 1:30 on 1 January less 3 hours is 22:30 on 31
  // December of the year before. From 15 October 1582, 1h, the same 3 hours lead to 4 October,
  // across the skipped days.
  const struct {
    CalendarDate local;
    double correction;
    CalendarDate greenwich;
  } cases[] = {
      {{1990, 1, 1, 1.5}, 3, {1989, 12, 31, 22.5}},
      {{1990, 1, 1, 12.0}, 3, {1990, 1, 1, 9.0}},
      {{1990, 1, 1, 12.0}, 4, {1990, 1, 1, 8.0}},
      {{1990, 12, 31, 23.0}, -2, {1991, 1, 1, 1.0}},
      {{2000, 3, 1, 0.0}, 24, {2000, 2, 29, 0.0}},
      {{1582, 10, 15, 1.0}, 3, {1582, 10, 4, 22.0}},
      {{1985, 3, 15, 1.0}, 5.5, {1985, 3, 14, 19.5}},
      {{1990, 1, 15, 22.0}, -3.5, {1990, 1, 16, 1.5}},
  };
  for (const auto& c : cases) {
    const CalendarDate g = LocalToGreenwich(c.local, c.correction);
    EXPECT_EQ(g.year, c.greenwich.year);
    EXPECT_EQ(g.month, c.greenwich.month);
    EXPECT_EQ(g.day, c.greenwich.day);
    EXPECT_NEAR(g.hour, c.greenwich.hour, 1e-6);
    // The way back starts from the computed Greenwich date, not the one in the table, so it tests
    // the pair of functions together.
    const CalendarDate l = GreenwichToLocal(g, c.correction);
    EXPECT_EQ(l.year, c.local.year);
    EXPECT_EQ(l.month, c.local.month);
    EXPECT_EQ(l.day, c.local.day);
    EXPECT_NEAR(l.hour, c.local.hour, 1e-6);
  }
}

// A day exists exactly when the calendar gives it back as itself; the ten
// days the reform skipped are read as Julian days and exist.
TEST(DateExists, IsTheDayTheCalendarGivesBack) {
  long refused = 0;
  for (int year = -4713; year <= 3000; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        const CalendarDate back = DateFromMoment(MomentFromDate(year, month, day, 0.0));
        // These days come back as 15 to 24 October, so the comparison below calls them different;
        // this term makes them count as existing.
        const bool reform_gap = year == 1582 && month == 10 && day > 4 && day < 15;
        // Year 0 is not skipped in this sweep: both -1 and 0 are expected back as 0.
        const int expected_year = year == -1 ? 0 : year;
        const bool same = back.year == expected_year && back.month == month && back.day == day;
        if (DateExists(year, month, day) != (same || reform_gap)) {
          ADD_FAILURE() << year << "-" << month << "-" << day;
          return;
        }
        refused += DateExists(year, month, day) ? 0 : 1;
      }
    }
  }
  EXPECT_GT(refused, 0);
}

TEST(DateExists, RefusesTheDaysNoMonthHas) {
  // Day 0 and months 0 and 13 are tried here because the sweep above stays within days 1 to 31 and
  // months 1 to 12. Year -5 is astronomical -4 and has a 29 February; -2 is astronomical -1 and
  // has none.
  const struct {
    int year, month, day;
    bool exists;
  } cases[] = {
      {1990, 2, 30, false}, {1990, 4, 31, false}, {1990, 2, 29, false}, {2000, 2, 29, true},
      {1900, 2, 29, false}, {1500, 2, 29, true},  // Julian: every fourth year
      {1582, 10, 10, true},                       // read as a Julian day
      {-1, 2, 29, true},    {0, 2, 29, true},     {-5, 2, 29, true},  {-2, 2, 29, false},
      {1990, 1, 0, false},  {1990, 13, 1, false}, {1990, 0, 1, false}, {1990, 12, 31, true},
  };
  for (const auto& c : cases) EXPECT_EQ(DateExists(c.year, c.month, c.day), c.exists) << c.year << "-" << c.month << "-" << c.day;
}

}  // namespace
}  // namespace radix
