// The questions asked of a chart's computed positions: the sign and the
// house of a longitude, whether a chart is a day chart (and so the Part of
// Fortune and the Point of Saturn), and whether two longitudes form an
// aspect. Longitudes are expected reduced to [0, 360).
#pragma once

#include "aspects/aspect_set.h"
#include "chart/positions.h"

namespace radix {

// Trunc(longitude / 30) + 1: 1 Aries .. 12 Pisces. A longitude outside
// [0, 360) is reduced first; a value that is not a number has no sign: 0.
int SignOfLongitude(double longitude);
// The same of a computed longitude; 0 for one not computed.
int SignOfLongitude(Longitude longitude);

// The house 1..12 holding the longitude, a body less than cusp_orb degrees
// before a cusp counting in the house that cusp opens; compared in whole
// ten-thousandths of a degree. 0 when no house matches (cusps not in
// circular order, e.g. not computed) and for a longitude not computed.
int HouseOfLongitude(const ChartPositions& chart, Longitude longitude, double cusp_orb);

// The cusp object that opens the house holding the object's longitude
// (kAscendant for house 1, ...); kAscendant when no house matches.
ObjectId HouseCuspObject(const ChartPositions& chart, ObjectId object, double cusp_orb);

// True when the Sun stands in houses 7 to 12 (above the horizon).
bool IsDayChart(const ChartPositions& chart, double cusp_orb);

// The Part of Fortune and the Point of Saturn of the chart (its Ascendant,
// Sun, Moon, Mars, Saturn and cusps, all reduced), by day or by night as
// IsDayChart says. Degrees, not reduced.
double PartOfFortune(const ChartPositions& chart, double cusp_orb);
double PointOfSaturn(const ChartPositions& chart, double cusp_orb);

// How far longitude1 and longitude2 are from forming the aspect angle
// (0..180) exactly, in degrees: the orb they form it with.
double AspectDistance(double angle, double longitude1, double longitude2);

// True when longitude1 and longitude2 form the aspect angle (0..180) within
// the orb, strictly.
bool AspectTest(double angle, double orb, double longitude1, double longitude2);

// The first aspect 1..20 of current_aspects, in catalogue order, that the two
// objects' longitudes form within the orb; 0 when none.
AspectNumber FirstAspect(const ChartPositions& chart1, ObjectId object1, const ChartPositions& chart2, ObjectId object2,
                         double orb, const AspectSet& current_aspects);

}  // namespace radix
