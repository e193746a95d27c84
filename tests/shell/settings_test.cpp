/*
 * Pins the aspect set of a default-built Settings: numbers 1 to 5 are in, 0 and anything higher is
 * out.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

namespace radix {
namespace {

TEST(Settings, StartWithAspectsOneToFive) {
  const Settings s;
  for (AspectNumber n = 1; n <= kAspectCount; ++n) EXPECT_EQ(s.current_aspects.Contains(n), n <= 5) << n;
  EXPECT_FALSE(s.current_aspects.Contains(0));
  EXPECT_EQ(s.current_aspects.bits, 0b111110u);  // bit 0 stays clear
}

}  // namespace
}  // namespace radix
