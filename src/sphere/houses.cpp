#include "sphere/houses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "sphere/angles.h"

namespace radix {

namespace {

// The whole-degree walk of the semi-arc search tries the brackets [0, 1] to
// [179, 180] and no further: a diurnal semi-arc is at most 180 degrees, and
// f(x) = 0 is exactly the semi-arc equation cos x = -tan phi' tan delta of
// the ecliptic point at right ascension R + g x (tan delta = tan eps sin of
// that right ascension). Between the polar circles f(0) > 0 > f(180), so the
// bound is never met there; beyond them a walk that reaches it means the
// point never rises or never sets, and the cusp does not exist.
constexpr int kSemiArcWalkLimit = 180;

// Above this |f| (scaled, see SemiArcFunction) the fast evaluation of f in
// the semi-arc search is sure of its sign; at or below it f is evaluated
// exactly.
constexpr double kSignMargin = 1e-9;

// SinCosDeg gives exactly the values of SinDeg and CosDeg, in one call.
double TanDeg(double degrees) {
  const SineCosine sc = SinCosDeg(degrees);
  return sc.sine / sc.cosine;
}

}  // namespace

// The values of one chart's sphere the house systems share.
struct HouseSphere {
  double ramc;          // R, degrees, not reduced
  double sin_obliquity;
  double cos_obliquity;
  double tan_obliquity;
  double tan_latitude;  // tan of the geocentric latitude
  double cos_latitude;  // cos of the geocentric latitude
};

namespace {

HouseSphere MakeSphere(double ramc, double obliquity, double geo_latitude, HouseLatitude latitude) {
  // Geocentric latitude phi' = arctan(0.993305 tan phi): a plain arctangent,
  // so -90 < phi' < 90 for every latitude strictly inside the poles (the
  // poles themselves never come here, see HousesFromMeridian).
  const double geocentric = latitude == HouseLatitude::kGeographic
                                ? geo_latitude
                                : std::atan(0.993305 * TanDeg(geo_latitude)) * kDegreesPerRadian;
  const SineCosine obliquity_sc = SinCosDeg(obliquity);
  const SineCosine latitude_sc = SinCosDeg(geocentric);
  HouseSphere s;
  s.ramc = ramc;
  s.sin_obliquity = obliquity_sc.sine;
  s.cos_obliquity = obliquity_sc.cosine;
  s.tan_obliquity = obliquity_sc.sine / obliquity_sc.cosine;
  s.tan_latitude = latitude_sc.sine / latitude_sc.cosine;
  s.cos_latitude = latitude_sc.cosine;
  return s;
}

// Cusp(H, p): the ecliptic point where the great circle through the meridian
// offset H (degrees of right ascension from R) with pole height
// arctan(p tan phi') meets the ecliptic. Cusp(90, 1) is the Ascendant,
// Cusp(0, 0) the Midheaven. Degrees in (-180, 180].
double Cusp(const HouseSphere& s, double offset, double pole_factor) {
  const SineCosine a = SinCosDeg(s.ramc + offset);
  return ArcTan2Deg(a.sine, a.cosine * s.cos_obliquity - pole_factor * s.tan_latitude * s.sin_obliquity);
}

// The right-ascension offset of cusp k: 60 + 30k (90 for cusp 1, 360 for 10).
double Offset(int k) { return 60.0 + 30.0 * k; }

// Topocentric: Cusp(H_k, f_k), the pole factor f_k running 1, 2/3, 1/3, 0,
// -1/3, ... from the rule q = H/90 - 1, m = (Trunc(q) mod 4) + frac(q),
// f = ||m| - 2| - 1 (so 2/3 is whatever the rule rounds to, not the literal).
bool Topocentric(const HouseSphere& s, HouseCusps& out) {
  for (int k = 1; k <= 12; ++k) {
    const double h = Offset(k);
    const double q = h / 90 - 1;
    const double whole = std::trunc(q);
    const double m = static_cast<double>(static_cast<long>(whole) % 4) + (q - whole);
    const double f = std::fabs(std::fabs(m) - 2) - 1;
    out.cusp[static_cast<std::size_t>(k)] = Cusp(s, h, f);
  }
  return true;
}

// Regiomontanus: Cusp(H_k, sin H_k). (sin 360 is not exactly 0: it is kept.)
bool Regiomontanus(const HouseSphere& s, HouseCusps& out) {
  for (int k = 1; k <= 12; ++k) {
    const double h = Offset(k);
    out.cusp[static_cast<std::size_t>(k)] = Cusp(s, h, SinDeg(h));
  }
  return true;
}

// Campanus: the prime-vertical division H_k carried to the equator,
// H' = ArcTan2Deg(sin H cos phi', cos H), then Cusp(H', sin H').
bool Campanus(const HouseSphere& s, HouseCusps& out) {
  for (int k = 1; k <= 12; ++k) {
    const SineCosine h = SinCosDeg(Offset(k));
    const double h_equator = ArcTan2Deg(h.sine * s.cos_latitude, h.cosine);
    out.cusp[static_cast<std::size_t>(k)] = Cusp(s, h_equator, SinDeg(h_equator));
  }
  return true;
}

// Equal houses: the Ascendant Cusp(90, 1) and then steps of 30 degrees,
// cusp k = cusp 1 + 30 (k - 1), not reduced (cusp 12 may pass 360).
bool EqualFromAscendant(const HouseSphere& s, HouseCusps& out) {
  out.cusp[1] = Cusp(s, 90, 1);
  for (int k = 2; k <= 12; ++k) out.cusp[static_cast<std::size_t>(k)] = out.cusp[1] + 30 * (k - 1);
  return true;
}

// Koch: A = ArcSin(sin R tan phi' tan eps), the ascensional difference of the
// Midheaven; for each cusp N = H_k reduced to one turn, q and s from N
// (q = N/90 - 1, s = +1 below 180; q = N/90 - 3, s = -1 from 180 on),
// B = R + N + q A, cusp = ArcTan2Deg(sin B, cos B cos eps - s tan phi' sin eps).
// False, with nothing written, when the arcsine argument is not strictly
// inside (-1, 1): the Koch cusps do not exist there.
bool Koch(const HouseSphere& s, HouseCusps& out) {
  const double argument = SinDeg(s.ramc) * s.tan_latitude * s.tan_obliquity;
  if (!(argument > -1.0 && argument < 1.0)) return false;
  const double a = ArcSin(argument) * kDegreesPerRadian;
  for (int k = 1; k <= 12; ++k) {
    const double n = ReduceModulo(Offset(k), 360);
    double q;
    double sign;
    if (n < 180) {
      q = n / 90 - 1;
      sign = 1;
    } else {
      q = n / 90 - 3;
      sign = -1;
    }
    const SineCosine b = SinCosDeg(s.ramc + n + q * a);
    out.cusp[static_cast<std::size_t>(k)] =
        ArcTan2Deg(b.sine, b.cosine * s.cos_obliquity - sign * s.tan_latitude * s.sin_obliquity);
  }
  return true;
}

// Cosine and sine of j/3 degrees, j = 0..540 (0 to 180 degrees), summed
// from their Taylor series at compile time. They only steer the semi-arc
// search below, where an error of 1e-15 is far inside the margin.
struct CosSin {
  double cos;
  double sin;
};

constexpr CosSin TaylorCosSin(double radians) {
  double term = 1.0;  // radians^k / k!
  double c = 0.0;
  double s = 0.0;
  for (int k = 0; k < 40; ++k) {
    switch (k % 4) {
      case 0: c += term; break;
      case 1: s += term; break;
      case 2: c -= term; break;
      default: s -= term; break;
    }
    term = term * radians / (k + 1);
  }
  return {c, s};
}

constexpr int kThirdsInHalfTurn = 540;

constexpr std::array<CosSin, kThirdsInHalfTurn + 1> kThirdDegreeTable = [] {
  std::array<CosSin, kThirdsInHalfTurn + 1> table{};
  for (int j = 0; j <= kThirdsInHalfTurn; ++j)
    table[static_cast<std::size_t>(j)] = TaylorCosSin(j * (kRadiansPerDegree / 3));
  return table;
}();

// Cosine and sine of j/3 degrees for -540 <= j <= 540.
CosSin ThirdDegree(int j) {
  if (j >= 0) return kThirdDegreeTable[static_cast<std::size_t>(j)];
  const CosSin t = kThirdDegreeTable[static_cast<std::size_t>(-j)];
  return {t.cos, -t.sin};
}

// 1/k!, k = 0..7.
constexpr std::array<double, 8> kInverseFactorial = {1.0,       1.0,        1.0 / 2,    1.0 / 6,
                                                     1.0 / 24,  1.0 / 120,  1.0 / 720,  1.0 / 5040};

// f(n + h) near a whole degree n as a polynomial in u = h pi/180: the series
// of cos(n + h) and sin(R + g n + g h) to their u^7 terms. For 0 <= h <= 2
// degrees the rest is below 1e-16 (1 + |D|).
struct LocalPolynomial {
  std::array<double, 8> p{};

