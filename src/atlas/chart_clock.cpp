#include "atlas/chart_clock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace radix {

namespace {

constexpr int kRows = 180;     // one-degree bands of latitude, from the south pole
constexpr int kColumns = 360;  // one-degree bands of longitude, from 180 west

int RowOf(double latitude) { return std::clamp(static_cast<int>(std::floor(latitude + 90.0)), 0, kRows - 1); }
int ColumnOf(double longitude) {
  return std::clamp(static_cast<int>(std::floor(longitude + 180.0)), 0, kColumns - 1);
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
  constexpr double kLimit = 1e15;
  return static_cast<std::int64_t>(std::llround(std::clamp(seconds, -kLimit, kLimit)));
}

ChartClock ClockInZone(const Zone& zone, double moment, double longitude) {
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
  return 2.0 * 6371.0 * std::asin(std::min(1.0, chord / 2.0));
}

PlaceFinder::PlaceFinder(const Atlas& atlas) : start_(kRows * kColumns + 1, 0) {
  std::vector<std::uint32_t> cell_of(atlas.places.size());
  for (std::uint32_t i = 0; i < atlas.places.size(); ++i) {
    const AtlasPlace& p = atlas.places[i];
    cell_of[i] = static_cast<std::uint32_t>(RowOf(p.latitude) * kColumns + ColumnOf(p.longitude));
    ++start_[cell_of[i] + 1];
  }
  for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  places_.resize(atlas.places.size());
  points_.resize(atlas.places.size());
  std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
  for (std::uint32_t i = 0; i < atlas.places.size(); ++i) {
    const std::uint32_t k = next[cell_of[i]]++;
    places_[k] = i;
    points_[k] = UnitVector(atlas.places[i].latitude, atlas.places[i].longitude);
  }
}

std::uint32_t PlaceFinder::Nearest(double latitude, double longitude) const {
  if (places_.empty() || !std::isfinite(latitude) || !std::isfinite(longitude)) return kNoAtlasIndex;
  latitude = std::clamp(latitude, -90.0, 90.0);
  const int row = RowOf(latitude);
  const int column = ColumnOf(std::remainder(longitude, 360.0));
  const std::array<double, 3> q = UnitVector(latitude, longitude);
  std::uint32_t best = kNoAtlasIndex;
  double best_chord = std::numeric_limits<double>::infinity();
  // Rings of cells ever farther out. A cell r rows away lies at least r - 1
  // degrees off; one r columns away at least (r - 1) degrees of longitude,
  // which near the poles is less: the search ends once the best place found
  // is nearer than the least of the two.
  for (int ring = 0; ring <= kRows; ++ring) {
    const double widest = std::min(89.0, std::fabs(latitude) + ring);
    const double off = std::max(0, ring - 1) * std::cos(widest * kDegree);
    const double nearest_possible = 2.0 * std::sin(off * kDegree / 2.0);
    if (best != kNoAtlasIndex && nearest_possible * nearest_possible > best_chord) break;
    const int span = std::min(ring, kColumns / 2);
    for (int r = row - ring; r <= row + ring; ++r) {
      if (r < 0 || r >= kRows) continue;
      const bool edge_row = r == row - ring || r == row + ring;
      for (int dc = -span; dc <= span; ++dc) {
        if (!edge_row && dc != -span && dc != span) continue;
        if (dc == span && span == kColumns / 2 && ring > 0) continue;  // the same column as -span
        const int c = ((column + dc) % kColumns + kColumns) % kColumns;
        const std::size_t cell = static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c);
        for (std::uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
          const double x = points_[k][0] - q[0], y = points_[k][1] - q[1], z = points_[k][2] - q[2];
          const double chord = x * x + y * y + z * z;
          if (chord < best_chord || (chord == best_chord && places_[k] < best)) {
            best_chord = chord;
            best = places_[k];
          }
        }
      }
    }
  }
  return best;
}

std::optional<ChartClock> ChartClockAt(const Atlas& atlas, const PlaceFinder& finder, double latitude,
                                       double longitude, double moment) {
  const std::uint32_t place = finder.Nearest(latitude, longitude);
  if (place == kNoAtlasIndex) return std::nullopt;
  const std::optional<Zone> zone = LoadZone(atlas.zones[atlas.places[place].zone]);
  if (!zone) return std::nullopt;
  ChartClock clock = ClockInZone(*zone, moment, longitude);
  clock.place = place;
  return clock;
}

}  // namespace radix
