// The offset to Greenwich in force at a place, from the IANA time zone
// database (the system's tzdata, read through Google's cctz library): for a
// zone and a local date and time, the offset with summer time, or the two
// offsets between which the clocks were moved when that local time never
// happened (moved forward) or happened twice (moved back).
//
// Before a zone's first standard time the tz database gives the local mean
// time of the zone's reference city ("LMT"); a place elsewhere in the zone
// kept its own, so when the longitude is known the offset is the place's
// local mean time instead, 15 degrees of longitude to the hour (an offset in
// whole seconds, rounded).
//
// Dates are civil dates of the proleptic Gregorian calendar. No zone has a
// change before 1847, so an earlier date only ever meets local mean time,
// whatever calendar it was written in.
#pragma once

#include <cctz/time_zone.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace radix {

struct CivilTime {
  std::int64_t year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31, a day the month has
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// One stretch of time during which a zone's clocks kept one offset.
struct ZonePeriod {
  int offset_seconds = 0;        // east of Greenwich: local time minus Greenwich time
  std::string abbreviation;      // "MSK", "CEST", "IST"; "LMT" for local mean time
  bool summer = false;           // daylight-saving (summer) time in force
  bool local_mean_time = false;  // before the zone's first standard time
};

enum class LocalTimeKind : std::uint8_t {
  kUnique,    // the local time happened once: period
  kSkipped,   // the clocks jumped over it (moved forward): earlier and later are the two readings
  kRepeated,  // it happened twice (moved back): earlier is the first time, later the second
};

struct LocalTimeOffset {
  LocalTimeKind kind = LocalTimeKind::kUnique;
  ZonePeriod period;   // kUnique
  ZonePeriod earlier;  // kSkipped, kRepeated: the period before the change
  ZonePeriod later;    // kSkipped, kRepeated: the period after it
};

struct Zone {
  std::string name;  // "Europe/Moscow"
  cctz::time_zone zone;
};

// A zone name is letters, digits and "/_+-." with no empty, "." or ".."
// part; anything else (a path, an empty name) is refused before any file is
// looked at.
bool IsZoneName(std::string_view name);

// The zone of that name from the system's tzdata (TZDIR, else
// /usr/share/zoneinfo), or nothing when there is none.
std::optional<Zone> LoadZone(std::string_view name);

// The folder of the system's time-zone data (TZDIR when set, else
// /usr/share/zoneinfo) when it holds none (not even Etc/UTC): a zone that
// does not load is then no fault of its name. Nothing when the data are there.
std::optional<std::string> MissingZoneData();

// The offset in force at a local time. `longitude` (degrees, east positive)
// is the place's, for local mean time; without it the zone's own local mean
// time is used.
LocalTimeOffset OffsetAtLocalTime(const Zone& zone, const CivilTime& local, std::optional<double> longitude);

// The period in force at a Greenwich instant (seconds from 1970 January 1, 0h).
ZonePeriod PeriodAtInstant(const Zone& zone, std::int64_t unix_seconds, std::optional<double> longitude);

// The local mean time of a longitude, in whole seconds (4 minutes to the degree).
int LocalMeanTimeOffset(double longitude);

}  // namespace radix
