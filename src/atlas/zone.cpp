#include "atlas/zone.h"

#include <chrono>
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

ZonePeriod WithPlaceMeanTime(ZonePeriod period, double longitude) {
  period.offset_seconds = LocalMeanTimeOffset(longitude);
  return period;
}

// The instant of the zone's first change of offset when it started on local
// mean time, else nothing.
std::optional<std::int64_t> EndOfMeanTime(const Zone& zone) {
  const Instant long_ago = InstantOf(AsGreenwichSeconds(cctz::civil_second(1800, 1, 1, 0, 0, 0)));
  const ZonePeriod first = ZonePeriodAt(zone, long_ago);
  if (!first.local_mean_time) return std::nullopt;
  cctz::time_zone::civil_transition change;
  if (!zone.zone.next_transition(long_ago, &change)) return std::nullopt;
  return AsGreenwichSeconds(change.from) - first.offset_seconds;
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
  const std::optional<std::int64_t> mean_time_end = longitude ? EndOfMeanTime(zone) : std::nullopt;
  if (!mean_time_end) {
    if (readings.size() == 1) {
      LocalTimeOffset answer;
      answer.period = readings.front();
      return answer;
    }
    return Choice(readings.empty() ? LocalTimeKind::kSkipped : LocalTimeKind::kRepeated, before, after);
  }

  // Local mean time is the place's own: it is a reading exactly when the
  // local time, taken at the place's offset, falls before the first change.
  const ZonePeriod mean_time = WithPlaceMeanTime(ZonePeriodAt(zone, InstantOf(*mean_time_end - 1)), *longitude);
  std::erase_if(readings, [](const ZonePeriod& period) { return period.local_mean_time; });
  const std::int64_t as_greenwich = AsGreenwichSeconds(civil);
  if (as_greenwich - mean_time.offset_seconds < *mean_time_end) readings.insert(readings.begin(), mean_time);
  if (readings.size() == 1) {
    LocalTimeOffset answer;
    answer.period = readings.front();
    return answer;
  }
  if (readings.size() == 2) return Choice(LocalTimeKind::kRepeated, readings[0], readings[1]);
  // Nothing fits: a gap, at the first change or at a later one.
  if (before.local_mean_time || after.local_mean_time || found.kind == cctz::time_zone::civil_lookup::UNIQUE)
    return Choice(LocalTimeKind::kSkipped, mean_time, ZonePeriodAt(zone, InstantOf(*mean_time_end)));
  return Choice(LocalTimeKind::kSkipped, before, after);
}

}  // namespace radix
