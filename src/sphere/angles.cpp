#include "sphere/angles.h"

#include <cmath>

namespace radix {

namespace {
constexpr double kPi = 3.14159265358979323846;
// The constant of the Kepler iteration, as the theory has it.
constexpr double kKeplerDegreesPerRadian = 57.29577951308232;
constexpr int kKeplerMaxPasses = 100000;
}  // namespace

double SinDeg(double degrees) { return std::sin(degrees * kRadiansPerDegree); }
double CosDeg(double degrees) { return std::cos(degrees * kRadiansPerDegree); }

SineCosine SinCosDeg(double degrees) {
  const double radians = degrees * kRadiansPerDegree;
#if defined(__GLIBC__)
  // glibc's sincos runs the very code of its sin and cos.
  SineCosine out;
  ::sincos(radians, &out.sine, &out.cosine);
  return out;
#else
  return {std::sin(radians), std::cos(radians)};
#endif
}

// sin x = x - x y P(y) and cos x = 1 - y Q(y), y = x^2, with P and Q the
// alternating series of 1/3!, 1/5!, ... 1/17! and 1/2!, 1/4!, ... 1/16!
// summed by Horner's rule from the highest term. The first term left out is
// below 1e-21 at |x| = 0.5.
SineCosine SinCosSmallRadians(double x) {
  static constexpr double kSineSeries[] = {-1.0 / 355687428096000.0, 1.0 / 1307674368000.0, -1.0 / 6227020800.0,
                                           1.0 / 39916800.0,         -1.0 / 362880.0,       1.0 / 5040.0,
                                           -1.0 / 120.0,             1.0 / 6.0};
  static constexpr double kCosineSeries[] = {-1.0 / 20922789888000.0, 1.0 / 87178291200.0, -1.0 / 479001600.0,
                                             1.0 / 3628800.0,         -1.0 / 40320.0,       1.0 / 720.0,
                                             -1.0 / 24.0,             1.0 / 2.0};
  const double y = x * x;
  // Fewer terms for the small steps most passes of Kepler's equation make:
  // below 1e-3 the x^7 and x^8 terms are under 1e-24, below 0.05 the x^13
  // and x^14 terms under 1e-27.
  const int first = std::fabs(x) <= 1e-3 ? 6 : std::fabs(x) <= 0.05 ? 3 : 0;
  double p = kSineSeries[first];
  double q = kCosineSeries[first];
  for (int k = first + 1; k < 8; ++k) {
    p = p * y + kSineSeries[k];
    q = q * y + kCosineSeries[k];
  }
  return {x - x * y * p, 1.0 - y * q};
}

double ArcSin(double x) { return std::atan(x / std::sqrt(1.0 - x * x)); }

double ArcTan2(double y, double x) {
  if (x > 0) return std::atan(y / x);
  if (x == 0) {
    if (y > 0) return kPi / 2;
    if (y < 0) return -kPi / 2;
    return 0.0;
  }
  // x < 0
  if (y >= 0) return std::atan(y / x) + kPi;
  return std::atan(y / x) - kPi;
}

double ArcTan2Deg(double y, double x) { return ArcTan2(y, x) * kDegreesPerRadian; }

std::optional<double> SolveKepler(double mean_anomaly, double eccentricity) {
  const std::optional<KeplerSolution> solved = SolveKeplerWithSines(mean_anomaly, eccentricity);
  if (!solved) return std::nullopt;
  return solved->eccentric_anomaly;
}

// The passes of the fixed point, E' = M + e (180/pi) sin E, stepped exactly
// as written; only the sine of each new E comes from the last one turned by
// the step E' - E (when the step is small enough for the series, else from
// the library), so the iterates are the same to rounding in the last places.
std::optional<KeplerSolution> SolveKeplerWithSines(double mean_anomaly, double eccentricity) {
  if (!(eccentricity >= 0.0 && eccentricity < 1.0) || !std::isfinite(mean_anomaly)) return std::nullopt;
  const double factor = eccentricity * kKeplerDegreesPerRadian;
  double e_anomaly = mean_anomaly;
  SineCosine sc = SinCosDeg(e_anomaly);
  for (int pass = 0; pass < kKeplerMaxPasses; ++pass) {
    const double next = mean_anomaly + factor * sc.sine;
    const double step = next - e_anomaly;
    const double delta = std::fabs(step);
    const double step_radians = step * kRadiansPerDegree;
    if (std::fabs(step_radians) <= 0.5) {
      sc = AddAngles(sc, SinCosSmallRadians(step_radians));
    } else {
      sc = SinCosDeg(next);
    }
    e_anomaly = next;
    if (delta <= 0.00001) return KeplerSolution{e_anomaly, sc};
  }
  return std::nullopt;
}

// A tiny negative x would give exactly m after rounding; it is 0 instead.
// So far out that the quotient has no fraction left (|x| beyond about 1e16)
// the product can miss x by more than m either way; such an angle has no
// meaningful place in the turn, and it is 0 as well. NaN stays NaN.
//
// The two cases every difference of two reduced longitudes falls in are
// taken without the division, with the same result: inside (0, m) the
// quotient's floor is 0 and x stays; inside [-m, 0) it is -1 and x + m is
// the same sum as x - m * -1 (0 itself, -0 and NaN take the general way).
double ReduceModulo(double x, std::uint16_t m) {
  double r;
  if (x > 0.0 && x < m) {
    r = x;
  } else if (x < 0.0 && x >= -static_cast<double>(m)) {
    r = x + m;
  } else {
    r = x - m * std::floor(x / m);
  }
  return (r >= m || r < 0.0) ? 0.0 : r;
}

double Reduce360(double x) { return ReduceModulo(x, 360); }

double Separation(double d) {
  const double r = ReduceModulo(d, 360);
  return r > 180 ? 360 - r : r;
}

bool IsAhead(double a, double b) { return ReduceModulo(a - b, 360) <= 180; }

double Midpoint(double a, double b) {
  const double m = (a + b) * 0.5;
  if (Separation(m - a) > 90) return ReduceModulo(m + 180, 360);
  return m;
}

}  // namespace radix