  double operator()(double u) const {
    const double u2 = u * u;
    const double u4 = u2 * u2;
    return (p[0] + p[1] * u) + u2 * (p[2] + p[3] * u) + u4 * ((p[4] + p[5] * u) + u2 * (p[6] + p[7] * u));
  }
};

// One value of f met by the search: either exact, or a fast value whose sign
// is certain (it lies farther than the margin from 0).
struct Sample {
  double value;
  bool exact;
};

// f(x) = cos x + D sin(R + g x) of the Placidus semi-arc search, g = m/3.
class SemiArcFunction {
 public:
  SemiArcFunction(double d_factor, double ramc, int m) : SemiArcFunction(d_factor, ramc, m, SinCosDeg(ramc)) {}

  SemiArcFunction(double d_factor, double ramc, int m, SineCosine ramc_sc)
      : d_factor_(d_factor),
        ramc_(ramc),
        m_(m),
        g_(m / 3.0),
        sin_ramc_(ramc_sc.sine),
        cos_ramc_(ramc_sc.cosine),
        margin_((1.0 + std::fabs(d_factor)) * (kSignMargin + 1e-15 * std::fabs(ramc))),
        slope_(1.01 * kRadiansPerDegree * (1.0 + std::fabs(d_factor) * std::abs(m) / 3.0)) {}

