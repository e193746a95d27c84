// Synastry: two people's charts read against each other. Every aspected
// object of the first chart (AspectedObjects: the bodies, the points and the
// four angles) against every one of the second, each object taking the
// aspects its own chart's mark allows and each aspect its catalogue orb, as
// the chart view's grid reads one chart; each chart's objects placed in the
// other's houses; and the list of the aspects found, each with how far from
// exact it is and, where the motions are known, whether it is applying.
//
//   const Synastry s = ComputeSynastry(first, second, aspects, options.cusp_orb);
//   for (const SynastryAspect& a : s.aspects) ... a.first, a.aspect, a.second, a.orb ...
#pragma once

#include <optional>
#include <vector>

#include "aspects/aspect_set.h"
#include "aspects/chart_summary.h"
#include "chart/object_id.h"
#include "ephemeris/chart_driver.h"

namespace radix {

// One aspect of the list: first's object to second's.
struct SynastryAspect {
  ObjectId first;
  ObjectId second;
  AspectNumber aspect = 0;
  double orb = 0.0;  // degrees from exact
  // True while the two move towards exact, false while they move apart;
  // none when neither object's motion is known (angles, cusps and points
  // have none, and neither chart may carry motions at all).
  std::optional<bool> applying;
};

struct Synastry {
  AspectGrid grid;  // rows: the first chart's objects, columns: the second's
  std::vector<SynastryAspect> aspects;  // the grid's aspects, row by row
  // The first chart's objects in the second's houses, and the other way
  // round; house 0 throughout where the host chart has no houses.
  std::vector<PlacedObject> first_in_second;
  std::vector<PlacedObject> second_in_first;
};

// Daily motions of a chart's objects in degrees a day, NaN where an object
// has none; optional for either chart.
using ObjectMotions = ObjectArray<double>;

Synastry ComputeSynastry(const Chart& first, const Chart& second, const AspectSet& aspects, double cusp_orb,
                         const ObjectMotions* first_motions = nullptr, const ObjectMotions* second_motions = nullptr);

// Whether two objects at longitudes l1 and l2 (degrees) moving v1 and v2
// degrees a day near the aspect angle: true when the distance from exact
// shrinks over the next moments. NaN motions count as standing still; none
// when both are NaN.
std::optional<bool> AspectApplying(double angle, double l1, double v1, double l2, double v2);

}  // namespace radix
