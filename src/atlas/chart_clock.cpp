/*
 * Finds the atlas place nearest to a point and reads the clock its zone shows at a given moment. A
 * caller gets a place number from PlaceFinder or NearestAtlasPlace and passes it to ClockOfPlace,
 * which loads the zone and leaves the offset to ClockInZone. Both searches compare squared
 * straight-line chords between points of the unit sphere: these grow with the surface distance and
 * need no arcsine. On equal chords both keep the lower place number.
 */
#include "atlas/chart_clock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace radix {

namespace {

// The places' points on the unit sphere, binned in a grid of cubes over
// [-1, 1]^3, kSide to an edge (about 200 km).
constexpr int kSide = 64;
constexpr double kCube = 2.0 / kSide;

// 0.0 falls in bin 32. Exactly 1.0 would give 64, one past the end, so the clamp puts it in 63.
int Bin(double coordinate) { return std::clamp(static_cast<int>((coordinate + 1.0) / kCube), 0, kSide - 1); }

std::size_t CellOf(int x, int y, int z) {
  return (static_cast<std::size_t>(x) * kSide + static_cast<std::size_t>(y)) * kSide + static_cast<std::size_t>(z);
}

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// A place as a point of the sphere of radius 1.
std::array<double, 3> UnitVector(double latitude, double longitude) {
  return {std::cos(latitude * kDegree) * std::cos(longitude * kDegree),
          std::cos(latitude * kDegree) * std::sin(longitude * kDegree), std::sin(latitude * kDegree)};
}

}  // namespace

std::int64_t UnixSecondsOfMoment(double moment) {
  // JD 2415020.0 is 25 567.5 days before 1970 January 1, 0h.
  const double seconds = (moment * 36525.0 - 25567.5) * 86400.0;
  // Keeps the rounded value well inside 64 bits however remote the moment. Moment 0 gives
  // -2209032000, moment 1 gives 946728000.
  constexpr double kLimit = 1e15;
  return static_cast<std::int64_t>(std::llround(std::clamp(seconds, -kLimit, kLimit)));
}

ChartClock ClockInZone(const Zone& zone, double moment, double longitude) {
  // The longitude counts only when the period found is local mean time; otherwise the zone's own
  // offset stands.
  const ZonePeriod period = PeriodAtInstant(zone, UnixSecondsOfMoment(moment), longitude);
  ChartClock clock;
  clock.offset_seconds = period.offset_seconds;
  clock.abbreviation = period.abbreviation;
  clock.summer = period.summer;
  clock.local_mean_time = period.local_mean_time;
  clock.zone = zone.name;
  return clock;
}

double DistanceKm(double lat1, double lon1, double lat2, double lon2) {
  const std::array<double, 3> a = UnitVector(lat1, lon1), b = UnitVector(lat2, lon2);
  const double chord = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
  // Rounding can push half the chord of opposite points just above 1, where asin gives NaN. A
  // quarter circle has chord 1.41421 and comes to about 10008 km.
  return 2.0 * 6371.0 * std::asin(std::min(1.0, chord / 2.0));
}

// A counting sort by cell: count, turn the counts into starting positions, then place each entry.
// The extra element of start_ lets the last cell have an end too.
PlaceFinder::PlaceFinder(const Atlas& atlas) : start_(std::size_t{kSide} * kSide * kSide + 1, 0) {
  const std::uint32_t count = atlas.PlaceCount();
  std::vector<std::array<double, 3>> point(count);
  std::vector<std::uint32_t> cell_of(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const AtlasPlace p = atlas.Place(i);
    point[i] = UnitVector(p.latitude, p.longitude);
    cell_of[i] = static_cast<std::uint32_t>(CellOf(Bin(point[i][0]), Bin(point[i][1]), Bin(point[i][2])));
    ++start_[cell_of[i] + 1];
  }
  // Counts were put one slot ahead, so cells holding 2, 0 and 3 places give 0, 2, 2, 5: cell c
  // runs from start_[c] up to start_[c + 1].
  for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  places_.resize(count);
  points_.resize(count);
  // A working copy, because the filling advances these positions while start_ must keep the
  // beginnings.
  std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t k = next[cell_of[i]]++;
    places_[k] = i;
    points_[k] = point[i];
  }
}