  // f exactly as written.
  double Exact(double x) const { return CosDeg(x) + d_factor_ * SinDeg(ramc_ + g_ * x); }

  // f at the whole degree n (0 <= n <= 180): the fast value from the tables
  // and the angle-addition formula when its sign is certain, the exact value
  // otherwise. The fast value and the exact one differ by the table errors
  // (about 1e-15) and by the rounding of R + g x and of the
  // degrees-to-radians product (a few units of 1e-18 |R|), far inside the
  // margin.
  Sample AtWhole(int n) const {
    const double x = n;
    if (n < 0 || n > kSemiArcWalkLimit) return {Exact(x), true};
    const CosSin a = ThirdDegree(3 * n);   // x = n degrees
    const CosSin b = ThirdDegree(m_ * n);  // g n = m n / 3 degrees
    const double fast = a.cos + d_factor_ * (sin_ramc_ * b.cos + cos_ramc_ * b.sin);
    if (std::fabs(fast) > margin_) return {fast, false};
    return {Exact(x), true};
  }

  // The polynomial of f around the whole degree n (0 <= n <= 180).
  LocalPolynomial Around(int n) const {
    const CosSin a = ThirdDegree(3 * n);
    const CosSin b = ThirdDegree(m_ * n);
    const double sin_arc = sin_ramc_ * b.cos + cos_ramc_ * b.sin;  // sin(R + g n)
    const double cos_arc = cos_ramc_ * b.cos - sin_ramc_ * b.sin;
    const double g = m_ / 3.0;
    LocalPolynomial poly;
    double g_power = 1.0;  // g^k
    for (int k = 0; k < 8; ++k) {
      // The k-th derivatives (over k!) of cos(n + h) and sin(R + g n + g h) in u.
      const double sign = (k / 2) % 2 == 0 ? 1.0 : -1.0;
      const double x_part = k % 2 == 0 ? a.cos : -a.sin;
      const double arc_part = k % 2 == 0 ? sin_arc : cos_arc;
      poly.p[static_cast<std::size_t>(k)] =
          sign * kInverseFactorial[static_cast<std::size_t>(k)] * (x_part + d_factor_ * arc_part * g_power);
      g_power *= g;
    }
    return poly;
  }

