// The houses of the precise ephemeris: the right ascension of the meridian
// from the apparent sidereal time, the true obliquity of date, the chosen
// latitude (geographic by default), and the reference programs' convention
// beyond the polar circles (the Midheaven the culminating point of the
// ecliptic, the one above the horizon; in the Equal houses the Ascendant
// the eastern intersection with the horizon).
#pragma once

#include "precise/apparent_place.h"
#include "sphere/house_system.h"
#include "sphere/houses.h"

namespace radix::precise {

struct PreciseHouses {
  HouseCusps cusps;
  double sidereal_time = 0;  // apparent, Greenwich, degrees
  double ramc = 0;           // right ascension of the meridian, degrees
  double obliquity = 0;      // true obliquity, degrees
};

PreciseHouses HousesAt(const Instant& instant, double geo_latitude, double geo_longitude, HouseSystem system,
                       HouseLatitude latitude = HouseLatitude::kGeographic);

}  // namespace radix::precise
