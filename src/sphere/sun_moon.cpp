#include "sphere/sun_moon.h"

namespace radix {

SunPosition ComputeSun(double) { return {0.0, 1.0}; }
MoonPosition ComputeMoon(double) { return {0.0, 0.0, 0.0}; }

}  // namespace radix
