// Arbitrary doubles through the packed sexagesimal conversions, the text
// forms of a moment, the 6-byte real and the angle reductions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/real6.h"
#include "chart/sexagesimal.h"
#include "sphere/angles.h"
#include "sphere/calendar.h"
#include "fuzz_require.h"

namespace {

void Try(double x) {
  using namespace radix;
  const double packed = ToPacked(x);
  const double decimal = FromPacked(x);
  (void)RoundHalfEven(x);
  if (std::isfinite(x) && std::fabs(x) < 1e9) {
    // Within the range of angles and hours, both are finite and a packed
    // value reads back to within a second.
    Require(std::isfinite(packed) && std::isfinite(decimal));
    Require(std::fabs(FromPacked(packed) - x) <= 1.0 / 7200.0 + std::fabs(x) * 1e-12);
  }
  (void)FormatDate(x);
  (void)FormatDateTime(x);
  (void)FormatDateTimeHMS(x);
  const CalendarDate date = DateFromMoment(x);
  Require(date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31);
  Require(date.hour >= 0.0 && date.hour < 24.0);

  const auto bytes = EncodeReal6(x);
  if (bytes) {
    const double back = DecodeReal6(*bytes);
    // Half a unit in the last place; below the smallest value (2^-128), the
    // nearer of zero and that value.
    Require(std::fabs(back - x) <= std::fabs(x) * std::ldexp(1.0, -40) ||
            (std::fabs(x) < std::ldexp(1.0, -128) && std::fabs(back - x) <= std::ldexp(1.0, -129)));
    const auto again = EncodeReal6(back);
    Require(again && *again == *bytes);
  } else {
    Require(!std::isfinite(x) || std::fabs(x) > 1.7e38);
  }

  if (std::isfinite(x)) {
    const double r = Reduce360(x);
    Require(r >= 0.0 && r < 360.0);
    const double s = Separation(x);
    Require(s >= 0.0 && s <= 180.0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + sizeof(double) <= size; i += sizeof(double)) {
    double x;
    std::memcpy(&x, data + i, sizeof x);
    Try(x);
  }
  // Six bytes as a Real6: decoding never fails and re-encodes to itself
  // (the sign of zero and a zero exponent's mantissa aside).
  for (std::size_t i = 0; i + 6 <= size; i += 6) {
    radix::Real6Bytes bytes;
    std::memcpy(bytes.data(), data + i, 6);
    const double x = radix::DecodeReal6(bytes);
    Require(std::isfinite(x));
    if (bytes[0] != 0) Require(radix::EncodeReal6(x) == bytes);
  }
  return 0;
}
