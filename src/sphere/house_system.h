// The six house systems, numbered as the setup screen steps through them.
#pragma once

#include <cstdint>

namespace radix {

enum HouseSystem : std::uint8_t {
  kTopocentric = 0,
  kPlacidus = 1,
  kRegiomontanus = 2,
  kCampanus = 3,
  kKoch = 4,
  kEqualFromAscendant = 5,
};
inline constexpr int kHouseSystemCount = 6;

// The latitude the house systems take: the geocentric latitude
// phi' = arctan(0.993305 tan phi) of the workstation's own formulas, or the
// geographic latitude phi itself, as the usual tables of houses and the
// reference programs take it.
enum class HouseLatitude : std::uint8_t {
  kGeocentric = 0,
  kGeographic = 1,
};

}  // namespace radix
