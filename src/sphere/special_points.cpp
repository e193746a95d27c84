#include "sphere/special_points.h"

namespace radix {

double ComputeProserpina(double) { return 0.0; }
double PartOfFortune(const ChartSlot&, double) { return 0.0; }
double PointOfSaturn(const ChartSlot&, double) { return 0.0; }

}  // namespace radix
