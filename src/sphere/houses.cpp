#include "sphere/houses.h"

namespace radix {

HouseFrame ComputeHouseFrame(double, double, double) { return {0, 0, 0, 0, 0}; }
HouseCusps ComputeHouses(double, double, double, double, HouseSystem system) {
  HouseCusps c;
  c.system_used = system;
  return c;
}
HouseCusps HousesFromMeridian(double, double, double, HouseSystem system) {
  HouseCusps c;
  c.system_used = system;
  return c;
}

}  // namespace radix
