// Apparent geocentric places of date from the precise ephemeris's segments:
// the light time (the body where it was when the light left it, the Earth
// where it is), the deflection of light by the Sun, the annual aberration
// (first order in v/c, from the Earth's velocity), the precession to the
// mean ecliptic and equinox of date and the nutation in longitude: the
// positions an ephemeris prints and the Swiss Ephemeris gives by default.
// And the Moon's points: the true (osculating) node, the mean node and the
// mean apogee (the Black Moon), of date with the nutation as well.
//
//   const auto instant = InstantAt(file, jd_ut, DeltaTDays(jd_ut));
//   const auto mars = ApparentPlace(file, *instant, PreciseBody::kMars);
#pragma once

#include <cstdint>
#include <optional>

#include "precise/earth_orientation.h"
#include "precise/segment_file.h"

namespace radix::precise {

enum class PreciseBody : std::uint8_t {
  kSun, kMoon, kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto, kChiron,
};

// One instant: its two times and what every place at it shares.
struct Instant {
  double julian_day_ut = 0;
  double julian_day_tt = 0;
  EarthOrientation orientation;
  StateVector earth;  // heliocentric, J2000 ecliptic
  StateVector moon;   // geocentric, J2000 ecliptic
};

// The instant of universal time julian_day_ut with TT - UT of delta_t_days;
// none where the segments do not reach.
std::optional<Instant> InstantAt(const SegmentFile& file, double julian_day_ut, double delta_t_days);

struct EclipticPlace {
  double longitude = 0;  // degrees, [0, 360), true equinox of date
  double latitude = 0;   // degrees
  double distance = 0;   // AU, the light's path
};

std::optional<EclipticPlace> ApparentPlace(const SegmentFile& file, const Instant& instant, PreciseBody body);

// The ascending node of the Moon's osculating orbit (the plane of its
// geocentric position and velocity) on the ecliptic of date, degrees.
double TrueNode(const Instant& instant);
// The mean node and the mean apogee (ELP 2000, Chapront-Touzé and Chapront;
// Meeus, chapters 47 and 22): the apogee taken from the mean orbit, inclined
// 5.1453964 degrees on the mean node, onto the ecliptic. Degrees of date.
double MeanNode(const Instant& instant);
double MeanApogee(const Instant& instant);

}  // namespace radix::precise
