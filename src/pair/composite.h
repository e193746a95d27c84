// Charts of a relationship, made from two charts.
//
// The composite: every object both charts computed stands at the midpoint
// of the shorter arc between its two longitudes (so 350 and 10 degrees give
// 0, not 180). Its houses are found by one of two methods:
//  - kMidheaven (the usual one, and the default): the Midheaven is the
//    midpoint of the two Midheavens (each the culminating point of its
//    chart's meridian, whatever the system); the meridian through it, at the
//    latitude of the mean place (below) and the obliquity of the mean moment, gives
//    the Ascendant and the cusps by the chosen house system, so the angles
//    and cusps stand as in a real chart;
//  - kCuspMidpoints: each cusp and angle is the midpoint of the two.
// The Part of Fortune and the Point of Saturn are midpoints like the
// bodies. A composite has houses only when both charts have them; where the
// system has none at the mean latitude the Topocentric cusps are taken, as
// for every chart, and the notes say so.
//
// The Davison chart: the chart of the mean moment at the mean place, the
// place's mean taken on the sphere (the middle of the great-circle arc
// between the two places, so that 179 E and 179 W give the date line), with
// the objects both charts kept.
#pragma once

#include <cstdint>

#include "base/result.h"
#include "chart/chart_options.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/table_files.h"

namespace radix {

enum class CompositeHouses : std::uint8_t { kMidheaven, kCuspMidpoints };

// The composite's positions and notes; its input is the Davison chart's
// (the mean moment at the mean place, no name), so that the date and place
// a front end shows are the relationship's.
Chart ComputeComposite(const Chart& first, const Chart& second, const ChartOptions& options,
                       CompositeHouses houses = CompositeHouses::kMidheaven);

// The mean place on the sphere of two places (degrees, north and east
// positive): latitude and longitude of the middle of the shorter great-circle
// arc between them.
struct GeoPlace {
  double latitude = 0.0;
  double longitude = 0.0;
};
// Two places exactly opposite have no middle: kOppositePlaces.
Result<GeoPlace> MeanPlace(GeoPlace a, GeoPlace b);

// The Davison chart of the two, computed with the options and tables; a
// problem (kOppositePlaces) when their places are antipodes.
Result<Chart> ComputeDavison(const Chart& first, const Chart& second, const ChartOptions& options,
                                          const EphemerisTables& tables);

}  // namespace radix
