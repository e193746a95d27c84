#include "precise/earth_orientation.h"

#include <cmath>
#include <numbers>

#include "precise/nutation_terms.h"

namespace radix::precise {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kDegreesPerArcsecond = 1.0 / 3600;

double Reduce360(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360.0 : r;
}

// Rotations of the coordinate axes (not of the vector) by an angle in
// radians: about the first axis and about the third.
Matrix3 AboutX(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}
Matrix3 AboutZ(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

Matrix3 Product(const Matrix3& a, const Matrix3& b) {
  Matrix3 m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
  return m;
}

}  // namespace

Vector3 Apply(const Matrix3& m, const Vector3& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Vector3 ApplyTransposed(const Matrix3& m, const Vector3& v) {
  return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2], m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
          m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
}

// IAU 1980 nutation with the fundamental arguments of Meeus's chapter 22
// (degrees, T in centuries of TT from J2000): the mean elongation D, the
// Sun's anomaly M, the Moon's anomaly M', the argument of latitude F and the
// node Omega. Terms in 0.0001 second of arc.
Nutation NutationAt(double julian_day_tt) {
  const double t = CenturiesFromJ2000(julian_day_tt);
  const double d = (297.85036 + t * (445267.111480 + t * (-0.0019142 + t / 189474))) * kRadiansPerDegree;
  const double m = (357.52772 + t * (35999.050340 + t * (-0.0001603 - t / 300000))) * kRadiansPerDegree;
  const double m_moon = (134.96298 + t * (477198.867398 + t * (0.0086972 + t / 56250))) * kRadiansPerDegree;
  const double f = (93.27191 + t * (483202.017538 + t * (-0.0036825 + t / 327270))) * kRadiansPerDegree;
  const double node = (125.04452 + t * (-1934.136261 + t * (0.0020708 + t / 450000))) * kRadiansPerDegree;
  double psi = 0, epsilon = 0;
  for (auto it = kNutationTerms.rbegin(); it != kNutationTerms.rend(); ++it) {
    const double argument = it->d * d + it->m * m + it->m_moon * m_moon + it->f * f + it->node * node;
    psi += (it->psi + it->psi_rate * t) * std::sin(argument);
    epsilon += (it->epsilon + it->epsilon_rate * t) * std::cos(argument);
  }
  Nutation n;
  n.longitude = psi * 1e-4 * kDegreesPerArcsecond;
  n.obliquity = epsilon * 1e-4 * kDegreesPerArcsecond;
  n.node = node / kRadiansPerDegree;
  return n;
}

// The precession of the ecliptic: the ecliptic of date is inclined by pi_A
// to the J2000 ecliptic, its ascending node on it at the longitude Pi_A, and
// the equinox of date lies p_A along it from that node's J2000 place; the
// rotation is R3(-(Pi_A + p_A)) R1(pi_A) R3(Pi_A) (Meeus, chapter 21, with
// the IAU 2006 angles). Mean obliquity IAU 2006 (seconds of arc).
EarthOrientation EarthOrientationAt(double julian_day_tt) {
  const double t = CenturiesFromJ2000(julian_day_tt);
  const double pi_a =
      t * (46.998973 + t * (-0.0334926 + t * (-0.00012559 + t * (0.000000113 + t * -0.0000000022))));
  const double big_pi_a =
      629546.7936 + t * (-867.95758 + t * (0.157992 + t * (-0.0005371 + t * (-0.00004797 + t * 0.000000072))));
  const double p_a =
      t * (5028.796195 + t * (1.1054348 + t * (0.00007964 + t * (-0.000023857 + t * -0.0000000383))));
  const double epsilon_a =
      84381.406 + t * (-46.836769 + t * (-0.0001831 + t * (0.00200340 + t * (-0.000000576 + t * -0.0000000434))));
  const double arcsecond = kDegreesPerArcsecond * kRadiansPerDegree;
  EarthOrientation o;
  o.precession = Product(AboutZ(-(big_pi_a + p_a) * arcsecond),
                         Product(AboutX(pi_a * arcsecond), AboutZ(big_pi_a * arcsecond)));
  o.general_precession = p_a * kDegreesPerArcsecond;
  o.mean_obliquity = epsilon_a * kDegreesPerArcsecond;
  o.nutation = NutationAt(julian_day_tt);
  o.true_obliquity = o.mean_obliquity + o.nutation.obliquity;
  return o;
}

// Earth rotation angle 2 pi (0.7790572732640 + 1.00273781191135448 Du), Du
// the days of UT from J2000, plus the IAU 2006 terms of the mean sidereal
// time in TT centuries, plus delta psi cos epsilon_A and the complementary
// terms 0.00264096" sin Omega + 0.00006352" sin 2 Omega.
double ApparentSiderealTime(double julian_day_ut, double julian_day_tt, const EarthOrientation& orientation) {
  const double du = julian_day_ut - 2451545.0;
  const double whole = std::floor(du);
  const double era = 360.0 * (0.7790572732640 + 0.00273781191135448 * du + (du - whole));
  const double t = CenturiesFromJ2000(julian_day_tt);
  const double polynomial =
      0.014506 + t * (4612.156534 + t * (1.3915817 + t * (-0.00000044 + t * (-0.000029956 + t * -0.0000000368))));
  const double node = orientation.nutation.node * kRadiansPerDegree;
  const double equinoxes = orientation.nutation.longitude * std::cos(orientation.mean_obliquity * kRadiansPerDegree) +
                           (0.00264096 * std::sin(node) + 0.00006352 * std::sin(2 * node)) * kDegreesPerArcsecond;
  return Reduce360(era + polynomial * kDegreesPerArcsecond + equinoxes);
}

}  // namespace radix::precise
