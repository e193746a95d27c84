// The special points that follow a formula of their own: Proserpina, the
// Part of Fortune and the Point of Saturn. Results are degrees, not reduced.
#pragma once

#include "chart/chart_slot.h"

namespace radix {

// Proserpina at Moment t: a slow mean motion from the count of whole days
// since January 1900 plus a yearly loop; the hour of the day does not enter.
double ComputeProserpina(double t);

// Ascendant + Moon - Sun in a day chart, Ascendant - Moon + Sun otherwise.
// Reads the chart's Ascendant, Sun, Moon and cusps (all reduced).
double PartOfFortune(const ChartSlot& chart, double cusp_orb);

// Ascendant + Mars - Saturn in a day chart, Ascendant - Mars + Saturn otherwise.
double PointOfSaturn(const ChartSlot& chart, double cusp_orb);

}  // namespace radix
