// Real6: the 6-byte floating-point format of the Pluto table file.
//
// Byte 0 is the exponent biased by 129 (0 means the value zero); bytes 1..5
// hold a 39-bit mantissa, little-endian, with the leading 1 implied; the top
// bit of byte 5 is the sign. The value is (1 + f / 2^39) * 2^(e - 129).
//
// The program computes in double and keeps double in memory: Real6 exists
// only where bytes are read from or written to a file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace radix {

using Real6Bytes = std::array<std::uint8_t, 6>;

// Encodes x, rounding the mantissa to nearest with ties to even. Refuses
// (nullopt) NaN, infinities and magnitudes beyond the largest Real6
// (about 1.7e38). Magnitudes below the smallest one (2^-128) become zero or
// that smallest value, whichever is nearer.
std::optional<Real6Bytes> EncodeReal6(double x);

// Decodes six bytes exactly (every Real6 value is a double).
double DecodeReal6(const Real6Bytes& bytes);
double DecodeReal6(const std::uint8_t* bytes);

}  // namespace radix
