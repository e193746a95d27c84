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
  if (!(eccentricity >= 0.0 && eccentricity < 1.0) || !std::isfinite(mean_anomaly)) return std::nullopt;
  double e_anomaly = mean_anomaly;
  for (int pass = 0; pass < kKeplerMaxPasses; ++pass) {
    const double next = mean_anomaly + eccentricity * kKeplerDegreesPerRadian * SinDeg(e_anomaly);
    const double delta = std::fabs(e_anomaly - next);
    e_anomaly = next;
    if (delta <= 0.00001) return e_anomaly;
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
