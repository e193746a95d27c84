// The options record keeps the house system as a plain number; the chart
// driver reads it as a HouseSystem.
#include <gtest/gtest.h>

#include "settings/settings.h"
#include "sphere/house_system.h"

namespace radix {
namespace {

TEST(SettingsHouseSystem, StartsAsTopocentric) { EXPECT_EQ(Settings{}.house_system, kTopocentric); }

}  // namespace
}  // namespace radix