  // f at x = n + h near the whole degree of `poly` (h the exact remainder):
  // the polynomial's value when its sign is certain, the exact one otherwise.
  Sample AtNear(const LocalPolynomial& poly, double x, double h) const {
    if (!(h >= 0 && h <= 2)) return {Exact(x), true};
    const double fast = poly(h * kRadiansPerDegree);
    if (std::fabs(fast) > margin_) return {fast, false};
    return {Exact(x), true};
  }

  // How many whole degrees after a sample of value f_n no sign change can
  // follow: |f| falls by at most `slope` a degree, so it stays beyond the
  // margin for that many degrees.
  int SureRun(double f_n) const {
    const double run = (std::fabs(f_n) - margin_) / slope_;
    return run >= 1 ? (run < kSemiArcWalkLimit ? static_cast<int>(run) : kSemiArcWalkLimit) : 0;
  }

  // The sign of d = f(xa) f(xb) as the loop sees it: +1 when d > 0, -1 when
  // d < 0, 0 when neither (d is 0, or not a number). Where either value lies
  // within the margin both are made exact and d is their exact product, so
  // a d of exactly 0, or an underflow, comes out as the loop has it.
  int ProductSign(Sample& fa, double xa, Sample& fb, double xb) const {
    if (std::fabs(fa.value) > margin_ && std::fabs(fb.value) > margin_) return (fa.value > 0) == (fb.value > 0) ? 1 : -1;
    if (!fa.exact) fa = {Exact(xa), true};
    if (!fb.exact) fb = {Exact(xb), true};
    const double d = fa.value * fb.value;
    return d > 0 ? 1 : d < 0 ? -1 : 0;
  }

