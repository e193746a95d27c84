#include "atlas/zone.h"

#include <cstdlib>
#include <filesystem>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <vector>

namespace radix {

namespace {

using Instant = cctz::time_point<cctz::seconds>;

Instant InstantOf(std::int64_t unix_seconds) { return Instant(cctz::seconds(unix_seconds)); }

// The local time read as if it were Greenwich time, in seconds from 1970.
std::int64_t AsGreenwichSeconds(const cctz::civil_second& local) {
  return local - cctz::civil_second(1970, 1, 1, 0, 0, 0);
}

ZonePeriod ZonePeriodAt(const Zone& zone, const Instant& instant) {
  const cctz::time_zone::absolute_lookup found = zone.zone.lookup(instant);
  ZonePeriod period;
  period.offset_seconds = found.offset;
  period.abbreviation = found.abbr != nullptr ? found.abbr : "";
  period.summer = found.is_dst;
  period.local_mean_time = period.abbreviation == "LMT";
  return period;
}

// The place's own mean time in a period of the zone's: on the zone's side
// of the date line (Manila kept American dates until 1844, 15:56 behind
// Greenwich: a place at 126 E then was 15:35 behind, not 8:25 ahead).
ZonePeriod WithPlaceMeanTime(ZonePeriod period, double longitude) {
  constexpr int kDay = 86400;
  int offset = LocalMeanTimeOffset(longitude);
  if (offset - period.offset_seconds > kDay / 2) offset -= kDay;
  if (period.offset_seconds - offset > kDay / 2) offset += kDay;
  period.offset_seconds = offset;
  return period;
}

// The zone's local mean time period within a day of the instant, if any.
std::optional<ZonePeriod> MeanTimeNear(const Zone& zone, std::int64_t instant) {
  constexpr std::int64_t kDay = 86400;
  for (const std::int64_t probe : {instant, instant - kDay, instant + kDay}) {
    ZonePeriod period = ZonePeriodAt(zone, InstantOf(probe));
    if (period.local_mean_time) return period;
  }
  return std::nullopt;
}

LocalTimeOffset Unique(ZonePeriod period) {
  LocalTimeOffset answer;
  answer.period = std::move(period);
  return answer;
}

LocalTimeOffset Choice(LocalTimeKind kind, ZonePeriod earlier, ZonePeriod later) {
  LocalTimeOffset answer;
  answer.kind = kind;
  answer.earlier = std::move(earlier);
  answer.later = std::move(later);
  return answer;
}

}  // namespace

bool IsZoneName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  std::size_t part_start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view part = name.substr(part_start, i - part_start);
      if (part.empty() || part == "." || part == "..") return false;
      part_start = i + 1;
      continue;
    }
    const char c = name[i];
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '+' || c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

std::optional<Zone> LoadZone(std::string_view name) {
  if (!IsZoneName(name)) return std::nullopt;
  Zone zone;
  zone.name = std::string(name);
  if (!cctz::load_time_zone(zone.name, &zone.zone)) return std::nullopt;
  return zone;
}

std::optional<std::string> MissingZoneData() {
  const char* tzdir = std::getenv("TZDIR");
  const std::filesystem::path folder = tzdir != nullptr && *tzdir != '\0' ? tzdir : "/usr/share/zoneinfo";
  std::error_code ec;
  for (const char* zone : {"Etc/UTC", "UTC"})
    if (std::filesystem::is_regular_file(folder / zone, ec)) return std::nullopt;
  return folder.string();
}

int LocalMeanTimeOffset(double longitude) { return static_cast<int>(std::lround(longitude * 240.0)); }

ZonePeriod PeriodAtInstant(const Zone& zone, std::int64_t unix_seconds, std::optional<double> longitude) {
  ZonePeriod period = ZonePeriodAt(zone, InstantOf(unix_seconds));
  if (period.local_mean_time && longitude) period = WithPlaceMeanTime(period, *longitude);
  return period;
}

LocalTimeOffset OffsetAtLocalTime(const Zone& zone, const CivilTime& local, std::optional<double> longitude) {
  const cctz::civil_second civil(local.year, local.month, local.day, local.hour, local.minute, local.second);
  const cctz::time_zone::civil_lookup found = zone.zone.lookup(civil);
  const ZonePeriod before = ZonePeriodAt(zone, found.trans - cctz::seconds(1));
  const ZonePeriod after = ZonePeriodAt(zone, found.trans);

  // The readings the tz database allows: the period before the change, the
  // one after it, or both.
  std::vector<ZonePeriod> readings;
  if (found.kind == cctz::time_zone::civil_lookup::UNIQUE) {
    readings.push_back(ZonePeriodAt(zone, found.pre));
  } else if (found.kind == cctz::time_zone::civil_lookup::REPEATED) {
    readings.push_back(before);
    readings.push_back(after);
  }
  // Near local mean time the place's own is a reading exactly when the
  // local time, taken at the place's offset, falls in a period of local
  // mean time; the zone's reference city's is none.
  const std::int64_t as_greenwich = AsGreenwichSeconds(civil);
  const std::optional<ZonePeriod> reference =
      longitude ? MeanTimeNear(zone, as_greenwich - LocalMeanTimeOffset(*longitude)) : std::nullopt;
  if (!reference) {
    if (readings.size() == 1) return Unique(readings.front());
    return Choice(readings.empty() ? LocalTimeKind::kSkipped : LocalTimeKind::kRepeated, before, after);
  }
  const ZonePeriod mean_time = WithPlaceMeanTime(*reference, *longitude);
  const std::int64_t mean_instant = as_greenwich - mean_time.offset_seconds;
  const ZonePeriod there = ZonePeriodAt(zone, InstantOf(mean_instant));
  std::erase_if(readings, [](const ZonePeriod& period) { return period.local_mean_time; });
  if (there.local_mean_time) readings.push_back(mean_time);
  if (readings.size() == 1) return Unique(readings.front());
  // Twice: the larger offset is the earlier instant. Never: the place's
  // mean time and the period its reading falls in, in their order.
  const auto by_offset = [](const ZonePeriod& a, const ZonePeriod& b) { return a.offset_seconds > b.offset_seconds; };
  if (readings.size() == 2) {
    std::sort(readings.begin(), readings.end(), by_offset);
    return Choice(LocalTimeKind::kRepeated, readings[0], readings[1]);
  }
  if (!readings.empty()) return Choice(LocalTimeKind::kRepeated, before, after);
  const bool mean_time_first = ZonePeriodAt(zone, InstantOf(mean_instant - 86400)).local_mean_time;
  return mean_time_first ? Choice(LocalTimeKind::kSkipped, mean_time, there)
                         : Choice(LocalTimeKind::kSkipped, there, mean_time);
}

}  // namespace radix
