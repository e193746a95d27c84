#include "sphere/special_points.h"

#include <cmath>
#include <cstdint>

#include "sphere/calendar.h"

namespace radix {

// Proserpina, a slow fictitious planet: from the Greenwich date of Moment t
// (the hour is dropped, only whole days count) N = months since January
// 1900, a = 0.0384 (N + day/30.5) - 8.64 (0.0384 degrees a month), and a
// yearly loop of 0.35 degrees: 180 + a + 0.35 sin(0.523 (b - c)) with
// b = (month - 1) + day/30.5 + 3.23 and c = (year - 2009)/65, the sine taken
// of radians. Degrees, not reduced.
double ComputeProserpina(double t) {
  const CalendarDate date = DateFromMoment(t);
  // A 32-bit count for every year the calendar serves; formed in 64 bits so
  // that a moment millions of years out cannot overflow it.
  const std::int64_t months = (std::int64_t{date.year} - 1900) * 12 + (date.month - 1);
  const double a = 0.0384 * (static_cast<double>(months) + date.day / 30.5) - 8.64;
  const double b = (date.month - 1) + date.day / 30.5 + 3.23;
  const double c = (date.year - 2009) / 65.0;
  return 180 + a + 0.35 * std::sin(0.523 * (b - c));
}

// Part of Fortune: Ascendant + Moon - Sun by day, Ascendant - Moon + Sun by
// night. Degrees, not reduced.
double PartOfFortune(bool day_chart, double ascendant, double moon, double sun) {
  return day_chart ? ascendant + moon - sun : ascendant - moon + sun;
}

// Point of Saturn: Ascendant + Mars - Saturn by day, Ascendant - Mars +
// Saturn by night. Degrees, not reduced.
double PointOfSaturn(bool day_chart, double ascendant, double mars, double saturn) {
  return day_chart ? ascendant + mars - saturn : ascendant - mars + saturn;
}

}  // namespace radix