 private:
  double d_factor_;
  double ramc_;
  int m_;
  double g_;
  double sin_ramc_;
  double cos_ramc_;
  double margin_;
  double slope_;  // bound of |f'| per degree: (1 + |D g|) pi/180, with room
};

// The Placidus semi-arc search: starting at x = 0 with step 1 and d = 1,
// while d > 0 or step > 0.0005: d := f(x) f(x + step); x := x + step; if
// d < 0, step back and halve the step. The result is the left end of the
// first whole-degree bracket in which f changes sign, narrowed by eleven
// halvings to a step of 1/2048 degree.
//
// The loop's path (and so its result) depends on f only through the sign
// of d. Each f is therefore first taken from tables and angle-addition
// formulas, and evaluated exactly only where that fast value lies within
// the margin of 0 and its sign could be in doubt (see SemiArcFunction); and
// f(x + step) of one pass is kept as f(x) of the next (the same double x).
// The x values are the loop's own, so the bracket and the result are the
// very ones of the plain loop, bit for bit.
// The walk is bounded: nullopt when it reaches kSemiArcWalkLimit degrees
// without a sign change (no semi-arc), or when f is not a number.
std::optional<double> SemiArc(double d_factor, double ramc, int m) {
  const SemiArcFunction f(d_factor, ramc, m);
  double x = 0.0;
  int n = 0;
  Sample f_x = f.AtWhole(0);
  if (!std::isfinite(f_x.value)) return std::nullopt;

  // The whole-degree walk. Where |f| is large, f cannot change sign within
  // the next few degrees (SureRun), so those brackets are passed over at
  // once: the loop would have found d > 0 in each of them.
  bool found = false;
  while (n < kSemiArcWalkLimit) {
    const int run = f.SureRun(f_x.value);
    if (run > 1) {
      n = std::min(n + run - 1, kSemiArcWalkLimit);
      x = n;
      f_x = f.AtWhole(n);
      if (n == kSemiArcWalkLimit) break;
    }
    const double x_next = x + 1.0;
    Sample f_next = f.AtWhole(n + 1);
    if (f.ProductSign(f_x, x, f_next, x_next) < 0) {
      found = true;  // the bracket [x, x + 1]
      break;
    }
    x = x_next;
    ++n;
    f_x = f_next;
  }
  if (!found) return std::nullopt;

  // Narrowing within [n, n + 1], the loop exactly, from the state it is in
  // after the first halving.
  const LocalPolynomial poly = f.Around(n);
  double step = 0.5;
  int d_sign = -1;
  while (d_sign > 0 || step > 0.0005) {
    if (x > kSemiArcWalkLimit) return std::nullopt;
    const double x_next = x + step;
    Sample f_next = f.AtNear(poly, x_next, x_next - n);
    d_sign = f.ProductSign(f_x, x, f_next, x_next);
    const double x_before = x;
    x = x_next;
    if (d_sign < 0) {
      x = x - step;
      step = step / 2;
      if (x != x_before) f_x = f.AtNear(poly, x, x - n);
    } else {
      f_x = f_next;
    }
  }
  return x;
}

// Placidus: D = tan phi' tan eps; for cusps 7 to 12, g = (k - 10)/3, the
// semi-arc x of cos x + D sin(R + g x) = 0, alpha = R + g x and the ecliptic
// point of right ascension alpha. Cusps 1 to 6 are cusps 7 to 12 plus 180.
// False, with the cusps left unspecified, when some semi-arc does not exist.
bool Placidus(const HouseSphere& s, HouseCusps& out) {
  const double d_factor = s.tan_latitude * s.tan_obliquity;
  for (int k = 7; k <= 12; ++k) {
    const double g = (k - 10) / 3.0;
    const std::optional<double> x = SemiArc(d_factor, s.ramc, k - 10);
    if (!x) return false;
    const SineCosine alpha = SinCosDeg(s.ramc + g * *x);
    const auto index = static_cast<std::size_t>(k);
    out.cusp[index] = ArcTan2Deg(alpha.sine, alpha.cosine * s.cos_obliquity);
    out.cusp[index - 6] = out.cusp[index] + 180;
  }
  return true;
}

// Beyond the polar circles, |tan phi' tan eps| >= 1, part of the ecliptic
// never rises or never sets. Placidus and Koch divide the semi-arcs of the
// ecliptic's points, so there they have no sound cusps: where their
// formulas still give numbers (a semi-arc search that meets some sign
// change, an arcsine argument that happens to lie inside (-1, 1)) those
// cusps are wrong, cusp 10 of Koch landing on the Nadir in about half of
// the charts. Both fall back on the whole of that region.
bool BeyondThePolarCircles(const HouseSphere& s) { return !(std::fabs(s.tan_latitude * s.tan_obliquity) < 1.0); }

// The two systems that fall back, as their table rows call them.
bool PlacidusInside(const HouseSphere& s, HouseCusps& out) { return !BeyondThePolarCircles(s) && Placidus(s, out); }
bool KochInside(const HouseSphere& s, HouseCusps& out) { return !BeyondThePolarCircles(s) && Koch(s, out); }

}  // namespace

// Greenwich sidereal time, mean and true obliquity (nutation in obliquity
// only) and the right ascension of the meridian. Meeus, Astronomical
// Formulae for Calculators, sidereal time and nutation. theta = 15 (h + 6.6460659 +
// 2400.051262 T + 0.00002581 T^2): T already holds the time of day, so adding
// h itself supplies the sidereal rate. No nutation in longitude enters the
// sidereal time. theta and R = theta + lambda are not reduced.
HouseFrame ComputeHouseFrame(double t, double geo_longitude, double time_of_day) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  HouseFrame frame;
  frame.sidereal_time = 15 * (time_of_day + 6.6460659 + 2400.051262 * t + 0.00002581 * t2);
  frame.mean_obliquity = 23.45229 - 0.0130125 * t - 0.00000164 * t2 + 0.000000503 * t3;
  const double sun_mean_longitude = 279.6967 + 36000.7689 * t + 0.000303 * t2;
  const double node = 259.1833 - 1934.142 * t + 0.002078 * t2;
  frame.nutation_obliquity_seconds = (9.21 + 0.00091 * t) * CosDeg(node) +
                                     (0.5522 - 0.00029 * t) * CosDeg(2 * sun_mean_longitude) -
                                     0.0904 * CosDeg(2 * node);
  frame.obliquity = frame.mean_obliquity + frame.nutation_obliquity_seconds / 3600;
  frame.ramc = frame.sidereal_time + geo_longitude;
  return frame;
}

