#include "aspects/placement.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "aspects/aspect_catalogue.h"
#include "sphere/angles.h"
#include "sphere/special_points.h"

namespace radix {

namespace {

constexpr std::int64_t kTurnUnits = 3600000;  // 360 degrees in ten-thousandths

// Trunc(degrees * 10000) as a whole number; nullopt for a value that is not a
// finite longitude-sized number (a cusp that is NaN or was never computed
// would otherwise overflow the conversion).
std::optional<std::int64_t> TenThousandths(double degrees) {
  const double scaled = degrees * 10000;
  if (!(std::fabs(scaled) < 1e15)) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(scaled));
}

}  // namespace

// Trunc(longitude / 30) + 1 for a longitude in [0, 360). Others are reduced
// first, so the result always names a sign; an object that was not computed
// (or NaN) gets 0 rather than a number no sign table has.
int SignOfLongitude(double longitude) {
  if (!std::isfinite(longitude)) return 0;
  if (!(longitude >= 0 && longitude < 360)) longitude = Reduce360(longitude);
  return static_cast<int>(std::trunc(longitude / 30)) + 1;
}

int SignOfLongitude(Longitude longitude) { return longitude.computed() ? SignOfLongitude(longitude.degrees()) : 0; }

// House k runs from cusp k to cusp k + 1 (house 12 to cusp 1). The longitude
// is first moved forward by the cusp orb, so that a body less than cusp_orb
// degrees before a cusp counts in the house that cusp opens; then everything
// is compared in whole ten-thousandths of a degree, a house that contains
// 0 Aries having its end moved on by a full turn. 0 when no house matches,
// and for an object that was not computed.
int HouseOfLongitude(const ChartPositions& chart, Longitude longitude, double cusp_orb) {
  if (!longitude.computed()) return 0;
  const double x = ReduceModulo(longitude.degrees() + cusp_orb, 360);
  const std::optional<std::int64_t> big_x = TenThousandths(x);
  if (!big_x) return 0;
  for (int k = 1; k <= 12; ++k) {
    const int next = k == 12 ? 1 : k + 1;
    const std::optional<std::int64_t> a = TenThousandths(chart.cusp(k).degrees());
    std::optional<std::int64_t> b = TenThousandths(chart.cusp(next).degrees());
    if (!a || !b) return 0;
    if (*b < *a) *b += kTurnUnits;
    if ((*a <= *big_x && *big_x < *b) || (*a <= *big_x + kTurnUnits && *big_x + kTurnUnits < *b)) return k;
  }
  return 0;
}

ObjectId HouseCuspObject(const ChartPositions& chart, ObjectId object, double cusp_orb) {
  const int house = HouseOfLongitude(chart, chart[object], cusp_orb);
  return kCuspObject[static_cast<std::size_t>(house)];  // entry 0 is kAscendant
}

// A day chart has the Sun in houses 7 to 12, above the horizon (with the
// cusp orb, so a Sun a little below the Descendant already counts).
bool IsDayChart(const ChartPositions& chart, double cusp_orb) {
  const int house = HouseOfLongitude(chart, chart[kSun], cusp_orb);
  return house >= 7 && house <= 12;
}

double PartOfFortune(const ChartPositions& chart, double cusp_orb) {
  return PartOfFortune(IsDayChart(chart, cusp_orb), chart[kAscendant].degrees(), chart[kMoon].degrees(),
                       chart[kSun].degrees());
}

double PointOfSaturn(const ChartPositions& chart, double cusp_orb) {
  return PointOfSaturn(IsDayChart(chart, cusp_orb), chart[kAscendant].degrees(), chart[kMars].degrees(),
                       chart[kSaturn].degrees());
}

namespace {

// With d the difference of two longitudes reduced to [0, 360): the distance
// from the aspect is the smaller of |d - angle| and |d - 360 + angle|.
// (Neither is ever NaN for a finite d, so the plain comparison gives what
// fmin would.)
double DistanceFromAspect(double d, double angle) {
  const double e1 = std::fabs(d - angle);
  const double e2 = std::fabs(d - 360 + angle);
  return e2 < e1 ? e2 : e1;
}

// Strictly within the orb.
bool WithinOrb(double d, double angle, double orb) { return DistanceFromAspect(d, angle) < orb; }

}  // namespace

double AspectDistance(double angle, double longitude1, double longitude2) {
  return DistanceFromAspect(ReduceModulo(longitude1 - longitude2, 360), angle);
}

bool AspectTest(double angle, double orb, double longitude1, double longitude2) {
  return WithinOrb(ReduceModulo(longitude1 - longitude2, 360), angle, orb);
}

// Aspects 1 to 20 in catalogue order, those outside current_aspects skipped;
// so when two selected aspects both hold, the earlier one wins. An object
// that has not been computed forms no aspect.
AspectNumber FirstAspect(const ChartPositions& chart1, ObjectId object1, const ChartPositions& chart2,
                         ObjectId object2, double orb, const AspectSet& current_aspects) {
  if (!chart1[object1].computed() || !chart2[object2].computed()) return 0;
  const double longitude1 = chart1[object1].degrees();
  const double longitude2 = chart2[object2].degrees();
  // The reduced difference is the same for every aspect: reduced once.
  const double d = ReduceModulo(longitude1 - longitude2, 360);
  // The catalogue's angles by aspect number, read once.
  static const std::array<double, kAspectCount + 1> angles = [] {
    std::array<double, kAspectCount + 1> a{};
    for (AspectNumber k = 1; k <= kAspectCount; ++k) a[static_cast<std::size_t>(k)] = AspectCatalogueRow(k).angle;
    return a;
  }();
  // The members of the set in ascending order, bit by bit.
  for (std::uint32_t members = current_aspects.bits; members != 0; members &= members - 1) {
    const AspectNumber k = std::countr_zero(members);
    if (k < 1 || k > kAspectCount) continue;
    if (WithinOrb(d, angles[static_cast<std::size_t>(k)], orb)) return k;
  }
  return 0;
}

}  // namespace radix