std::uint32_t PlaceFinder::Nearest(double latitude, double longitude) const {
  // Values that are not finite would reach the conversion to int in Bin, which is undefined for
  // them.
  if (places_.empty() || !std::isfinite(latitude) || !std::isfinite(longitude)) return kNoAtlasIndex;
  const std::array<double, 3> q = UnitVector(std::clamp(latitude, -90.0, 90.0), longitude);
  const int bx = Bin(q[0]), by = Bin(q[1]), bz = Bin(q[2]);
  std::uint32_t best = kNoAtlasIndex;
  double best_chord = std::numeric_limits<double>::infinity();
  // Shells of cubes ever farther out: a cube k cubes away along some axis
  // holds nothing nearer than (k - 1) cube edges, so the search ends once
  // the best place found is nearer than that.
  for (int k = 0; k < kSide; ++k) {
    const double nearest_possible = std::max(0, k - 1) * kCube;
    // best_chord is a square, hence the squaring here. At k = 3 the bound is 0.0625, so a best of
    // 0.003 ends the search (0.0039 is larger). An equal bound goes on, as a tie may still hold a
    // lower number.
    if (best != kNoAtlasIndex && nearest_possible * nearest_possible > best_chord) break;
    for (int x = std::max(0, bx - k); x <= std::min(kSide - 1, bx + k); ++x)
      for (int y = std::max(0, by - k); y <= std::min(kSide - 1, by + k); ++y) {
        const bool inside = std::abs(x - bx) < k && std::abs(y - by) < k;
        // Inside the shell across x and y, only its two faces across z.
        for (int z = std::max(0, bz - k); z <= std::min(kSide - 1, bz + k); ++z) {
          // Cubes nearer than k along all three axes were scanned by earlier shells.
          if (inside && std::abs(z - bz) != k) continue;
          const std::size_t cell = CellOf(x, y, z);
          for (std::uint32_t i = start_[cell]; i < start_[cell + 1]; ++i) {
            const double dx = points_[i][0] - q[0], dy = points_[i][1] - q[1], dz = points_[i][2] - q[2];
            const double chord = dx * dx + dy * dy + dz * dz;
            if (chord < best_chord || (chord == best_chord && places_[i] < best)) {
              best_chord = chord;
              best = places_[i];
            }
          }
        }
      }
  }
  return best;
}

std::uint32_t NearestAtlasPlace(const Atlas& atlas, double latitude, double longitude) {
  const std::uint32_t count = atlas.PlaceCount();
  if (count == 0 || !std::isfinite(latitude) || !std::isfinite(longitude)) return kNoAtlasIndex;
  latitude = std::clamp(latitude, -90.0, 90.0);
  // Brings 190 to -170. Both longitudes then lie within 180 of zero, so one turn of 360 is enough
  // to correct dlon: 179 against -179 gives 358, then -2.
  longitude = std::remainder(longitude, 360.0);
  // A first guess by degrees on a flat map, then the true distance of every
  // place no farther in latitude than that guess.
  const double squeeze = std::cos(latitude * kDegree);
  std::uint32_t guess = 0;
  double guess_distance = std::numeric_limits<double>::infinity();
  for (std::uint32_t i = 0; i < count; ++i) {
    const AtlasPlace p = atlas.Place(i);
    const double dlat = p.latitude - latitude;
    double dlon = p.longitude - longitude;
    dlon = (dlon > 180.0 ? dlon - 360.0 : dlon < -180.0 ? dlon + 360.0 : dlon) * squeeze;
    const double flat = dlat * dlat + dlon * dlon;
    if (flat < guess_distance) {
      guess_distance = flat;
      guess = i;
    }
  }
  const std::array<double, 3> q = UnitVector(latitude, longitude);
  const auto chord = [&](const AtlasPlace& p) {
    const std::array<double, 3> v = UnitVector(p.latitude, p.longitude);
    return (v[0] - q[0]) * (v[0] - q[0]) + (v[1] - q[1]) * (v[1] - q[1]) + (v[2] - q[2]) * (v[2] - q[2]);
  };
  std::uint32_t best = guess;
  double best_chord = chord(atlas.Place(guess));
  // The guess's angular distance in degrees: a chord of 0.02 is about 1.146. Two points are never
  // closer than their difference in latitude, so places outside this band cannot win. The small
  // addition absorbs rounding.
  const double band = 2.0 * std::asin(std::min(1.0, std::sqrt(best_chord) / 2.0)) / kDegree + 1e-9;
  for (std::uint32_t i = 0; i < count; ++i) {
    const AtlasPlace p = atlas.Place(i);
    if (std::fabs(p.latitude - latitude) > band) continue;
    const double c = chord(p);
    if (c < best_chord || (c == best_chord && i < best)) {
      best_chord = c;
      best = i;
    }
  }
  return best;
}

std::optional<ChartClock> ClockOfPlace(const Atlas& atlas, std::uint32_t place, double longitude, double moment) {
  if (place >= atlas.PlaceCount()) return std::nullopt;
  // An empty zone name is refused by LoadZone, so it ends in nullopt like a zone the system lacks.
  const std::optional<Zone> zone = LoadZone(atlas.ZoneName(atlas.Place(place).zone));
  if (!zone) return std::nullopt;
  ChartClock clock = ClockInZone(*zone, moment, longitude);
  clock.place = place;
  return clock;
}

}  // namespace radix
