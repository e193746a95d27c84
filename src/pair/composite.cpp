#include "pair/composite.h"

#include <cmath>

#include "aspects/placement.h"
#include "chart/object_id.h"
#include "sphere/angles.h"
#include "sphere/houses.h"

namespace radix {

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

bool IsHouseObject(ObjectId object) {
  if (object == kAscendant || object == kDescendant || object == kNadir || object == kZenith) return true;
  for (int k = 1; k <= 12; ++k)
    if (kCuspObject[static_cast<std::size_t>(k)] == object) return true;
  return false;
}

// The input both the composite and the Davison chart stand on: the mean
// moment at the mean place, the objects both charts kept.
ObjectMarks SharedMarks(const Chart& first, const Chart& second) {
  ObjectMarks marks{};
  for (int i = 0; i < kObjectCount; ++i) {
    const ObjectId object = ObjectAt(i);
    if (first.marks()[object] != kMarkOff && second.marks()[object] != kMarkOff) marks[object] = first.marks()[object];
  }
  return marks;
}

// The right ascension of the meridian whose Midheaven is `midheaven`: the
// inverse of MidheavenOf, in the same quadrant.
double MeridianOf(double midheaven, double obliquity) {
  const SineCosine m = SinCosDeg(midheaven);
  return ArcTan2Deg(m.sine * CosDeg(obliquity), m.cosine);
}

// The culminating point of the ecliptic at a chart's meridian, in [0, 360).
// Not the chart's cusp 10 in every system: the Equal system reckons it from
// the Ascendant.
double TrueMidheaven(const ChartInput& input) {
  const HouseFrame frame = ComputeHouseFrame(input.moment(), input.geo_longitude(), input.time_of_day());
  return Reduce360(MidheavenOf(frame.ramc, frame.obliquity));
}

void SetHouses(const Chart& first, const Chart& second, const ChartOptions& options, CompositeHouses method,
               const ChartInput& input, Chart& composite) {
  ChartPositions& p = composite.positions;
  if (!first.positions.houses_computed() || !second.positions.houses_computed()) {
    composite.notes.houses_at_pole = first.notes.houses_at_pole || second.notes.houses_at_pole;
    return;
  }
  if (method == CompositeHouses::kCuspMidpoints) {
    for (int k = 1; k <= 12; ++k) {
      const ObjectId cusp = kCuspObject[static_cast<std::size_t>(k)];
      p[cusp] = Longitude::Of(Midpoint(first[cusp].degrees(), second[cusp].degrees()));
    }
    p.house_system = first.positions.house_system;
    return;
  }
  const double midheaven = Midpoint(TrueMidheaven(first.input), TrueMidheaven(second.input));
  const double obliquity = ComputeHouseFrame(input.moment(), input.geo_longitude(), input.time_of_day()).obliquity;
  HouseCusps cusps = HousesFromMeridian(MeridianOf(midheaven, obliquity), obliquity, input.geo_latitude(),
                                        options.house_system);
  if (cusps.at_pole) {
    composite.notes.houses_at_pole = true;
    return;
  }
  for (int k = 1; k <= 12; ++k)
    p[kCuspObject[static_cast<std::size_t>(k)]] =
        Longitude::Of(Reduce360(cusps.cusp[static_cast<std::size_t>(k)]));
  p.house_system = cusps.system_used;
  composite.notes.house_fallback = cusps.fell_back;
}

}  // namespace

Result<GeoPlace> MeanPlace(GeoPlace a, GeoPlace b) {
  const auto unit = [](GeoPlace place) {
    const double lat = place.latitude / kDegrees;
    const double lon = place.longitude / kDegrees;
    return std::array<double, 3>{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  };
  const std::array<double, 3> u = unit(a);
  const std::array<double, 3> v = unit(b);
  const double x = u[0] + v[0];
  const double y = u[1] + v[1];
  const double z = u[2] + v[2];
  const double r = std::sqrt(x * x + y * y);
  // Antipodes sum to nothing but rounding; a millionth of the unit length
  // is some 6 m apart from exactly opposite.
  if (std::sqrt(x * x + y * y + z * z) < 1e-6) {
    Problem problem;
    problem.code = ProblemCode::kOppositePlaces;
    return problem;
  }
  GeoPlace mean;
  mean.latitude = std::atan2(z, r) * kDegrees;
  // Over a pole (both places on one meridian's two halves) the longitude is
  // that of neither; the mean latitude is the pole then, and any longitude
  // names it: the first place's is kept.
  mean.longitude = r < 1e-12 ? a.longitude : std::atan2(y, x) * kDegrees;
  // The two places on one side of the date line give +-180; east is kept.
  if (mean.longitude <= -180.0) mean.longitude += 360.0;
  return mean;
}

Chart ComputeComposite(const Chart& first, const Chart& second, const ChartOptions& options,
                       CompositeHouses houses) {
  const double moment = 0.5 * (first.input.moment() + second.input.moment());
  const Result<GeoPlace> place =
      MeanPlace({first.input.geo_latitude(), first.input.geo_longitude()},
                {second.input.geo_latitude(), second.input.geo_longitude()});
  // Antipodes: the composite's houses need only a latitude, and the plain
  // mean of the two latitudes is 0 then; the longitude is the first's.
  const GeoPlace at = place ? *place : GeoPlace{0.0, first.input.geo_longitude()};
  const ObjectMarks marks = SharedMarks(first, second);
  Chart composite{ChartInput::AtMoment(moment, at.latitude, at.longitude, marks), {}, {}};
  composite.positions.marks = marks;
  for (int i = 0; i < kObjectCount; ++i) {
    const ObjectId object = ObjectAt(i);
    if (IsHouseObject(object) || !first[object].computed() || !second[object].computed()) continue;
    composite.positions[object] = Longitude::Of(Midpoint(first[object].degrees(), second[object].degrees()));
  }
  SetHouses(first, second, options, houses, composite.input, composite);
  if (!composite.positions.houses_computed()) {
    composite.positions[kPartOfFortune] = Longitude{};
    composite.positions[kPointOfSaturn] = Longitude{};
  }
  for (int i = 0; i < kObjectCount; ++i) {
    const ObjectId object = ObjectAt(i);
    if (!composite.positions[object].computed()) composite.positions.marks[object] = kMarkOff;
  }
  return composite;
}

Result<Chart> ComputeDavison(const Chart& first, const Chart& second, const ChartOptions& options,
                             const EphemerisTables& tables) {
  const Result<GeoPlace> place =
      MeanPlace({first.input.geo_latitude(), first.input.geo_longitude()},
                {second.input.geo_latitude(), second.input.geo_longitude()});
  if (!place) return place.problem();
  const double moment = 0.5 * (first.input.moment() + second.input.moment());
  return ComputeChart(ChartInput::AtMoment(moment, place->latitude, place->longitude, SharedMarks(first, second)),
                      options, tables);
}

}  // namespace radix
