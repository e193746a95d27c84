/*
 * Builds the tables of a chart from its positions: places in the zodiac, houses, cusps and
 * aspects. AspectedObjects chooses the objects, and PlaceObjects adds sign and house to each. For
 * the grid, the marks of both objects first narrow the wanted set, and FindAspect then searches
 * what is left. Nothing is kept between calls, and values that were not computed come out as
 * zeros, empty lists or empty cells.
 */
#include "aspects/chart_summary.h"

#include <cmath>

#include "aspects/aspect_catalogue.h"
#include "aspects/placement.h"

namespace radix {

namespace {

constexpr AspectNumber kConjunction = 1;

// A plain range test, so it relies on the ids from kCusp2 to kCusp12 holding no angle between
// them.
bool IsIntermediateCusp(ObjectId object) { return object >= kCusp2 && object <= kCusp12; }

}  // namespace

ZodiacPlace ZodiacPlaceOf(double longitude) {
  const int sign = SignOfLongitude(longitude);
  // Leaves before the conversion to long below, which has no defined result for NaN or infinity.
  if (sign == 0) return {};
  // Whole minutes of the longitude reduced as SignOfLongitude reduces it.
  double reduced = std::fmod(longitude, 360.0);
  if (reduced < 0) reduced += 360.0;
  const auto minutes = static_cast<long>(std::floor((reduced - (sign - 1) * 30.0) * 60.0));
  // Floating-point rounding at a sign's edge could give -1 or 1800 minutes; the clamp keeps
  // 0..1799, so the degree never reads 30. Longitude 45.51 is sign 2 with 930 minutes, hence 15
  // degrees 30.
  const long in_sign = minutes < 0 ? 0 : (minutes > 30 * 60 - 1 ? 30 * 60 - 1 : minutes);
  return {sign, static_cast<int>(in_sign / 60), static_cast<int>(in_sign % 60)};
}

std::vector<ObjectId> AspectedObjects(const ChartPositions& chart) {
  std::vector<ObjectId> objects;
  for (ObjectId object : kAllObjects)
    if (chart[object].computed() && !IsIntermediateCusp(object)) objects.push_back(object);
  return objects;
}

std::vector<PlacedObject> PlaceObjects(const ChartPositions& chart, const ChartPositions& houses, double cusp_orb) {
  std::vector<PlacedObject> placed;
  for (ObjectId object : AspectedObjects(chart)) {
    const Longitude longitude = chart[object];
    placed.push_back({object, ZodiacPlaceOf(longitude.degrees()), HouseOfLongitude(houses, longitude, cusp_orb)});
  }
  return placed;
}

std::vector<ZodiacPlace> PlaceCusps(const ChartPositions& chart) {
  std::vector<ZodiacPlace> cusps;
  for (int house = 1; house <= 12; ++house) {
    const Longitude longitude = chart.cusp(house);
    // One cusp not computed empties the whole list, so a caller gets twelve cusps or none.
    if (!longitude.computed()) return {};
    cusps.push_back(ZodiacPlaceOf(longitude.degrees()));
  }
  return cusps;
}

AspectSet AspectsTaken(ObjectMark mark, const AspectSet& aspects) {
  if (mark == kMarkNotAspected) return {};
  if (mark == kMarkConjunctionsOnly) return aspects.Contains(kConjunction) ? AspectSet{kConjunction} : AspectSet{};
  return aspects;
}

AspectCell FindAspect(const ChartPositions& chart1, ObjectId object1, const ChartPositions& chart2,
                      ObjectId object2, const AspectSet& aspects) {
  for (AspectNumber k = 1; k <= kAspectCount; ++k) {
    if (!aspects.Contains(k)) continue;
    const AspectRow& row = AspectCatalogueRow(k);
    // FirstAspect applies one orb to its whole set, so each aspect is asked alone with its own. At
    // 64 degrees apart the sextile holds (4 is under 5) and the cell is {2, 4.0}. Rows 19 and 20
    // have orb 0 and can't match, the test being strict.
    if (FirstAspect(chart1, object1, chart2, object2, row.orb, AspectSet{k}) == k)
      return {k, AspectDistance(row.angle, chart1[object1].degrees(), chart2[object2].degrees())};
  }
  return {};
}

AspectGrid FindAspectGrid(const ChartPositions& row_chart, const std::vector<ObjectId>& rows,
                          const ChartPositions& column_chart, const std::vector<ObjectId>& columns,
                          const AspectSet& aspects, bool triangle) {
  AspectGrid grid{rows, columns, std::vector<AspectCell>(rows.size() * columns.size())};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const AspectSet row_takes = AspectsTaken(row_chart.marks[rows[r]], aspects);
    for (std::size_t c = 0; c < columns.size() && (!triangle || c < r); ++c) {
      // Narrowing the row's set by the column's mark leaves only what both objects take: if either
      // one takes conjunctions only, at most aspect 1 remains.
      AspectSet both = AspectsTaken(column_chart.marks[columns[c]], row_takes);
      grid.cells[r * columns.size() + c] = FindAspect(row_chart, rows[r], column_chart, columns[c], both);
    }
  }
  return grid;
}

}  // namespace radix
