#include "base/real6.h"

#include <cmath>

namespace radix {

std::optional<Real6Bytes> EncodeReal6(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  Real6Bytes out{};
  if (x == 0.0) return out;
  const bool negative = std::signbit(x);
  int exponent = 0;
  // frexp gives m in [0.5, 1): x = m * 2^exponent.
  double m = std::frexp(std::fabs(x), &exponent);
  // 40 significant bits: the hidden one and 39 stored ones.
  double scaled = std::ldexp(m, 40);  // in [2^39, 2^40), exact
  double rounded = std::nearbyint(scaled);  // default mode: to nearest, ties to even
  if (rounded >= std::ldexp(1.0, 40)) {
    rounded = std::ldexp(1.0, 39);
    ++exponent;
  }
  // value = rounded * 2^(exponent - 40) = (rounded / 2^39) * 2^(exponent - 1)
  int biased = exponent - 1 + 129;
  if (biased > 255) return std::nullopt;
  if (biased < 1) {
    // Below the smallest Real6 (2^-128): zero, or that smallest value where
    // it is the nearer of the two (above half of it; the exact half to zero).
    if (std::fabs(x) <= std::ldexp(1.0, -129)) return out;
    out[0] = 1;
    if (negative) out[5] = 0x80;
    return out;
  }
  auto mantissa = static_cast<std::uint64_t>(rounded) - (std::uint64_t{1} << 39);
  out[0] = static_cast<std::uint8_t>(biased);
  for (int i = 1; i <= 5; ++i) {
    out[i] = static_cast<std::uint8_t>(mantissa & 0xFF);
    mantissa >>= 8;
  }
  if (negative) out[5] |= 0x80;
  return out;
}

double DecodeReal6(const std::uint8_t* bytes) {
  if (bytes[0] == 0) return 0.0;
  std::uint64_t mantissa = 0;
  for (int i = 5; i >= 1; --i) mantissa = (mantissa << 8) | bytes[i];
  const bool negative = (mantissa >> 39) & 1;
  mantissa &= (std::uint64_t{1} << 39) - 1;
  mantissa |= std::uint64_t{1} << 39;
  double value = std::ldexp(static_cast<double>(mantissa), bytes[0] - 129 - 39);
  return negative ? -value : value;
}

double DecodeReal6(const Real6Bytes& bytes) { return DecodeReal6(bytes.data()); }

}  // namespace radix
