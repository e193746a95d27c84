/*
 * Turns a Julian day into a decimal year and that year into TT - UT, by a chain of polynomials
 * chosen by year. The tests run in ascending order, so each one only needs its upper bound, and a
 * boundary year belongs to the later interval. DeltaTDays joins the two steps and converts seconds
 * to days.
 */
#include "precise/delta_t.h"

namespace radix::precise {

namespace {

// c[0] + c[1] t + c[2] t^2 + ... by Horner's rule.
template <int N>
double Polynomial(const double (&c)[N], double t) {
  // Starts from the highest coefficient; {1, 2, 3} at t = 2 runs 3, 8, 17.
  double sum = c[N - 1];
  for (int i = N - 2; i >= 0; --i) sum = sum * t + c[i];
  return sum;
}

// The long-term parabola of Morrison and Stephenson (2004).
double Parabola(double year) {
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u;
}

}  // namespace

// The expressions by interval, each as published (t in years or u in
// centuries from the interval's own origin).
double DeltaTSeconds(double y) {
  // A NaN year fails every comparison and leaves through the last return, still NaN.
  if (y < -500) return Parabola(y);
  if (y < 500) {
    constexpr double c[] = {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521};
    // Centuries from year 0 here, from 1000 in the next interval, and plain years after that.
    return Polynomial(c, y / 100);
  }
  if (y < 1600) {
    constexpr double c[] = {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073};
    return Polynomial(c, (y - 1000) / 100);
  }
  if (y < 1700) {
    constexpr double c[] = {120, -0.9808, -0.01532, 1.0 / 7129};
    return Polynomial(c, y - 1600);
  }
  if (y < 1800) {
    constexpr double c[] = {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000};
    return Polynomial(c, y - 1700);
  }
  if (y < 1860) {
    constexpr double c[] = {13.72,       -0.332447,  0.0068612,  0.0041116,
                            -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875};
    return Polynomial(c, y - 1800);
  }
  if (y < 1900) {
    constexpr double c[] = {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174};
    return Polynomial(c, y - 1860);
  }
  if (y < 1920) {
    constexpr double c[] = {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197};
    return Polynomial(c, y - 1900);
  }
  if (y < 1941) {
    constexpr double c[] = {21.20, 0.84493, -0.076100, 0.0020936};
    return Polynomial(c, y - 1920);
  }
  if (y < 1961) {
    constexpr double c[] = {29.07, 0.407, -1.0 / 233, 1.0 / 2547};
    // The origin lies inside the interval, so t runs from -9 to 11; the next two intervals also
    // reach negative t.
    return Polynomial(c, y - 1950);
  }
  if (y < 1986) {
    constexpr double c[] = {45.45, 1.067, -1.0 / 260, -1.0 / 718};
    return Polynomial(c, y - 1975);
  }
  if (y < 2005) {
    constexpr double c[] = {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599};
    return Polynomial(c, y - 2000);
  }
  if (y < 2050) {
    constexpr double c[] = {62.92, 0.32217, 0.005589};
    return Polynomial(c, y - 2000);
  }
  // The linear term bends the parabola to meet its neighbours: at 2050 it gives 149.28 - 56.28 =
  // 93.0, as the polynomial before it does, and at 2150 it vanishes.
  if (y < 2150) return Parabola(y) - 0.5628 * (2150 - y);
  return Parabola(y);
}

double DecimalYear(double julian_day) { return 2000.0 + (julian_day - 2451544.5) / 365.2425; }

double DeltaTDays(double julian_day_ut) { return DeltaTSeconds(DecimalYear(julian_day_ut)) / 86400.0; }

}  // namespace radix::precise
