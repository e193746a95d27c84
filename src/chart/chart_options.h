// The options of a chart computation: how the houses are found, where a
// body counts in a house, whose node object 30 is, and where Pluto comes
// from. Every front end (the workstation's settings, radix-tool's options)
// holds one of these and hands it to the chart function.
#pragma once

#include <optional>

#include "chart/object_id.h"
#include "sphere/house_system.h"

namespace radix {

struct ChartOptions {
  HouseSystem house_system = kTopocentric;
  double cusp_orb = 5.0;                  // degrees before a cusp that count in its house
  std::optional<ObjectId> node_planet;    // Mercury..Pluto whose node is kPlanetNode; none at first
  bool pluto_from_file = false;           // Pluto from "pl.dat" where the moment lies in its range
  bool operator==(const ChartOptions&) const = default;
};

// The planets whose node can be object 30.
constexpr bool CanBeNodePlanet(ObjectId object) { return object >= kMercury && object <= kPluto; }

}  // namespace radix
