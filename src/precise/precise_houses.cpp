#include "precise/precise_houses.h"

namespace radix::precise {

PreciseHouses HousesAt(const Instant& instant, double geo_latitude, double geo_longitude, HouseSystem system,
                       HouseLatitude latitude) {
  PreciseHouses out;
  out.sidereal_time = ApparentSiderealTime(instant.julian_day_ut, instant.julian_day_tt, instant.orientation);
  out.ramc = out.sidereal_time + geo_longitude;
  out.obliquity = instant.orientation.true_obliquity;
  out.cusps = HousesFromMeridian(out.ramc, out.obliquity, geo_latitude, system, latitude);
  // The Placidus search stops within 1/2048 degree of its cusps; its
  // Ascendant is the horizon's own, which Topocentric gives exactly.
  if (out.cusps.system_used == kPlacidus) {
    const HouseCusps exact = HousesFromMeridian(out.ramc, out.obliquity, geo_latitude, kTopocentric, latitude);
    out.cusps.cusp[1] = exact.cusp[1];
    out.cusps.cusp[7] = exact.cusp[7];
  }
  TurnToTheCulminatingPoint(out.cusps, out.ramc, out.obliquity, geo_latitude, latitude);
  return out;
}

}  // namespace radix::precise
