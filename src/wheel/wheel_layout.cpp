/*
 * Turns a chart request into a page layout in millimetres without drawing anything. The
 * Ascendant's longitude becomes the reference angle, and one longitude-to-point conversion then
 * places axes, glyph rings and aspect lines around a shared centre. The layout is filled in
 * stages, each reading what earlier ones stored: centre, reference and radii first, then axes,
 * then the rings of objects, then the aspects.
 */
#include "wheel/wheel_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "aspects/chart_summary.h"
#include "wheel/wheel_spread.h"

namespace radix::wheel {

namespace {

constexpr double kDegree = M_PI / 180;
constexpr Point kCentre = {105, 150};
// The four angles' lines run this far beyond the outermost ring.
constexpr double kAxisOverhang = 2.5;

// Adding 360 to a tiny negative remainder can round to exactly 360, so the last test folds that to
// 0 and keeps the result in [0, 360).
double Reduce(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360;
  return r >= 360 ? 0 : r;
}

}  // namespace

// The values are positional, in the field order of Radii. With two charts the zodiac's outer edge
// shrinks from 84 to 65.5, leaving 22.5 mm outside it for the transit ring.
Radii RadiiOf(bool bi_wheel) {
  if (!bi_wheel) return {84, 84, 84, 72, 64.5, 47, 41, 5.6, 2.6};
  return {88, 70.9, 65.5, 56.5, 50.3, 35.5, 31, 4.8, 2.3};
}

// With reference 10, longitude 10 gives -pi, the left; longitude 100 gives -3pi/2, straight below
// the centre because y grows downwards.
double PageAngle(double longitude, double reference) { return -M_PI - (longitude - reference) * kDegree; }

Point PointAt(Point centre, double longitude, double reference, double radius) {
  const double a = PageAngle(longitude, reference);
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// For 350 and 10 the reduced difference is 340, so the result is 20, the same as with the
// arguments swapped.
double Separation(double a, double b) {
  const double d = Reduce(a - b);
  return d > 180 ? 360 - d : d;
}

// Each item claims half the gap on either side, so two neighbours' halves add up to `gap`.
std::vector<double> SpreadLongitudes(std::span<const double> longitudes, double gap) {
  std::vector<SpreadItem> items;
  for (double l : longitudes) items.push_back({l, gap / 2});
  return SpreadApart(items, {});
}

// Relies on the numeric order of ObjectId; inserting or moving an identifier can change the
// answer.
bool IsBody(ObjectId object) {
  return object <= kPluto || object == kAscendingNode || object == kDescendingNode || object >= kWhiteMoon;
}

namespace {

// The objects that take part in aspects: the chart view's, each as its
// mark allows.
std::vector<ObjectId> Aspected(const Chart& chart) { return AspectedObjects(chart.positions); }

}  // namespace

std::vector<FoundAspect> FindAspects(const Chart& first, const Chart* second, const AspectSet& aspects) {
  const Chart& other = second ? *second : first;
  const std::vector<ObjectId> rows = Aspected(first);
  const std::vector<ObjectId> columns = Aspected(other);
  // Cells are addressed by position in `rows` and `columns`, not by ObjectId.
  const AspectGrid grid =
      FindAspectGrid(first.positions, rows, other.positions, columns, aspects, second == nullptr);
  std::vector<FoundAspect> found;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < columns.size(); ++c)
      if (const AspectCell& cell = grid.At(r, c); cell.aspect != 0)
        found.push_back(second ? FoundAspect{rows[r], columns[c], cell.aspect}
                               : FoundAspect{columns[c], rows[r], cell.aspect});  // the earlier object first
  return found;
}

namespace {

// The lines of the four angles, from the aspect circle out beyond the
// wheel.
std::vector<Segment> Axes(const WheelLayout& layout, const Chart& natal) {
  std::vector<Segment> axes;
  // Visits cusps 1, 4, 7 and 10; one that was not computed gets no line.
  for (int k = 1; k <= 10; k += 3) {
    const Longitude cusp = natal[kCuspObject[static_cast<std::size_t>(k)]];
    if (!cusp.computed()) continue;
    const double at = cusp.degrees();
    axes.push_back({PointAt(layout.centre, at, layout.reference, layout.radii.aspect_circle),
                    PointAt(layout.centre, at, layout.reference, layout.radii.transit_outer + kAxisOverhang)});
  }
  return axes;
}

}  // namespace

WheelLayout LayOutWheel(const WheelRequest& request, const LabelWidth& width) {
  WheelLayout layout;
  layout.centre = kCentre;
  const Longitude ascendant = request.natal[kAscendant];
  layout.reference = ascendant.computed() ? Reduce(ascendant.degrees()) : 0.0;
  layout.radii = RadiiOf(request.transit.has_value());
  // Must precede PlaceRing, which keeps glyphs and labels clear of these lines.
  layout.axes = Axes(layout, request.natal);
  PlaceRing(request.natal, request.natal_retrograde, false, width, layout);
  if (request.transit) PlaceRing(*request.transit, request.transit_retrograde, true, width, layout);
  const Chart* second = request.transit ? &*request.transit : nullptr;
  const Chart& other = second ? *second : request.natal;
  for (const FoundAspect& f : FindAspects(request.natal, second, request.aspects)) {
    AspectLine line;
    line.first = f.first;
    line.second = f.second;
    line.second_transit = second != nullptr;
    line.aspect = f.aspect;
    line.kind = AspectCatalogueRow(f.aspect).kind;
    // Both ends use true longitudes, so spreading the glyphs never shifts an aspect line.
    line.from = PointAt(layout.centre, request.natal[f.first].degrees(), layout.reference,
                        layout.radii.aspect_circle);
    line.to = PointAt(layout.centre, other[f.second].degrees(), layout.reference, layout.radii.aspect_circle);
    layout.aspects.push_back(line);
  }
  return layout;
}

}  // namespace radix::wheel
