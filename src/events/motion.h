// The daily motion of the moving objects (degrees of longitude a day, from
// the positions of a source, normally the program's theory) and the marks
// an astrologer reads from it: retrograde (motion below zero) and
// stationary (motion within a tenth of the object's mean daily motion, for
// the objects that turn: Mercury to Pluto and Chiron).
#pragma once

#include <optional>

#include "chart/object_id.h"
#include "chart/positions.h"
#include "events/position_source.h"

namespace radix {

// Half the span of the central difference, in days: the motion is
// (lambda(t + h) - lambda(t - h)) / 2h. Its truncation error, lambda''' h^2/6,
// stays below 1e-7 degree a day for the Moon; the rounding of the positions
// (about 1e-11 degree in our centuries) adds some 1e-8.
inline constexpr double kMotionHalfStepDays = 0.001;

// Degrees a day at moment t; NaN when the source has no position there.
// Proserpina, whose formula gives one place a day, moves by the step to the
// next day's place.
double DailyMotion(const PositionSource& source, double t, ObjectId object);

// The motions of `objects` at t into `out` (NaN where there is none), from
// two evaluations of the source for all of them together.
void DailyMotions(const PositionSource& source, double t, std::span<const ObjectId> objects, std::span<double> out);

enum class MotionMark : std::uint8_t { kDirect, kRetrograde, kStationary };

// The mark of an object moving `degrees_per_day`: stationary first (the
// objects that turn), then retrograde or direct. Direct for NaN.
MotionMark MotionMarkOf(ObjectId object, double degrees_per_day);

// The daily motions of a chart's computed moving objects (and Proserpina)
// at its moment; NaN for every other object.
ObjectArray<double> ChartDailyMotions(const ChartPositions& positions, double moment, const PositionSource& source);

// The mean daily motion an object's stationary bound is taken from;
// nullopt for the objects that never turn back.
std::optional<double> MeanDailyMotion(ObjectId object);

}  // namespace radix
