// The special points that follow a formula of their own: Proserpina, the
// Part of Fortune and the Point of Saturn. Results are degrees, not reduced.
// The chart-level forms, which decide day or night from the houses, are in
// aspects/placement.h.
#pragma once

namespace radix {

// Proserpina at Moment t: a slow mean motion from the count of whole days
// since January 1900 plus a yearly loop; the hour of the day does not enter.
double ComputeProserpina(double t);

// Ascendant + Moon - Sun in a day chart, Ascendant - Moon + Sun otherwise.
double PartOfFortune(bool day_chart, double ascendant, double moon, double sun);

// Ascendant + Mars - Saturn in a day chart, Ascendant - Mars + Saturn otherwise.
double PointOfSaturn(bool day_chart, double ascendant, double mars, double saturn);

}  // namespace radix