// The cusps of one system from R, the true obliquity and the geographic
// latitude (turned into the geocentric one here). Placidus and Koch fall
// back to Topocentric beyond the polar circles. At the poles themselves
// (latitude +-90, or a latitude that is not a number) nothing is computed:
// what the formulas gave there depended on the rounding of tan 90 degrees.
HouseCusps HousesFromMeridian(double ramc, double obliquity, double geo_latitude, HouseSystem system,
                              HouseLatitude latitude) {
  HouseCusps out;
  out.system_used = system;
  if (!(std::fabs(geo_latitude) < 90)) {
    out.at_pole = true;
    return out;
  }
  const HouseSphere s = MakeSphere(ramc, obliquity, geo_latitude, latitude);
  const HouseSystemRecord& record = HouseSystemRecordOf(system);
  out.system_used = record.id;
  if (record.cusps(s, out)) return out;
  out = HouseCusps{};
  Topocentric(s, out);
  out.system_used = kTopocentric;
  out.fell_back = true;
  return out;
}

double MidheavenOf(double ramc, double obliquity) {
  const SineCosine r = SinCosDeg(ramc);
  return ArcTan2Deg(r.sine, r.cosine * CosDeg(obliquity));
}

// A point of the ecliptic at longitude l has the declination
// asin(sin eps sin l) and the right ascension atan2(sin l cos eps, cos l);
// on the upper meridian it stands 90 - |phi - delta| above the horizon, and
// it lies in the eastern half of the sky where its hour angle R - alpha has
// a negative sine.
bool TurnToTheCulminatingPoint(HouseCusps& cusps, double ramc, double obliquity, double geo_latitude,
                               HouseLatitude latitude) {
  if (cusps.at_pole) return false;
  const double phi = latitude == HouseLatitude::kGeographic
                         ? geo_latitude
                         : std::atan(0.993305 * TanDeg(geo_latitude)) * kDegreesPerRadian;
  bool turn = false;
  if (cusps.system_used == kEqualFromAscendant) {
    const SineCosine a = SinCosDeg(cusps.cusp[1]);
    const double alpha = ArcTan2Deg(a.sine * CosDeg(obliquity), a.cosine);
    turn = !(SinDeg(ramc - alpha) < 0);
  } else {
    const double declination = ArcSin(SinDeg(obliquity) * SinDeg(cusps.cusp[10])) * kDegreesPerRadian;
    turn = !(90 - std::fabs(phi - declination) > 0);
  }
  if (!turn) return false;
  for (int k = 1; k <= 12; ++k) cusps.cusp[static_cast<std::size_t>(k)] += 180.0;
  return true;
}

namespace {

// One record per system, in HouseSystem order: the setup screen's name, the
// batch tool's, and the cusps.
constexpr std::array<HouseSystemRecord, kHouseSystemCount> kHouseSystems = {{
    {kTopocentric, "ТОПОЦЕНТРИЧЕСКАЯ"_cp, "Topocentric", Topocentric},
    {kPlacidus, "ПЛАЦИДУС"_cp, "Placidus", PlacidusInside},
    {kRegiomontanus, "РЕГИМОНТАНУС"_cp, "Regiomontanus", Regiomontanus},
    {kCampanus, "КАМПАНУС"_cp, "Campanus", Campanus},
    {kKoch, "КОХ"_cp, "Koch", KochInside},
    {kEqualFromAscendant, "РАВНОДОМНАЯ ОТНОСИТЕЛЬНО - ASC"_cp, "Equal from the Ascendant", EqualFromAscendant},
}};

static_assert([] {
  for (int k = 0; k < kHouseSystemCount; ++k)
    if (kHouseSystems[static_cast<std::size_t>(k)].id != k) return false;
  return true;
}(), "the house system records stand in HouseSystem order");

}  // namespace

std::span<const HouseSystemRecord, kHouseSystemCount> HouseSystems() { return kHouseSystems; }

// An unknown system number is taken as Topocentric (the setup screen offers
// 0..5 only).
const HouseSystemRecord& HouseSystemRecordOf(HouseSystem system) {
  const auto index = static_cast<std::size_t>(system);
  return kHouseSystems[index < kHouseSystems.size() ? index : 0];
}

std::optional<HouseSystem> HouseSystemOfNumber(int number) {
  if (number < 0 || number >= kHouseSystemCount) return std::nullopt;
  return static_cast<HouseSystem>(number);
}

HouseCusps ComputeHouses(double t, double geo_longitude, double geo_latitude, double time_of_day,
                         HouseSystem system, HouseLatitude latitude) {
  const HouseFrame frame = ComputeHouseFrame(t, geo_longitude, time_of_day);
  return HousesFromMeridian(frame.ramc, frame.obliquity, geo_latitude, system, latitude);
}

}  // namespace radix
