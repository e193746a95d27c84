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

}  // namespace radix
