/*
 * Answers placement queries with constants: no function here reads its arguments or keeps state,
 * so results are the same for every chart, longitude and orb.
 */
#include "sphere/placement.h"

namespace radix {

int SignOfLongitude(double) { return 1; }
int HouseOfLongitude(const ChartSlot&, double, double) { return 0; }
ObjectId HouseCuspObject(const ChartSlot&, ObjectId, double) { return kAscendant; }
bool IsDayChart(const ChartSlot&, double) { return false; }
bool AspectTest(double, double, double, double) { return false; }
AspectNumber FirstAspect(const ChartSlot&, ObjectId, const ChartSlot&, ObjectId, double, const AspectSet&) { return 0; }

}  // namespace radix
