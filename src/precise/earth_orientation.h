// The orientation of the Earth for the precise ephemeris: the precession of
// the ecliptic from J2000 to the date (IAU 2006, Capitaine, Wallace and
// Chapront 2003: the angles pi_A, Pi_A and p_A), the nutation (IAU 1980,
// 63 terms), the mean obliquity (IAU 2006) and the true one, and the
// apparent sidereal time (the Earth rotation angle with the IAU 2006
// polynomial for the mean sidereal time, plus the equation of the
// equinoxes with its two largest complementary terms).
//
// Times are Julian days: dynamical time (TT, which stands for TDB here:
// they differ by under 2 ms) for the precession and nutation, universal
// time for the rotation angle. Angles in degrees unless named otherwise.
#pragma once

#include <array>

#include "precise/segment_file.h"

namespace radix::precise {

using Matrix3 = std::array<Vector3, 3>;

struct Nutation {
  double longitude = 0;  // delta psi, degrees
  double obliquity = 0;  // delta epsilon, degrees
  double node = 0;       // the Moon's mean node Omega of the same arguments, degrees
};

struct EarthOrientation {
  Matrix3 precession{};         // J2000 ecliptic coordinates to the mean ecliptic and equinox of date
  double mean_obliquity = 0;    // epsilon_A
  Nutation nutation;
  double true_obliquity = 0;    // epsilon_A + delta epsilon
  double general_precession = 0;  // p_A, the precession in longitude since J2000
};

// Julian centuries of 36525 days from J2000.0 (JD 2451545.0).
inline double CenturiesFromJ2000(double julian_day) { return (julian_day - 2451545.0) / 36525.0; }

Nutation NutationAt(double julian_day_tt);
EarthOrientation EarthOrientationAt(double julian_day_tt);

// Apparent Greenwich sidereal time, degrees in [0, 360), for the instant
// whose universal time is julian_day_ut and dynamical time julian_day_tt.
double ApparentSiderealTime(double julian_day_ut, double julian_day_tt, const EarthOrientation& orientation);

Vector3 Apply(const Matrix3& m, const Vector3& v);
// The transposed (inverse) rotation.
Vector3 ApplyTransposed(const Matrix3& m, const Vector3& v);

}  // namespace radix::precise
