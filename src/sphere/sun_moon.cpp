#include "sphere/sun_moon.h"

#include <array>
#include <cmath>
#include <optional>

#include "sphere/angles.h"

namespace radix {

namespace {

// One periodic term of the Moon's longitude: coefficient x factor x
// sin(d*D + m*M + mp*M' + f*F), the factor being E to the power e_power.
struct MoonTerm {
  double coefficient;  // degrees
  int e_power;         // 0: 1, 1: E, 2: E squared
  int d;
  int m;
  int mp;
  int f;
};

// The 50 terms of the lunar longitude, summed in this order.
//                              coefficient  E   D   M  M'  F
constexpr std::array<MoonTerm, 50> kMoonLongitudeTerms = {{
    {+6.288750, 0, 0, 0, 1, 0},    // 1   M'
    {+1.274018, 0, 2, 0, -1, 0},   // 2   2D - M'
    {+0.658309, 0, 2, 0, 0, 0},    // 3   2D
    {+0.213616, 0, 0, 0, 2, 0},    // 4   2M'
    {-0.185596, 1, 0, 1, 0, 0},    // 5   M
    {-0.114336, 0, 0, 0, 0, 2},    // 6   2F
    {+0.058793, 0, 2, 0, -2, 0},   // 7   2D - 2M'
    {+0.057212, 1, 2, -1, -1, 0},  // 8   2D - M - M'
    {+0.053320, 0, 2, 0, 1, 0},    // 9   2D + M'
    {+0.045874, 1, 2, -1, 0, 0},   // 10  2D - M
    {+0.041024, 1, 0, -1, 1, 0},   // 11  -M + M'
    {-0.034718, 0, 1, 0, 0, 0},    // 12  D
    {-0.030465, 1, 0, 1, 1, 0},    // 13  M + M'
    {+0.015326, 0, 2, 0, 0, -2},   // 14  2D - 2F
    {-0.012528, 0, 0, 0, 1, 2},    // 15  M' + 2F
    {-0.010980, 0, 0, 0, -1, 2},   // 16  -M' + 2F
    {+0.010674, 0, 4, 0, -1, 0},   // 17  4D - M'
    {+0.010034, 0, 0, 0, 3, 0},    // 18  3M'
    {+0.008548, 0, 4, 0, -2, 0},   // 19  4D - 2M'
    {-0.007910, 1, 2, 1, -1, 0},   // 20  2D + M - M'
    {-0.006783, 1, 2, 1, 0, 0},    // 21  2D + M
    {+0.005162, 0, -1, 0, 1, 0},   // 22  -D + M'
    {+0.005000, 1, 1, 1, 0, 0},    // 23  D + M
    {+0.004049, 1, 2, -1, 1, 0},   // 24  2D - M + M'
    {+0.003996, 0, 2, 0, 2, 0},    // 25  2D + 2M'
    {+0.003862, 0, 4, 0, 0, 0},    // 26  4D
    {+0.003665, 0, 2, 0, -3, 0},   // 27  2D - 3M'
    {+0.002695, 1, 0, -1, 2, 0},   // 28  -M + 2M'
    {+0.002602, 0, -2, 0, 1, -2},  // 29  -2D + M' - 2F
    {+0.002396, 1, 2, -1, -2, 0},  // 30  2D - M - 2M'
    {-0.002349, 0, 1, 0, 1, 0},    // 31  D + M'
    {+0.002249, 2, 2, -2, 0, 0},   // 32  2D - 2M
    {-0.002125, 1, 0, 1, 2, 0},    // 33  M + 2M'
    {-0.002079, 2, 0, 2, 0, 0},    // 34  2M
    {+0.002059, 2, 2, -2, -1, 0},  // 35  2D - 2M - M'
    {-0.001773, 0, 2, 0, 1, -2},   // 36  2D + M' - 2F
    {-0.001595, 0, 2, 0, 0, 2},    // 37  2D + 2F
    {+0.001220, 1, 4, -1, -1, 0},  // 38  4D - M - M'
    {-0.001110, 0, 0, 0, 2, 2},    // 39  2M' + 2F
    {+0.000892, 0, -3, 0, 1, 0},   // 40  -3D + M'
    {-0.000811, 1, 2, 1, 1, 0},    // 41  2D + M + M'
    {+0.000761, 1, 4, -1, -2, 0},  // 42  4D - M - 2M'
    {+0.000717, 2, 0, -2, 1, 0},   // 43  -2M + M'
    {+0.000704, 2, -2, -2, 1, 0},  // 44  -2D - 2M + M'
    {+0.000693, 1, 2, 1, -2, 0},   // 45  2D + M - 2M'
    {+0.000598, 1, 2, -1, 0, -2},  // 46  2D - M - 2F
    {+0.000550, 0, 4, 0, 1, 0},    // 47  4D + M'
    {+0.000538, 0, 0, 0, 4, 0},    // 48  4M'
    {+0.000531, 1, 4, -1, 0, 0},   // 49  4D - M
    {+0.000486, 0, -1, 0, 2, 0},   // 50  -D + 2M'
}};

}  // namespace

// The Sun: a Keplerian orbit with the mean elements of 1900.0, the
// aberration and nutation correction (-0.00569 - 0.00479 sin of the node) and
// the small terms of Venus (A, B), Jupiter (C), the Moon (D, H) and the long
// period term E'. Meeus, Astronomical Formulae for Calculators, solar
// coordinates.
// Input: Moment t (Julian centuries from JD 2415020.0, no dynamical-time
// correction). Output: apparent longitude in degrees, not reduced (it grows
// with t, e.g. about 36280 at t = 1), and the radius vector in AU.
// Should the Kepler iteration refuse (an eccentricity outside [0, 1), which
// the polynomial reaches only tens of thousands of years away) the mean
// anomaly stands for the eccentric one.
SunPosition ComputeSun(double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double mean_longitude = 279.69668 + 36000.76892 * t + 0.0003025 * t2;
  const double mean_anomaly = 358.47583 + 35999.04975 * t - 0.000150 * t2 - 0.0000033 * t3;
  const double e = 0.01675104 - 0.0000418 * t - 0.000000126 * t2;
  const KeplerSolution eccentric =
      SolveKeplerWithSines(mean_anomaly, e).value_or(KeplerSolution{mean_anomaly, SinCosDeg(mean_anomaly)});
  const SineCosine half = SinCosDeg(eccentric.eccentric_anomaly / 2);  // exactly SinDeg and CosDeg
  const double true_anomaly = 2 * ArcTan2Deg(std::sqrt((1 + e) / (1 - e)) * half.sine, half.cosine);
  double longitude = mean_longitude + true_anomaly - mean_anomaly;
  double radius = 1.00000023 * (1 - e * eccentric.of.cosine);

  const double node = 259.18 - 1934.142 * t;
  longitude = longitude - 0.00569 - 0.00479 * SinDeg(node);

  const double a = 153.23 + 22518.7541 * t;
  const double b = 216.57 + 45037.5082 * t;
  const double c = 312.69 + 32964.3577 * t;
  const double d = 350.74 + 445267.1142 * t - 0.00144 * t2;
  const double e_prime = 231.19 + 20.20 * t;
  const double h = 353.40 + 65928.7155 * t;
  const SineCosine sc_a = SinCosDeg(a);
  const SineCosine sc_b = SinCosDeg(b);
  const SineCosine sc_c = SinCosDeg(c);
  const SineCosine sc_d = SinCosDeg(d);
  longitude = longitude + 0.00134 * sc_a.cosine + 0.00154 * sc_b.cosine + 0.00200 * sc_c.cosine +
              0.00179 * sc_d.sine + 0.00178 * SinDeg(e_prime);
  radius = radius + (5.43 * sc_a.sine + 15.75 * sc_b.sine + 16.27 * sc_c.sine + 30.76 * sc_d.cosine +
                     9.27 * SinDeg(h)) * 1e-6;
  return {longitude, radius};
}

// The Moon: mean longitude plus the 50 largest periodic terms in longitude,
// the mean node with a 1.6 degree correction, and the Black Moon (mean
// perigee + 180, with two small terms). Meeus, Astronomical Formulae for
// Calculators, the Moon's position. Input: Moment t. Output: three longitudes in degrees,
// none reduced. The corrected node is both what is returned and what every
// additive term uses; the additive terms are all formed from the mean
// arguments before any is added.
MoonPosition ComputeMoon(double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  double lp = 270.434164 + 481267.8831 * t - 0.001133 * t2 + 0.0000019 * t3;
  double m = 358.475833 + 35999.0498 * t - 0.000150 * t2 - 0.0000033 * t3;
  double mp = 296.104608 + 477198.8491 * t + 0.009192 * t2 + 0.0000144 * t3;
  double d = 350.737486 + 445267.1142 * t - 0.001436 * t2 + 0.0000019 * t3;
  double f = 11.250889 + 483202.0251 * t - 0.003211 * t2 - 0.0000003 * t3;
  const double e = 1 - 0.002495 * t - 0.00000752 * t2;
  double node = 259.183275 - 1934.142 * t + 0.002078 * t2 + 0.0000022 * t3;

  node = node - 1.6 * SinDeg(2 * d - 2 * f);

  const double s1 = SinDeg(51.2 + 20.2 * t);
  const double s2 = 0.003964 * SinDeg(346.56 + 132.87 * t - 0.0091733 * t2);
  const double sin_node = SinDeg(node);
  lp += 0.000233 * s1 + s2 + 0.001964 * sin_node;
  m += -0.001778 * s1;
  mp += 0.000817 * s1 + s2 + 0.002541 * sin_node;
  d += 0.002011 * s1 + s2 + 0.001964 * sin_node;
  f += s2 - 0.024691 * sin_node - 0.004328 * SinDeg(node + 275.05 - 2.30 * t);

  // The terms are added one by one to L', left to right as the series is
  // written. Their sines come from the sines and cosines of D, M, M' and F
  // and of their multiples, put together by the addition theorem: four
  // library calls for the fifty terms.
  const AngleMultiples<4> d_times(SinCosDeg(d));
  const AngleMultiples<2> m_times(SinCosDeg(m));
  const AngleMultiples<4> mp_times(SinCosDeg(mp));
  const AngleMultiples<2> f_times(SinCosDeg(f));
  const double e2 = e * e;
  double longitude = lp;
  for (const MoonTerm& term : kMoonLongitudeTerms) {
    const SineCosine argument =
        AddAngles(AddAngles(d_times[term.d], m_times[term.m]), AddAngles(mp_times[term.mp], f_times[term.f]));
    const double factor = term.e_power == 0 ? 1.0 : term.e_power == 1 ? e : e2;
    longitude += term.coefficient * factor * argument.sine;
  }

  const double perigee = 334.32955555 + 4069.0340333333334 * t - 0.010325 * t2 - 0.0000125 * t3;
  const double black_moon = perigee - (2.076 / 3600) * sin_node -
                            0.0005833333333333334 * SinDeg(20.2 * (100 * t - 18.5) + 41.1) + 180;
  return {longitude, node, black_moon};
}

}  // namespace radix
