// The clock a chart's place kept at the chart's moment: the offset to
// Greenwich in force there, from the time zone of the nearest place of the
// atlas (or a zone chosen for the chart), with its history: summer time, the
// changes of the standard offset and, before the zone's first standard
// time, the local mean time of the chart's own longitude (4 minutes to the
// degree).
//
// The nearest place is found in a grid of cubes of about 200 km laid over
// the places' points on the sphere once (PlaceFinder), so a lookup looks at
// a few cubes, not at every place: cheap enough for a column of a whole
// database.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "atlas/atlas.h"
#include "atlas/zone.h"

namespace radix {

struct ChartClock {
  int offset_seconds = 0;        // local time minus Greenwich time
  std::string abbreviation;      // "IST", "MSD"; "LMT" for local mean time
  bool summer = false;           // summer (daylight-saving) time in force
  bool local_mean_time = false;  // the place's own local mean time
  std::string zone;              // the IANA zone, "Asia/Kolkata"
  std::uint32_t place = kNoAtlasIndex;  // the atlas place the zone was taken from, if any
};

// Seconds from 1970 January 1, 0h Greenwich, of a Moment (Julian centuries
// from JD 2415020.0), rounded to the second.
std::int64_t UnixSecondsOfMoment(double moment);

// The clock of a zone at a Greenwich Moment, local mean time by the
// longitude (degrees east).
ChartClock ClockInZone(const Zone& zone, double moment, double longitude);

// The distance between two places along the Earth's surface, in km (a
// sphere of 6371 km).
double DistanceKm(double lat1, double lon1, double lat2, double lon2);

// The nearest place of an atlas to a latitude and longitude (degrees).
class PlaceFinder {
 public:
  explicit PlaceFinder(const Atlas& atlas);
  // kNoAtlasIndex only for an atlas without places.
  std::uint32_t Nearest(double latitude, double longitude) const;

 private:
  std::vector<std::uint32_t> start_;   // per cell: its first entry in places_
  std::vector<std::uint32_t> places_;  // place numbers, cell by cell
  std::vector<std::array<double, 3>> points_;  // their points on the unit sphere
};

// The nearest place by one look at every place (about a millisecond): for
// a chart or two, where laying the grid of PlaceFinder would cost more.
std::uint32_t NearestAtlasPlace(const Atlas& atlas, double latitude, double longitude);

// The clock of the chart's moment in the zone of a place of the atlas
// (found by either of the two above), local mean time by the chart's
// longitude; nothing when the system lacks that zone.
std::optional<ChartClock> ClockOfPlace(const Atlas& atlas, std::uint32_t place, double longitude, double moment);

}  // namespace radix
