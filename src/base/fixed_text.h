// A double written with a fixed number of decimals, the digits exactly
// those of printf's "%.*f" (the value's exact binary expansion rounded to
// the nearest, a tie to the even digit; a negative value, -0.0 included,
// with its minus sign), without printf: the batch writes millions of them.
//
// The value's 53-bit significand times 5^decimals is a whole number of at
// most 110 bits; shifted by the binary exponent plus the decimals it is the
// scaled value, and the bits shifted out decide the rounding exactly.
// Values whose scaled integer part does not fit in 64 bits, infinities and
// NaN go through std::to_chars, which gives printf's digits too.
#pragma once

#include <cstddef>
#include <string>

namespace radix {

// The most decimals AppendFixed takes; more count as this many.
inline constexpr int kFixedDecimalsMax = 17;

// Appends x with `decimals` decimals (0..kFixedDecimalsMax; a negative count
// counts as 0) to out.
void AppendFixed(std::string& out, double x, int decimals);

// x with `decimals` decimals, as AppendFixed writes it.
std::string FixedText(double x, int decimals);

}  // namespace radix
