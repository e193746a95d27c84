// What a chart computation gives: a longitude for every object it computed,
// the cusps (objects of kCuspObject), the house system the cusps were found
// by, and which objects the chart kept. An object that was not computed has
// a Longitude whose computed() is false; there is no number standing for
// "none".
#pragma once

#include <cmath>
#include <limits>
#include <optional>

#include "chart/object_id.h"
#include "sphere/house_system.h"

namespace radix {

// Degrees of ecliptic longitude, or nothing. A value that is not a finite
// number is never a longitude: Longitude::Of(NaN) is not computed.
class Longitude {
 public:
  constexpr Longitude() = default;
  static constexpr Longitude Of(double degrees) {
    Longitude l;
    l.degrees_ = degrees;
    return l;
  }
  bool computed() const { return std::isfinite(degrees_); }
  // The degrees; NaN when not computed, so that no arithmetic on a missing
  // longitude can pass for one.
  constexpr double degrees() const { return degrees_; }
  bool operator==(const Longitude& other) const {
    return computed() == other.computed() && (!computed() || degrees_ == other.degrees_);
  }

 private:
  double degrees_ = std::numeric_limits<double>::quiet_NaN();
};

using Longitudes = ObjectArray<Longitude>;

struct ChartPositions {
  Longitudes longitudes;
  // The marks the chart kept: those asked for, less Pluto before its limit
  // and Chiron without a table for the moment.
  ObjectMarks marks{};
  // The system the cusps come from (the one asked for, or Topocentric where
  // it has no cusps); none when the houses were not computed.
  std::optional<HouseSystem> house_system;
  // What gave the positions: the precise ephemeris with its TT - UT in
  // seconds, or the theory (none); and the latitude the houses took.
  std::optional<double> precise_delta_t;
  HouseLatitude house_latitude = HouseLatitude::kGeocentric;

  Longitude operator[](ObjectId object) const { return longitudes[object]; }
  Longitude& operator[](ObjectId object) { return longitudes[object]; }
  // Cusp k, 1..12.
  Longitude cusp(int k) const { return longitudes[kCuspObject[static_cast<std::size_t>(k)]]; }
  bool houses_computed() const { return house_system.has_value(); }
};

}  // namespace radix
