/*
 * Checks that fixed-point text for a double is the same, character for character, as printf's
 * "%.*f". Chosen edge cases come first, then a large pseudo-random comparison, then proof that
 * AppendFixed adds to a string without clearing it.
 */
#include "base/fixed_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace radix {
namespace {

// The reference answer. The longest text needed is that of 1e300 with two decimals, 304
// characters, which fits the buffer.
std::string Printf(double x, int decimals) {
  char text[512];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  return text;
}

TEST(FixedText, WritesWhatPrintfWrites) {
  const struct {
    double x;
    int decimals;
    const char* text;
    const char* why;
  } cases[] = {
      {0.0, 6, "0.000000", "zero"},
      {-0.0, 6, "-0.000000", "negative zero keeps its sign, as printf's"},
      {-1e-9, 6, "-0.000000", "a negative value that rounds to zero too"},
      {359.9999996, 6, "360.000000", "the carry runs through every digit"},
      {0.0078125, 6, "0.007812", "an exact tie (1/128) goes to the even digit"},
      {0.0234375, 6, "0.023438", "and up when the even digit is above"},
      {2.5, 0, "2", "a tie without decimals"},
      {3.5, 0, "4", "the other way"},
      {0.904538558065, 12, "0.904538558065", "twelve decimals of a moment"},
      {55.0, 4, "55.0000", "a latitude"},
      {-70.75, 4, "-70.7500", "a negative one"},
      {1e300, 2, nullptr, "beyond 64 bits: the slow path"},
      {std::numeric_limits<double>::infinity(), 6, "inf", "infinity"},
      {std::numeric_limits<double>::denorm_min(), 17, "0.00000000000000000", "the smallest subnormal"},
      {123456789012.5, 6, "123456789012.500000", "large and exact"},
      {1.0, -3, "1", "a negative count of decimals is none"},
  };
  for (const auto& c : cases) {
    // A null text leaves the expected value to printf, for a number too long to write out in the
    // table.
    const std::string expected = c.text ? c.text : Printf(c.x, c.decimals);
    EXPECT_EQ(FixedText(c.x, c.decimals), expected) << c.why;
    // printf takes a negative precision as none given and writes six decimals; FixedText takes it
    // as 0, so the count is raised to 0 before the two are compared.
    EXPECT_EQ(FixedText(c.x, c.decimals), Printf(c.x, std::max(c.decimals, 0))) << c.why;
  }
}

TEST(FixedText, AgreesWithPrintfOverEveryRangeOfDecimals) {
  // The fixed seed repeats the same values on every run, so a failure can be reproduced.
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> longitude(0.0, 360.0);
  std::uniform_int_distribution<int> exponent(-30, 70);
  std::string out;
  for (int k = 0; k < 200000; ++k) {
    // Runs through every count from 0 to kFixedDecimalsMax in turn.
    const int decimals = k % (kFixedDecimalsMax + 1);
    // Ordinary longitudes, values of every size, and values on a 1/1024 grid
    // (exact ties at many decimal counts).
    const double x = k % 3 == 0   ? longitude(random)
                     : k % 3 == 1 ? std::ldexp(longitude(random) - 180.0, exponent(random))
                                  : static_cast<double>(static_cast<int>(random() % 2000000) - 1000000) / 1024.0;
    out.clear();
    AppendFixed(out, x, decimals);
    ASSERT_EQ(out, Printf(x, decimals)) << x << " with " << decimals;
  }
}

TEST(FixedText, Appends) {
  std::string out = "a\t";
  AppendFixed(out, 1.25, 1);
  // 1.25 is an exact tie at one decimal, so it goes to the even digit 2.
  EXPECT_EQ(out, "a\t1.2");
}

}  // namespace
}  // namespace radix
