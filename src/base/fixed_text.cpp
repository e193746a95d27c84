/*
 * Writes a double in decimal using integer arithmetic only. ScaledWhole turns the bits of the
 * value into one rounded whole number, and AppendFixed splits that into integer and fraction
 * digits, filling a buffer from its end. What ScaledWhole can't hold in 64 bits, and infinities
 * and NaN, go to std::to_chars instead.
 */
#include "base/fixed_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace radix {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kPowersOfFive[kFixedDecimalsMax + 1] = {
    1ull,           5ull,           25ull,           125ull,           625ull,           3125ull,
    15625ull,       78125ull,       390625ull,       1953125ull,       9765625ull,       48828125ull,
    244140625ull,   1220703125ull,  6103515625ull,   30517578125ull,   152587890625ull,  762939453125ull};

constexpr std::uint64_t kPowersOfTen[kFixedDecimalsMax + 1] = {
    1ull,           10ull,           100ull,           1000ull,           10000ull,           100000ull,
    1000000ull,     10000000ull,     100000000ull,     1000000000ull,     10000000000ull,     100000000000ull,
    1000000000000ull, 10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull,
    100000000000000000ull};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void AppendByToChars(std::string& out, double x, int decimals) {
  // Room for the longest case: a sign, 309 integer digits, the point and 17 decimals make 328.
  char text[400];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals);
  out.append(text, r.ptr);
}

// The value |x| * 10^decimals rounded to the nearest whole number, a tie to
// the even one; false when it does not fit in 64 bits.
bool ScaledWhole(std::uint64_t bits, int decimals, std::uint64_t& whole) {
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  // A zero exponent field marks zero and the subnormals, which have no implied leading bit and
  // share this exponent.
  int exponent = -1074;
  if (biased != 0) {
    significand |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  if (significand == 0) {
    whole = 0;
    return true;
  }
  const Wide product = static_cast<Wide>(significand) * kPowersOfFive[decimals];  // below 2^93
  // Multiplying by 10^decimals is multiplying by 5^decimals, done above, and by 2^decimals, which
  // only moves the binary exponent. So the shift is all that is left to do.
  const int shift = -(exponent + decimals);
  if (shift <= 0) {
    // The first test keeps the shift counts in range; the second finds bits that would be pushed
    // past the 64th.
    if (-shift >= 64 || (product >> (64 + shift)) != 0) return false;
    whole = static_cast<std::uint64_t>(product << -shift);
    return true;
  }
  // This also keeps the shifts below under the 128 bits of Wide, where they would be undefined.
  if (shift >= 100) {  // below 2^-7: rounds to 0
    whole = 0;
    return true;
  }
  Wide scaled = product >> shift;
  const Wide rest = product & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  // For 2.5 with no decimals the shift is 51, scaled is 2 and rest equals half; 2 is even and
  // stays. For 3.5 scaled is 3, odd, and goes up to 4.
  if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
  if ((scaled >> 64) != 0) return false;
  whole = static_cast<std::uint64_t>(scaled);
  return true;
}

}  // namespace

void AppendFixed(std::string& out, double x, int decimals) {
  // Both power tables are indexed with this count, so it must be in range before ScaledWhole is
  // called.
  decimals = std::clamp(decimals, 0, kFixedDecimalsMax);
  const auto bits = std::bit_cast<std::uint64_t>(x);
  std::uint64_t whole = 0;
  if (((bits >> 52) & 0x7FF) == 0x7FF || !ScaledWhole(bits, decimals, whole)) {
    AppendByToChars(out, x, decimals);
    return;
  }
  const std::uint64_t scale = kPowersOfTen[decimals];
  // The usual counts divide by a constant (a multiplication), the others by
  // the table's power.
  const std::uint64_t integer_part = decimals == 6    ? whole / 1000000u
                                     : decimals == 12 ? whole / 1000000000000u
                                                      : whole / scale;
  char text[48];
  char* at = text + sizeof text;
  if (decimals > 0) {
    // For 1.05 with 2 decimals whole is 105 and the fraction is 5. The loop counts places, not
    // digits left, so it writes "05" and keeps the leading zero.
    std::uint64_t fraction = whole - integer_part * scale;
    for (int left = decimals; left > 0;) {
      if (left >= 2) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * (fraction % 100), 2);
        fraction /= 100;
        left -= 2;
      } else {
        *--at = static_cast<char>('0' + fraction % 10);
        left = 0;
      }
    }
    *--at = '.';
  }
  std::uint64_t integer = integer_part;
  while (integer >= 100) {
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * (integer % 100), 2);
    integer /= 100;
  }
  // The loop leaves 0 to 99. One digit is written alone, so there is no leading zero, and a zero
  // integer part still gets its "0".
  if (integer >= 10) {
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * integer, 2);
  } else {
    *--at = static_cast<char>('0' + integer);
  }
  // Taken from the sign bit, so -0.001 with 2 decimals gives "-0.00".
  if ((bits >> 63) != 0) *--at = '-';
  out.append(at, text + sizeof text);
}

std::string FixedText(double x, int decimals) {
  std::string out;
  AppendFixed(out, x, decimals);
  return out;
}

}  // namespace radix
