/*
 * Pins the values that a default-built Settings record holds, and shows that assigning a fresh
 * record puts back options changed during a run. The start values live in the record itself, so no
 * separate reset step is needed.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

namespace radix {
namespace {

TEST(Settings, StartWithTheirStartValues) {
  const Settings s;
  EXPECT_EQ(s.buffer_directory, "");
  EXPECT_FALSE(s.pluto_from_file);
  EXPECT_EQ(s.database_file, "FAST.ddd");
  EXPECT_EQ(s.cusp_orb, 5.0);
  EXPECT_EQ(s.spread_angle, 0.0);
  EXPECT_EQ(s.transit_aspect_mode, 0);
  EXPECT_EQ(s.print_mode, 0);
  EXPECT_EQ(s.house_system, 0);
  EXPECT_FALSE(s.spherical_geometry);
  EXPECT_EQ(s.cycle_count, 5);
  EXPECT_TRUE(s.directions_in_info_file);
  EXPECT_FALSE(s.progressive_format);
  EXPECT_TRUE(s.printer_check);
  EXPECT_EQ(s.greenwich_correction, 3);
  EXPECT_EQ(s.node_planet, 0);
  EXPECT_EQ(s.column_label_extra, 0);
}

TEST(Settings, StartWithAspectsOneToFive) {
  const Settings s;
  // Aspect n is held in bit n, so 1 to 5 give 2 + 4 + 8 + 16 + 32 = 62. The loop also proves that
  // the higher numbers are absent.
  for (AspectNumber n = 1; n <= kAspectCount; ++n) EXPECT_EQ(s.current_aspects.Contains(n), n <= 5) << n;
  EXPECT_FALSE(s.current_aspects.Contains(0));
  EXPECT_EQ(s.current_aspects.bits, 0b111110u);  // bit 0 stays clear
}

TEST(Settings, ANewRunStartsAgainFromTheStartValues) {
  // One run changes its options...
  Settings run;
  run.house_system = 3;
  run.cusp_orb = 2.0;
  run.database_file = "OTHER.ddd";
  run.greenwich_correction = -5;
  run.current_aspects.Remove(2);
  run.current_aspects.Add(17);
  // Guards the check after the reset, which would prove nothing if Remove and Add had left the set
  // as it was.
  ASSERT_NE(run.current_aspects, Settings{}.current_aspects);
  // ...and the record a new run starts from has every start value again.
  run = Settings{};
  EXPECT_EQ(run.house_system, 0);
  EXPECT_EQ(run.cusp_orb, 5.0);
  EXPECT_EQ(run.database_file, "FAST.ddd");
  EXPECT_EQ(run.greenwich_correction, 3);
  EXPECT_EQ(run.current_aspects, (AspectSet{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace radix
