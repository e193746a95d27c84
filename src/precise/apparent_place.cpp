#include "precise/apparent_place.h"

#include <cmath>
#include <numbers>

namespace radix::precise {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kLightAuPerDay = 173.1446326846693;  // c in AU a day
// The Earth-Moon mass ratio of DE405, as the segments were made with.
constexpr double kEarthMoonMassRatio = 81.30056;
// 2 G M_sun / c^2, AU.
constexpr double kSunDeflection = 2 * 9.8706e-9;
constexpr double kMeanLunarInclination = 5.1453964;

Vector3 Minus(const Vector3& a, const Vector3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vector3 Plus(const Vector3& a, const Vector3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vector3 Scaled(const Vector3& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
double Dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double Length(const Vector3& a) { return std::sqrt(Dot(a, a)); }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Reduce360(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360.0 : r;
}

// The Earth from the barycentre and the Moon: the barycentre less the
// Moon's share of the Earth-Moon vector.
StateVector EarthOf(const StateVector& barycentre, const StateVector& moon) {
  const double share = 1 / (1 + kEarthMoonMassRatio);
  return {Minus(barycentre.position, Scaled(moon.position, share)),
          Minus(barycentre.velocity, Scaled(moon.velocity, share))};
}

// The body's heliocentric position at a Julian day of TT.
std::optional<Vector3> Heliocentric(const SegmentFile& file, PreciseBody body, double julian_day) {
  switch (body) {
    case PreciseBody::kSun:
      return Vector3{0, 0, 0};
    case PreciseBody::kMoon: {
      const auto barycentre = file.State(SegmentBody::kEarthMoonBarycentre, julian_day);
      const auto moon = file.State(SegmentBody::kMoon, julian_day);
      if (!barycentre || !moon) return std::nullopt;
      return Plus(EarthOf(*barycentre, *moon).position, moon->position);
    }
    default: {
      // The planets, Pluto and Chiron follow the Moon and the barycentre in
      // both orders.
      const auto state = file.State(static_cast<SegmentBody>(static_cast<int>(body)), julian_day);
      if (!state) return std::nullopt;
      return state->position;
    }
  }
}

// The ecliptic longitude and latitude of a vector of date, degrees.
EclipticPlace PlaceOf(const Vector3& v) {
  EclipticPlace place;
  place.distance = Length(v);
  place.longitude = std::atan2(v[1], v[0]) / kRadiansPerDegree;
  place.latitude = std::asin(v[2] / place.distance) / kRadiansPerDegree;
  return place;
}

}  // namespace

std::optional<Instant> InstantAt(const SegmentFile& file, double julian_day_ut, double delta_t_days) {
  Instant instant;
  instant.julian_day_ut = julian_day_ut;
  instant.julian_day_tt = julian_day_ut + delta_t_days;
  const auto barycentre = file.State(SegmentBody::kEarthMoonBarycentre, instant.julian_day_tt);
  const auto moon = file.State(SegmentBody::kMoon, instant.julian_day_tt);
  if (!barycentre || !moon) return std::nullopt;
  instant.moon = *moon;
  instant.earth = EarthOf(*barycentre, *moon);
  instant.orientation = EarthOrientationAt(instant.julian_day_tt);
  return instant;
}

// Light time by iteration (three rounds leave under a microsecond for every
// body), then the deflection p + (2 mu / c^2 E) ((p.q) e - (e.p) q) / (1 +
// q.e) with p, q, e the unit vectors Earth to body, Sun to body and Sun to
// Earth (Explanatory Supplement, 1992, 3.324; not for the Sun and the Moon),
// then the aberration p + v/c - p (p.v/c), renormalized.
std::optional<EclipticPlace> ApparentPlace(const SegmentFile& file, const Instant& instant, PreciseBody body) {
  const Vector3& earth = instant.earth.position;
  auto at = Heliocentric(file, body, instant.julian_day_tt);
  if (!at) return std::nullopt;
  Vector3 from_earth = Minus(*at, earth);
  for (int round = 0; round < 3; ++round) {
    at = Heliocentric(file, body, instant.julian_day_tt - Length(from_earth) / kLightAuPerDay);
    if (!at) return std::nullopt;
    from_earth = Minus(*at, earth);
  }
  const double distance = Length(from_earth);
  Vector3 p = Scaled(from_earth, 1 / distance);
  if (body != PreciseBody::kSun && body != PreciseBody::kMoon) {
    const double earth_distance = Length(earth);
    const Vector3 e = Scaled(earth, 1 / earth_distance);
    const Vector3 q = Scaled(*at, 1 / Length(*at));
    const double k = kSunDeflection / earth_distance / (1 + Dot(q, e));
    p = Plus(p, Scaled(Minus(Scaled(e, Dot(p, q)), Scaled(q, Dot(e, p))), k));
    p = Scaled(p, 1 / Length(p));
  }
  const Vector3 v = Scaled(instant.earth.velocity, 1 / kLightAuPerDay);
  p = Minus(Plus(p, v), Scaled(p, Dot(p, v)));
  EclipticPlace place = PlaceOf(Apply(instant.orientation.precession, p));
  place.distance = distance;
  place.longitude = Reduce360(place.longitude + instant.orientation.nutation.longitude);
  return place;
}

// The node is where the orbit's plane (normal r x v) crosses the ecliptic
// of date (normal n, the ecliptic pole of date in J2000 coordinates): along
// n x (r x v), the ascending one.
double TrueNode(const Instant& instant) {
  const Matrix3& p = instant.orientation.precession;
  const Vector3 pole = p[2];
  const Vector3 normal = Cross(instant.moon.position, instant.moon.velocity);
  const Vector3 node = Apply(p, Cross(pole, normal));
  return Reduce360(std::atan2(node[1], node[0]) / kRadiansPerDegree + instant.orientation.nutation.longitude);
}

namespace {

// The mean node of date, degrees (Meeus 47.7).
double MeanNodeOfDate(double t) {
  return 125.0445479 + t * (-1934.1362891 + t * (0.0020754 + t * (1.0 / 467441 + t * (-1.0 / 60616000))));
}

// The mean perigee of date: the Moon's mean longitude less its mean anomaly
// (Meeus 47.1 and 47.4), degrees.
double MeanPerigeeOfDate(double t) {
  const double longitude =
      218.3164477 + t * (481267.88123421 + t * (-0.0015786 + t * (1.0 / 538841 + t * (-1.0 / 65194000))));
  const double anomaly =
      134.9633964 + t * (477198.8675055 + t * (0.0087414 + t * (1.0 / 69699 + t * (-1.0 / 14712000))));
  return longitude - anomaly;
}

}  // namespace

double MeanNode(const Instant& instant) {
  const double t = CenturiesFromJ2000(instant.julian_day_tt);
  return Reduce360(MeanNodeOfDate(t) + instant.orientation.nutation.longitude);
}

// The apogee lies 180 degrees from the perigee along the mean orbit; from
// the node that is the arc u, whose ecliptic longitude counts from the node
// as atan2(cos i sin u, cos u).
double MeanApogee(const Instant& instant) {
  const double t = CenturiesFromJ2000(instant.julian_day_tt);
  const double node = MeanNodeOfDate(t);
  const double u = (MeanPerigeeOfDate(t) + 180 - node) * kRadiansPerDegree;
  const double along = std::atan2(std::cos(kMeanLunarInclination * kRadiansPerDegree) * std::sin(u), std::cos(u));
  return Reduce360(node + along / kRadiansPerDegree + instant.orientation.nutation.longitude);
}

}  // namespace radix::precise
