/*
 * Reads two charts against each other: one aspect grid across both, a flat list of the aspects in
 * it, and each chart's objects placed in the other's houses. ComputeSynastry fills the grid first,
 * since the list is drawn from its cells, and passes each pair's motions to AspectApplying.
 * Missing motions travel as NaN, from a null table or an object without one.
 */
#include "pair/synastry.h"

#include <cmath>

#include "aspects/aspect_catalogue.h"
#include "aspects/placement.h"

namespace radix {

std::optional<bool> AspectApplying(double angle, double l1, double v1, double l2, double v2) {
  if (std::isnan(v1) && std::isnan(v2)) return std::nullopt;
  if (std::isnan(v1)) v1 = 0.0;
  // With one motion known the pair can still be judged, so the other stands still.
  if (std::isnan(v2)) v2 = 0.0;
  // A hundredth of a day: short enough that no object but the Moon moves a
  // tenth of a degree, long enough that the change is not lost in rounding.
  constexpr double kStepDays = 0.01;
  const double now = AspectDistance(angle, l1, l2);
  const double later = AspectDistance(angle, l1 + v1 * kStepDays, l2 + v2 * kStepDays);
  // For a square from 10 (1 degree a day) to a still 102, the distance falls from 2 to 1.99:
  // applying. An unchanged distance gives false.
  return later < now;
}

namespace {

double MotionOf(const ObjectMotions* motions, ObjectId object) {
  return motions ? (*motions)[object] : std::nan("");
}

}  // namespace

Synastry ComputeSynastry(const Chart& first, const Chart& second, const AspectSet& aspects, double cusp_orb,
                         const ObjectMotions* first_motions, const ObjectMotions* second_motions) {
  Synastry s;
  s.grid = FindAspectGrid(first.positions, AspectedObjects(first.positions), second.positions,
                          AspectedObjects(second.positions), aspects, false);
  for (std::size_t r = 0; r < s.grid.rows.size(); ++r) {
    for (std::size_t c = 0; c < s.grid.columns.size(); ++c) {
      const AspectCell& cell = s.grid.At(r, c);
      // Aspect 0 marks a pair without an aspect.
      if (cell.aspect == 0) continue;
      const ObjectId a = s.grid.rows[r];
      const ObjectId b = s.grid.columns[c];
      SynastryAspect item{a, b, cell.aspect, cell.orb, std::nullopt};
      item.applying = AspectApplying(AspectCatalogueRow(cell.aspect).angle, first[a].degrees(),
                                     MotionOf(first_motions, a), second[b].degrees(), MotionOf(second_motions, b));
      s.aspects.push_back(item);
    }
  }
  s.first_in_second = PlaceObjects(first.positions, second.positions, cusp_orb);
  s.second_in_first = PlaceObjects(second.positions, first.positions, cusp_orb);
  return s;
}

}  // namespace radix
