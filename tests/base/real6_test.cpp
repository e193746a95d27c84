#include "base/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace radix {
namespace {

TEST(Real6, NotComputedHasItsKnownBytes) {
  auto bytes = EncodeReal6(1.0e9);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (Real6Bytes{0x9E, 0x00, 0x00, 0x28, 0x6B, 0x6E}));
  EXPECT_EQ(DecodeReal6(*bytes), 1.0e9);
}

TEST(Real6, KnownEncodings) {
  struct Case {
    double value;
    Real6Bytes bytes;
  } cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0}},
      {1.0, {0x81, 0, 0, 0, 0, 0x00}},
      {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
      {3.0, {0x82, 0, 0, 0, 0, 0x40}},
      {-360.0, {0x89, 0, 0, 0, 0, 0xB4}},
  };
  for (const auto& c : cases) {
    auto bytes = EncodeReal6(c.value);
    ASSERT_TRUE(bytes) << c.value;
    EXPECT_EQ(*bytes, c.bytes) << c.value;
    EXPECT_EQ(DecodeReal6(c.bytes), c.value);
  }
}

TEST(Real6, RoundTripIsWithinHalfAUnitInTheLastPlace) {
  for (double x : {1e-30, 0.1, 1.0 / 3.0, 123.456789, 359.99999999, -2.5e7, 6.02e23, 1.0e38}) {
    auto bytes = EncodeReal6(x);
    ASSERT_TRUE(bytes) << x;
    double back = DecodeReal6(*bytes);
    EXPECT_LE(std::fabs(back - x), std::fabs(x) * std::ldexp(1.0, -40)) << x;
    // Encoding a decoded value gives the same bytes again.
    EXPECT_EQ(*EncodeReal6(back), *bytes);
  }
}

TEST(Real6, TiesGoToEven) {
  // 1 + 2^-40 lies halfway between 1 and 1 + 2^-39: it goes to 1 (even).
  EXPECT_EQ(DecodeReal6(*EncodeReal6(1.0 + std::ldexp(1.0, -40))), 1.0);
  // 1 + 3 * 2^-40 lies halfway between 1 + 2^-39 and 1 + 2^-38: it goes up.
  EXPECT_EQ(DecodeReal6(*EncodeReal6(1.0 + 3 * std::ldexp(1.0, -40))), 1.0 + std::ldexp(1.0, -38));
  // A carry out of the mantissa moves to the next exponent.
  double just_below_two = 2.0 - std::ldexp(1.0, -45);
  EXPECT_EQ(DecodeReal6(*EncodeReal6(just_below_two)), 2.0);
}

TEST(Real6, RefusesWhatItCannotHold) {
  EXPECT_FALSE(EncodeReal6(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(EncodeReal6(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(EncodeReal6(-std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(EncodeReal6(1.0e39));
  EXPECT_FALSE(EncodeReal6(-1.0e300));
  // Below the smallest Real6 the nearest value is zero.
  EXPECT_EQ(*EncodeReal6(1.0e-300), (Real6Bytes{}));
}

TEST(Real6, UnderflowGoesToTheNearerOfZeroAndTheSmallestValue) {
  const double smallest = std::ldexp(1.0, -128);  // exponent byte 1, mantissa 0
  const Real6Bytes smallest_bytes = {0x01, 0, 0, 0, 0, 0};
  EXPECT_EQ(*EncodeReal6(smallest), smallest_bytes);
  EXPECT_EQ(DecodeReal6(smallest_bytes), smallest);
  // Above half the smallest value the smallest is nearer than zero.
  EXPECT_EQ(*EncodeReal6(0.75 * smallest), smallest_bytes);
  EXPECT_EQ(*EncodeReal6(0.5 * smallest + std::ldexp(1.0, -170)), smallest_bytes);
  EXPECT_EQ(*EncodeReal6(-0.75 * smallest), (Real6Bytes{0x01, 0, 0, 0, 0, 0x80}));
  // At half or below it, zero is (the exact half goes to zero).
  EXPECT_EQ(*EncodeReal6(0.5 * smallest), Real6Bytes{});
  EXPECT_EQ(*EncodeReal6(0.4 * smallest), Real6Bytes{});
  EXPECT_EQ(*EncodeReal6(-0.4 * smallest), Real6Bytes{});
}

}  // namespace
}  // namespace radix
