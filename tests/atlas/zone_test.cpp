/*
 * Checks which offset from Greenwich a zone gives for past and present times, mostly against
 * tables of known answers. A zone is loaded by name and then asked about a local civil time, which
 * may fit one period, none or two, or about a Greenwich instant, which has just one. A longitude
 * passed along counts while the zone keeps local mean time: the place's own meridian then replaces
 * the zone's reference city. The last tests cover refused zone names and the arithmetic from
 * longitude to seconds.
 */
#include "atlas/zone.h"

#include <gtest/gtest.h>

namespace radix {
namespace {

constexpr int kHour = 3600;
constexpr int kMinute = 60;

// A local time that happened exactly once, with the period expected for it. The text in why goes
// into the failure trace, so it has to tell one row from the next.
struct UniqueCase {
  const char* why;
  const char* zone;
  CivilTime local;
  // Degrees, east positive; empty when the place is unknown. Under standard time it changes
  // nothing: the Delhi row expects 19800 s, although 77.23 degrees alone would give 18535.
  std::optional<double> longitude;
  // Local time minus Greenwich, so negative to the west: -71.0589 degrees at 240 s each is -17054.
  // The early Manila row takes off a whole day as well: 30240 - 86400 = -56160.
  int offset_seconds;
  const char* abbreviation;
  bool summer;
  // True when the offset follows the place or the reference city, not for every mean time: the MMT
  // row of 1880 has a named standard time and expects false.
  bool local_mean_time;
};

// Offsets as the tz database has them (the same as Python's zoneinfo on
// the same tzdata).
const UniqueCase kUniqueCases[] = {
    {"Moscow before the decree: Eastern European time", "Europe/Moscow", {1930, 1, 1, 12}, {}, 2 * kHour, "EET", false, false},
    {"decree time from 21 June 1930: an hour ahead all year", "Europe/Moscow", {1930, 7, 1, 12}, {}, 3 * kHour, "MSK", false, false},
    {"decree time in winter 1985", "Europe/Moscow", {1985, 1, 1, 12}, {}, 3 * kHour, "MSK", false, false},
    {"summer time on top of decree time", "Europe/Moscow", {1985, 7, 1, 12}, {}, 4 * kHour, "MSD", true, false},
    {"1 January 1990", "Europe/Moscow", {1990, 1, 1, 12}, {}, 3 * kHour, "MSK", false, false},
    {"1 July 1990", "Europe/Moscow", {1990, 7, 1, 12}, {}, 4 * kHour, "MSD", true, false},
    {"decree time abolished in March 1991: summer time of +2", "Europe/Moscow", {1991, 7, 1, 12}, {}, 3 * kHour, "EEST", true, false},
    {"winter 1991: +2", "Europe/Moscow", {1991, 12, 1, 12}, {}, 2 * kHour, "EET", false, false},
    {"decree time back from 19 January 1992", "Europe/Moscow", {1992, 2, 1, 12}, {}, 3 * kHour, "MSK", false, false},
    {"2011 to 2014: +4 all year, not called summer time", "Europe/Moscow", {2012, 1, 15, 12}, {}, 4 * kHour, "MSK", false, false},
    {"still +4 in July 2014", "Europe/Moscow", {2014, 7, 1, 12}, {}, 4 * kHour, "MSK", false, false},
    {"+3 from 26 October 2014", "Europe/Moscow", {2014, 12, 1, 12}, {}, 3 * kHour, "MSK", false, false},
    {"a Delhi birth", "Asia/Kolkata", {1985, 3, 15, 10, 30}, 77.23, 5 * kHour + 30 * kMinute, "IST", false, false},
    {"Indian war time 1942-1945", "Asia/Kolkata", {1944, 3, 15, 10, 30}, {}, 6 * kHour + 30 * kMinute, "+0630", true, false},
    {"Kathmandu", "Asia/Kathmandu", {1990, 3, 15, 10, 30}, {}, 5 * kHour + 45 * kMinute, "+0545", false, false},
    {"Newfoundland", "America/St_Johns", {1990, 1, 15, 10, 30}, {}, -(3 * kHour + 30 * kMinute), "NST", false, false},
    {"an 1880 birth in Perm: the place's own mean time, 56.2502 E", "Asia/Yekaterinburg", {1880, 5, 1, 12}, 56.2502, 13500, "LMT", false, true},
    {"the same without a place: the zone's reference city", "Asia/Yekaterinburg", {1880, 5, 1, 12}, {}, 4 * kHour + 2 * kMinute + 33, "LMT", false, true},
    {"west of Greenwich, long before any zone", "America/New_York", {1700, 2, 1, 6}, -71.0589, -17054, "LMT", false, true},
    {"Manila kept American dates until 1844: a place at 126 E was behind Greenwich", "Asia/Manila", {1830, 5, 1, 12}, 126.0, 30240 - 86400, "LMT", false, true},
    {"and ahead of it from 1845", "Asia/Manila", {1850, 5, 1, 12}, 126.0, 30240, "LMT", false, true},
    {"Lagos went back to mean time from 1908 to 1914", "Africa/Lagos", {1913, 6, 27, 12}, 3.7563, 902, "LMT", false, true},
    {"Moscow's own mean time took a name in 1880; a standard time, not the place's", "Europe/Moscow", {1880, 1, 1, 0, 10}, 37.6156, 2 * kHour + 30 * kMinute + 17, "MMT", false, false},
};

TEST(OffsetAtLocalTime, GivesTheOffsetInForceWithSummerTimeAndLocalMeanTime) {
  for (const UniqueCase& c : kUniqueCases) {
    SCOPED_TRACE(c.why);
    const std::optional<Zone> zone = LoadZone(c.zone);
    // The zone is dereferenced below, so a name that does not load has to end the test here.
    ASSERT_TRUE(zone.has_value());
    const LocalTimeOffset found = OffsetAtLocalTime(*zone, c.local, c.longitude);
    // The single period is compared only for a unique time; the other kinds answer through earlier
    // and later, as the next table checks.
    ASSERT_EQ(found.kind, LocalTimeKind::kUnique);
    EXPECT_EQ(found.period.offset_seconds, c.offset_seconds);
    EXPECT_EQ(found.period.abbreviation, c.abbreviation);
    EXPECT_EQ(found.period.summer, c.summer);
    EXPECT_EQ(found.period.local_mean_time, c.local_mean_time);
  }
}

// A local time in a gap or an overlap, with the periods on both sides of the change. Earlier and
// later follow the order in time, not the size of the offset: Berlin's gap in March goes from 3600
// to 7200, its overlap in October from 7200 to 3600.
struct ChoiceCase {
  const char* why;
  const char* zone;
  CivilTime local;
  std::optional<double> longitude;
  LocalTimeKind kind;
  int earlier_seconds;
  const char* earlier_abbreviation;
  int later_seconds;
  const char* later_abbreviation;
};

// The two Moscow rows around New Year 1880 depend on the longitude. At 32.04 E the mean time is
// 7690 s, 1327 s behind 9017, so clocks jump from 23:37:53 to midnight and 23:50 is skipped. At
// 44.0 E it is 10560 s, 1543 s ahead, so clocks go from 0:25:43 back to midnight and 0:10 comes
// twice.
const ChoiceCase kChoiceCases[] = {
    {"Berlin springs forward: 2:30 never happened", "Europe/Berlin", {2021, 3, 28, 2, 30}, {}, LocalTimeKind::kSkipped, kHour, "CET", 2 * kHour, "CEST"},
    {"Berlin falls back: 2:30 happened twice", "Europe/Berlin", {2021, 10, 31, 2, 30}, {}, LocalTimeKind::kRepeated, 2 * kHour, "CEST", kHour, "CET"},
    {"New York springs forward", "America/New_York", {2021, 3, 14, 2, 30}, {}, LocalTimeKind::kSkipped, -5 * kHour, "EST", -4 * kHour, "EDT"},
    {"New York falls back", "America/New_York", {2021, 11, 7, 1, 30}, {}, LocalTimeKind::kRepeated, -4 * kHour, "EDT", -5 * kHour, "EST"},
    {"Moscow's summer time ends, 1990", "Europe/Moscow", {1990, 9, 30, 2, 30}, {}, LocalTimeKind::kRepeated, 4 * kHour, "MSD", 3 * kHour, "MSK"},
    // Smolensk (32.04 E) kept a mean time 22 minutes behind Moscow's: when
    // the zone took Moscow's time at midnight, Smolensk's clocks jumped.
    {"a western place jumps to its zone's first standard time", "Europe/Moscow", {1879, 12, 31, 23, 50}, 32.04, LocalTimeKind::kSkipped, 7690, "LMT", 9017, "MMT"},
    // Nizhny Novgorod (44.0 E) was 25 minutes ahead: its clocks went back.
    {"an eastern place repeats the minutes", "Europe/Moscow", {1880, 1, 1, 0, 10}, 44.0, LocalTimeKind::kRepeated, 10560, "LMT", 9017, "MMT"},
};

TEST(OffsetAtLocalTime, SaysWhenALocalTimeNeverHappenedOrHappenedTwice) {
  for (const ChoiceCase& c : kChoiceCases) {
    SCOPED_TRACE(c.why);
    const std::optional<Zone> zone = LoadZone(c.zone);
    ASSERT_TRUE(zone.has_value());
    const LocalTimeOffset found = OffsetAtLocalTime(*zone, c.local, c.longitude);
    // The kind is only expected, not asserted, so a wrong one still lets both periods be compared
    // and reported.
    EXPECT_EQ(found.kind, c.kind);
    EXPECT_EQ(found.earlier.offset_seconds, c.earlier_seconds);
    EXPECT_EQ(found.earlier.abbreviation, c.earlier_abbreviation);
    EXPECT_EQ(found.later.offset_seconds, c.later_seconds);
    EXPECT_EQ(found.later.abbreviation, c.later_abbreviation);
  }
}

TEST(PeriodAtInstant, GivesThePeriodOfAGreenwichInstant) {
  const std::optional<Zone> moscow = LoadZone("Europe/Moscow");
  ASSERT_TRUE(moscow.has_value());
  // 1990 July 1, 0h Greenwich.
  const ZonePeriod summer = PeriodAtInstant(*moscow, 646790400, {});
  // The instant counts seconds from 1970: 7486 days of 86400 s make 646790400. An instant can be
  // neither skipped nor repeated, so the period comes back directly, without a kind to test first.
  EXPECT_EQ(summer.offset_seconds, 4 * kHour);
  EXPECT_TRUE(summer.summer);
  // 1850: the place's own mean time when its longitude is known.
  EXPECT_EQ(PeriodAtInstant(*moscow, -3786825600, 30.0).offset_seconds, 2 * kHour);
  // At 30 E the line above expects 30 * 240 = 7200 s; without a longitude the same instant falls
  // back to the zone's reference mean time, 2:30:17 or 9017 s.
  EXPECT_EQ(PeriodAtInstant(*moscow, -3786825600, {}).offset_seconds, 9017);
}

TEST(LoadZone, RefusesWhatIsNoZoneName) {
  EXPECT_TRUE(LoadZone("Europe/Moscow").has_value());
  EXPECT_TRUE(LoadZone("UTC").has_value());
  // Digits and a plus sign belong to real zone names, so a check of the characters must let them
  // through.
  EXPECT_TRUE(LoadZone("Etc/GMT+3").has_value());
  // A file system would take "Europe//Moscow" and "Europe/./Moscow" for the same file as
  // "Europe/Moscow", so trying to open the name is not enough: its text has to be checked too. The
  // other rows are an empty name, a misspelt one, paths that lead out of the zone folder, a
  // trailing space and letters outside ASCII.
  for (const char* name : {"", "Europe/Mosco", "../../etc/passwd", "/etc/localtime", "Europe//Moscow", "Europe/./Moscow",
                           "Europe/Moscow ", "Европа"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(LoadZone(name).has_value());
  }
}

// A day of 86400 s over 360 degrees is 240 s a degree, so 15 degrees make 3600 and -7.5 make
// -1800. At 37.6156 the result must round up to 9028, where cutting off the fraction would give
// 9027.
TEST(LocalMeanTimeOffset, FourMinutesToTheDegreeRoundedToTheSecond) {
  EXPECT_EQ(LocalMeanTimeOffset(15.0), kHour);
  EXPECT_EQ(LocalMeanTimeOffset(-7.5), -30 * kMinute);
  EXPECT_EQ(LocalMeanTimeOffset(37.6156), 9028);  // 9027.74
  EXPECT_EQ(LocalMeanTimeOffset(0.0), 0);
}

}  // namespace
}  // namespace radix
