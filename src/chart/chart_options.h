// The options of a chart computation: how the houses are found, where a
// body counts in a house, whose node object 30 is, and where Pluto comes
// from. Every front end (the workstation's settings, radix-tool's options)
// holds one of these and hands it to the chart function.
#pragma once

#include <cstdint>
#include <optional>

#include "chart/object_id.h"
#include "sphere/house_system.h"

namespace radix {

// Where the positions come from: the workstation's own analytical theory,
// or the precise ephemeris (VSOP87, ELP/MPP02 and the tables of Pluto and
// Chiron in precise.dat) for 1800 to 2399, with the theory outside them.
enum class EphemerisTier : std::uint8_t {
  kTheory = 0,
  kPrecise = 1,
};

struct ChartOptions {
  HouseSystem house_system = kTopocentric;
  EphemerisTier ephemeris = EphemerisTier::kTheory;
  // The latitude the houses take; none: the tier's own, geocentric with the
  // theory, geographic with the precise ephemeris.
  std::optional<HouseLatitude> house_latitude;
  double cusp_orb = 5.0;                  // degrees before a cusp that count in its house
  std::optional<ObjectId> node_planet;    // Mercury..Pluto whose node is kPlanetNode; none at first
  bool pluto_from_file = false;           // Pluto from "pl.dat" where the moment lies in its range
  bool operator==(const ChartOptions&) const = default;
};

// The latitude the houses take under these options.
constexpr HouseLatitude HouseLatitudeOf(const ChartOptions& options) {
  if (options.house_latitude) return *options.house_latitude;
  return options.ephemeris == EphemerisTier::kPrecise ? HouseLatitude::kGeographic : HouseLatitude::kGeocentric;
}

// The planets whose node can be object 30.
constexpr bool CanBeNodePlanet(ObjectId object) { return object >= kMercury && object <= kPluto; }

}  // namespace radix
