// Where the motion and event searches take their positions from: the
// longitude of an object at a moment. The searches know nothing of how it
// is found, so the theory of this program (TheorySource: the chart function
// with only the objects asked for) can be exchanged for another ephemeris,
// and ProgressedSource reads any source at the secondary-progressed moment.
#pragma once

#include <cmath>
#include <span>

#include "chart/chart_options.h"
#include "chart/object_id.h"
#include "ephemeris/table_files.h"

namespace radix {

class PositionSource {
 public:
  virtual ~PositionSource() = default;
  // The longitudes (degrees, in [0, 360)) of `objects` at the moment t
  // (Julian centuries from JD 2415020.0) into `out`, one for each; NaN for
  // an object the source has no position of at t.
  virtual void LongitudesAt(double t, std::span<const ObjectId> objects, std::span<double> out) const = 0;

  double LongitudeAt(double t, ObjectId object) const {
    double out = NAN;
    LongitudesAt(t, std::span(&object, 1), std::span(&out, 1));
    return out;
  }
};

// The program's own theory: ComputeChart at t with only `objects` marked
// (houses are never asked for here; the place does not matter to bodies).
class TheorySource final : public PositionSource {
 public:
  TheorySource(const ChartOptions& options, const EphemerisTables& tables) : options_(options), tables_(tables) {}
  void LongitudesAt(double t, std::span<const ObjectId> objects, std::span<double> out) const override;

 private:
  ChartOptions options_;
  const EphemerisTables& tables_;
};

// The secondary progression of the progression table: one day after birth
// for each year of life, the moment t standing for
// natal + (t - natal) / 365.256 of the underlying source.
inline constexpr double kDaysPerProgressedDay = 365.256;
constexpr double ProgressedChartMoment(double natal_moment, double t) {
  return natal_moment + (t - natal_moment) / kDaysPerProgressedDay;
}

class ProgressedSource final : public PositionSource {
 public:
  ProgressedSource(const PositionSource& source, double natal_moment) : source_(source), natal_(natal_moment) {}
  void LongitudesAt(double t, std::span<const ObjectId> objects, std::span<double> out) const override {
    source_.LongitudesAt(ProgressedChartMoment(natal_, t), objects, out);
  }

 private:
  const PositionSource& source_;
  double natal_;
};

// Objects that move smoothly along the zodiac as bodies do (the Sun, the
// Moon, the planets, the nodes, the Black and the White Moon, Chiron and a
// planet's node); the angles, cusps and Parts turn with the Earth, and
// Proserpina's formula steps once a day (its motion is the step: see
// DailyMotion).
bool IsMovingObject(ObjectId object);

}  // namespace radix
