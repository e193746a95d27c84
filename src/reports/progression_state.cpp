// The yearly states of the progression table: sign, natal house and signed
// aspect codes of each progressed body.
#include <cstdlib>

#include "aspects/aspect_catalogue.h"
#include "reports/progression_table.h"
#include "reports/report_chart.h"
#include "sphere/angles.h"
#include "aspects/placement.h"

namespace radix {

namespace {

constexpr AspectNumber kConjunction = 1;
constexpr AspectNumber kOpposition = 5;

// The objects that take every aspect of the set; the others take the
// conjunction only.
bool TakesEveryAspect(ObjectId object) {
  return object <= kAscendant || object == kZenith || object == kAscendingNode;
}

bool IsProgressedBody(ObjectId object) {
  for (ObjectId body : kProgressedBodies)
    if (body == object) return true;
  return false;
}

}  // namespace

int SignedAspectCode(const Chart& chart_a, ObjectId a, const Chart& chart_b, ObjectId b,
                     const AspectSet& aspects) {
  if (!chart_a.positions[a].computed() || !chart_b.positions[b].computed()) return 0;
  const double longitude_a = chart_a.positions[a].degrees();
  const double longitude_b = chart_b.positions[b].degrees();
  // An object that takes only the conjunction needs only its test: the
  // conjunction is the first aspect of the catalogue.
  const AspectNumber aspect =
      TakesEveryAspect(b) ? FirstAspect(chart_a.positions, a, chart_b.positions, b, kProgressionOrb, aspects)
      : aspects.Contains(kConjunction) &&
              AspectTest(AspectCatalogueRow(kConjunction).angle, kProgressionOrb, longitude_a, longitude_b)
          ? kConjunction
          : 0;
  if (aspect == 0) return 0;
  bool positive;
  if (aspect == kConjunction || aspect == kOpposition) {
    positive = IsAhead(longitude_a, longitude_b);
  } else {
    positive = Separation(longitude_a - longitude_b) < AspectCatalogueRow(aspect).angle;
  }
  return positive ? aspect : -aspect;
}

ProgressionStates ProgressionStatesOf(const Chart& progressed, const Chart& natal, const ChartOptions& options,
                                      const AspectSet& aspects) {
  ProgressionStates states{};
  const bool natal_houses = natal.positions[kAscendant].computed();
  for (std::size_t k = 0; k < kProgressedBodies.size(); ++k) {
    const ObjectId body = kProgressedBodies[k];
    const Longitude longitude = progressed.positions[body];
    if (!longitude.computed()) continue;
    ProgressionState& state = states[k];
    state.sign = static_cast<std::uint8_t>(SignOfLongitude(longitude));
    if (natal_houses) state.house = static_cast<std::uint8_t>(HouseOfLongitude(natal.positions, longitude, options.cusp_orb));
    for (int j = 0; j < kAspectedObjectCount; ++j) {
      const ObjectId object = ObjectAt(j);
      if (object != body && IsProgressedBody(object))
        state.progressed[object] =
            static_cast<std::int8_t>(SignedAspectCode(progressed, body, progressed, object, aspects));
      if (natal.marks()[object] != kMarkOff)
        state.natal[object] =
            static_cast<std::int8_t>(SignedAspectCode(progressed, body, natal, object, aspects));
    }
  }
  return states;
}

}  // namespace radix
