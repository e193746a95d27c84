/*
 * Finds longitudes from the program's own theory: a request for the Moon or the Sun alone goes
 * straight to its own function, and any other list is answered by one chart with those objects
 * marked, whose degrees are copied out in the order asked.
 */
#include "events/position_source.h"

#include "ephemeris/chart_driver.h"
#include "sphere/angles.h"
#include "sphere/sun_moon.h"

namespace radix {

void TheorySource::LongitudesAt(double t, std::span<const ObjectId> objects, std::span<double> out) const {
  // The Moon or the Sun alone, as the chart function finds them, without
  // the rest of its work.
  if (objects.size() == 1 && objects[0] == kMoon) {
    out[0] = Reduce360(ComputeMoon(t).longitude);
    return;
  }
  if (objects.size() == 1 && objects[0] == kSun) {
    out[0] = Reduce360(ComputeSun(t).longitude);
    return;
  }
  ObjectMarks marks{};
  marks.fill(kMarkOff);
  // An object listed twice marks the same entry again, and each of its places in the output gets
  // the same longitude.
  for (ObjectId object : objects) marks[object] = kMarkCounted;
  const Chart chart = ComputeChart(ChartInput::AtMoment(t, 0.0, 0.0, marks), options_, tables_);
  for (std::size_t k = 0; k < objects.size(); ++k) out[k] = chart.positions[objects[k]].degrees();
}

bool IsMovingObject(ObjectId object) {
  return (object >= kSun && object <= kPluto) || object == kAscendingNode || object == kDescendingNode ||
         object == kWhiteMoon || object == kBlackMoon || object == kChiron || object == kPlanetNode;
}

}  // namespace radix
