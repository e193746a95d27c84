// The theories of the two lights: the Sun's apparent geocentric longitude
// and radius vector, and the Moon's longitude, ascending node and Black Moon
// (the mean apogee). Classical low-precision series in the Moment T (Julian
// centuries from JD 2415020.0, Greenwich time); see Meeus, Astronomical
// Formulae for Calculators, the chapters on solar coordinates and on the
// Moon's position, in their 1900.0 form.
//
// None of the results is reduced to one turn: the caller reduces with
// Reduce360 when it stores them. The functions are pure; the chart driver
// keeps the Sun's values for the planetary theory in its own working state.
#pragma once

namespace radix {

struct SunPosition {
  double longitude;  // apparent longitude, degrees, not reduced
  double radius;     // radius vector, astronomical units
};

// The Sun at Moment t.
SunPosition ComputeSun(double t);

struct MoonPosition {
  double longitude;       // degrees, not reduced
  double ascending_node;  // degrees, not reduced (the corrected mean node)
  double black_moon;      // degrees, not reduced (mean perigee + 180)
};

// The Moon at Moment t.
MoonPosition ComputeMoon(double t);

}  // namespace radix
