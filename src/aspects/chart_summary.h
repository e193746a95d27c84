// What a chart looks like in a table: every computed object's place in the
// zodiac (sign, degree and minute) and its house, the twelve cusps, and the
// grid of the aspects of a set between the objects of one chart or of two
// (natal against transit). The chart view of the workstation shows it; it
// reads the positions through the sign, house and aspect tests beside it.
#pragma once

#include <vector>

#include "aspects/aspect_set.h"
#include "chart/positions.h"

namespace radix {

// A longitude as sign 1..12, whole degrees 0..29 and minutes 0..59 within
// the sign, cut (not rounded) to the minute so that the sign is always the
// one SignOfLongitude gives. Sign 0: not computed.
struct ZodiacPlace {
  int sign = 0;
  int degree = 0;
  int minute = 0;
  bool operator==(const ZodiacPlace&) const = default;
};
ZodiacPlace ZodiacPlaceOf(double longitude);

struct PlacedObject {
  ObjectId object;
  ZodiacPlace place;
  int house = 0;  // 1..12; 0 when the houses are not computed
};

// The objects a chart lists and takes aspects among: every object computed,
// in ObjectId order, but the cusps of houses 2, 3, 5, 6, 8, 9, 11 and 12
// (the cusps have a list of their own). The four angles are among them. The
// chart view's list and aspect grid and the wheel's aspect lines all read
// this one rule; what aspects each object takes is its mark's (AspectsTaken).
std::vector<ObjectId> AspectedObjects(const ChartPositions& chart);

// The objects of AspectedObjects, each with its house among the cusps of
// `houses` (the chart itself, or the natal chart for the objects of a
// transit).
std::vector<PlacedObject> PlaceObjects(const ChartPositions& chart, const ChartPositions& houses, double cusp_orb);

// The twelve cusps, house 1 first; empty when the houses are not computed.
std::vector<ZodiacPlace> PlaceCusps(const ChartPositions& chart);

// The aspect two objects form: its number (0 none) and how far from exact
// it is, in degrees.
struct AspectCell {
  AspectNumber aspect = 0;
  double orb = 0.0;
};

// The aspects of the set an object takes by its mark: none when it is not
// aspected (9), the conjunction alone when it takes conjunctions only (17).
AspectSet AspectsTaken(ObjectMark mark, const AspectSet& aspects);

// The first aspect of the set, in catalogue order, that the two objects
// form within that aspect's own orb (the catalogue's), found by FirstAspect.
AspectCell FindAspect(const ChartPositions& chart1, ObjectId object1, const ChartPositions& chart2,
                      ObjectId object2, const AspectSet& aspects);

// Objects against objects: cell (r, c) is the aspect of rows[r] in
// row_chart to columns[c] in column_chart, each object taking the aspects
// its mark in its chart allows. With one chart (triangle) only the cells left of the
// diagonal are searched (r > c); the others stay empty.
struct AspectGrid {
  std::vector<ObjectId> rows;
  std::vector<ObjectId> columns;
  std::vector<AspectCell> cells;  // rows.size() x columns.size(), row by row
  const AspectCell& At(std::size_t row, std::size_t column) const { return cells[row * columns.size() + column]; }
};
AspectGrid FindAspectGrid(const ChartPositions& row_chart, const std::vector<ObjectId>& rows,
                          const ChartPositions& column_chart, const std::vector<ObjectId>& columns,
                          const AspectSet& aspects, bool triangle);

}  // namespace radix
