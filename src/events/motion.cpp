/*
 * Measures how many degrees a day a body moves, from the difference of two longitudes of the
 * source around the moment, and sorts such a speed into direct, retrograde or stationary. The
 * single-object and whole-chart forms both go through the batch routine. NaN stands for a motion
 * not computed, which the sorting reads as direct.
 */
#include "events/motion.h"

#include <array>
#include <cmath>
#include <vector>

#include "sphere/angles.h"
#include "sphere/calendar.h"

namespace radix {

namespace {

// Signed difference a - b brought into [-180, 180).
double Wrap180(double d) { return d - 360.0 * std::floor((d + 180.0) / 360.0); }

}  // namespace

double DailyMotion(const PositionSource& source, double t, ObjectId object) {
  double out = NAN;
  DailyMotions(source, t, std::span(&object, 1), std::span(&out, 1));
  return out;
}

void DailyMotions(const PositionSource& source, double t, std::span<const ObjectId> objects, std::span<double> out) {
  constexpr std::size_t kMost = kObjectCount;
  std::array<double, kMost> before{};
  std::array<double, kMost> after{};
  // Objects beyond kObjectCount are dropped and their entries of `out` stay untouched; `out` must
  // have room for the rest.
  const std::size_t n = std::min(objects.size(), kMost);
  const double h = kMotionHalfStepDays * kOneDay;
  source.LongitudesAt(t - h, objects.first(n), std::span(before).first(n));
  source.LongitudesAt(t + h, objects.first(n), std::span(after).first(n));
  for (std::size_t k = 0; k < n; ++k) {
    // The wrap keeps a crossing of 0 degrees small: 359.8 before and 0.3 after differ by -359.5,
    // which becomes 0.5. It holds while the body moves less than 180 degrees between the samples.
    out[k] = Wrap180(after[k] - before[k]) / (2 * kMotionHalfStepDays);
    // Proserpina's place is a function of the date: its motion is the
    // step to the next day.
    if (objects[k] == kProserpina) {
      out[k] = Wrap180(source.LongitudeAt(t + kOneDay, kProserpina) - source.LongitudeAt(t, kProserpina));
    }
  }
}

ObjectArray<double> ChartDailyMotions(const ChartPositions& positions, double moment, const PositionSource& source) {
  ObjectArray<double> out;
  out.fill(NAN);
  std::vector<ObjectId> objects;
  for (ObjectId object : kAllObjects) {
    if ((IsMovingObject(object) || object == kProserpina) && positions[object].computed()) objects.push_back(object);
  }
  std::vector<double> motions(objects.size());
  DailyMotions(source, moment, objects, motions);
  for (std::size_t k = 0; k < objects.size(); ++k) out[objects[k]] = motions[k];
  return out;
}

std::optional<double> MeanDailyMotion(ObjectId object) {
  switch (object) {
    case kMercury: return 1.3833;
    case kVenus: return 1.2021;
    case kMars: return 0.5240;
    case kJupiter: return 0.0831;
    case kSaturn: return 0.0335;
    case kUranus: return 0.0117;
    case kNeptune: return 0.0060;
    case kPluto: return 0.0040;
    case kChiron: return 0.0195;
    default: return std::nullopt;
  }
}

MotionMark MotionMarkOf(ObjectId object, double degrees_per_day) {
  if (!std::isfinite(degrees_per_day)) return MotionMark::kDirect;
  const std::optional<double> mean = MeanDailyMotion(object);
  // Tested before the sign, so Mars (mean 0.5240) at -0.03 is stationary, being under 0.0524, not
  // retrograde. An object without a mean is never stationary.
  if (mean && std::fabs(degrees_per_day) < 0.1 * *mean) return MotionMark::kStationary;
  return degrees_per_day < 0 ? MotionMark::kRetrograde : MotionMark::kDirect;
}

}  // namespace radix
