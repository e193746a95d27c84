// Angle arithmetic shared by the ephemeris, the houses, the special points,
// the aspect test and the tables. Angles are degrees unless a name says
// radians. All functions are pure.
#pragma once

#include <cstdint>
#include <optional>

namespace radix {

inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double kDegreesPerRadian = 57.29577951307874;

double SinDeg(double degrees);
double CosDeg(double degrees);
// SinDeg and CosDeg of the same angle in one call: exactly the two values
// they give (one library call where the library has a joint one).
struct SineCosine {
  double sine;
  double cosine;
};
SineCosine SinCosDeg(double degrees);

// The sine and cosine of a + b from those of a and of b (the addition
// theorem): a few multiplications where the library would reduce a large
// argument again. Agrees with SinCosDeg of the sum to a few units in the
// last place of the result (closer than the rounding of the sum itself when
// the angles are large, as the theories' unreduced angles are).
constexpr SineCosine AddAngles(SineCosine a, SineCosine b) {
  return {a.sine * b.cosine + a.cosine * b.sine, a.cosine * b.cosine - a.sine * b.sine};
}
// The sine and cosine of -a.
constexpr SineCosine Negated(SineCosine a) { return {-a.sine, a.cosine}; }
// The sine and cosine of 0, ..., N times an angle from those of the angle,
// each multiple the previous one plus the angle.
template <int N>
struct AngleMultiples {
  SineCosine of[N + 1];
  constexpr explicit AngleMultiples(SineCosine angle) : of{} {
    of[0] = {0.0, 1.0};
    if constexpr (N >= 1) of[1] = angle;
    for (int k = 2; k <= N; ++k) of[k] = AddAngles(of[k - 1], angle);
  }
  // k times the angle, -N <= k <= N.
  constexpr SineCosine operator[](int k) const { return k < 0 ? Negated(of[-k]) : of[k]; }
};
// The sine and cosine of a small angle in radians, |x| <= 0.5, by their
// series (to the x^17 and x^18 terms: below an ulp over the whole range).
SineCosine SinCosSmallRadians(double x);
// arctan(x / sqrt(1 - x^2)) in radians; defined for -1 < x < 1 (callers stay
// inside; outside it the result is NaN).
double ArcSin(double x);
// Angle of the vector (x, y) in radians, -pi < result <= pi; 0 for (0, 0).
double ArcTan2(double y, double x);
// ArcTan2 in degrees, -180 < result <= 180.
double ArcTan2Deg(double y, double x);

// Eccentric anomaly E (degrees) of Kepler's equation E = M + e sin E, by the
// fixed-point iteration E' = M + e * (180/pi) * sin E until two passes differ
// by 1e-5 degree or less (the first pass is always made; M is not reduced).
// nullopt when e is outside [0, 1), where the iteration need not converge,
// or when it has not converged after a generous bound of passes.
std::optional<double> SolveKepler(double mean_anomaly, double eccentricity);
// The same iteration, with the sine and cosine of the eccentric anomaly it
// ends on. The library's sine is taken once, of M; each later pass turns the
// sine and cosine it has by the pass's small step (SinCosSmallRadians), so a
// solution costs one library call in place of one a pass.
struct KeplerSolution {
  double eccentric_anomaly;  // degrees, not reduced
  SineCosine of;             // its sine and cosine
};
std::optional<KeplerSolution> SolveKeplerWithSines(double mean_anomaly, double eccentricity);

// x - 360 * floor(x / 360), so 0 <= result < 360 and every whole turn gives 0.
double Reduce360(double x);
// x - m * floor(x / m).
double ReduceModulo(double x, std::uint16_t m);
// The unsigned angle (0..180) between two directions that differ by d.
double Separation(double d);
// True when ReduceModulo(a - b, 360) <= 180: a is ahead of b, equal to it, or
// exactly opposite.
bool IsAhead(double a, double b);
// The midpoint of the shorter arc between longitudes a and b in [0, 360).
double Midpoint(double a, double b);

}  // namespace radix
