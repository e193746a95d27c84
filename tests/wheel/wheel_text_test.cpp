/*
 * Checks the Russian text lines of the wheel as whole strings, so a change of spacing, punctuation
 * or wording fails here as surely as a wrong number. Longitudes go in as degrees, times as decimal
 * Greenwich hours in a record, and clock offsets as hours or, in a WheelClock, seconds.
 */
#include "wheel/wheel_text.h"

#include <gtest/gtest.h>

namespace radix::wheel {
namespace {

TEST(WheelText, PositionsAreCutToTheMinuteAndNeverLeaveTheirSign) {
  // Cutting keeps 29.99999 at 29°59' of Aries, where rounding would give 30°; 360 wraps to 0 and
  // -0.5 to 359.5.
  const struct {
    double longitude;
    const char* text;
  } cases[] = {
      {0, "0°♈00'"},         {29.99999, "29°♈59'"}, {30, "0°♉00'"},   {130.5, "10°♌30'"},
      {359.99999, "29°♓59'"}, {360, "0°♈00'"},      {-0.5, "29°♓30'"}, {45.0166667, "15°♉01'"},
  };
  for (const auto& k : cases) EXPECT_EQ(PositionText(k.longitude), k.text) << k.longitude;
}

TEST(WheelText, LocalTimeTakesTheCorrectionAcrossMidnightBothWays) {
  ChartRecord chart;
  chart.year = 2000;
  chart.month = 3;
  chart.day = 1;
  // The local date appears only when it differs from Greenwich's: 1:30 less 5 hours is 20:30 the
  // day before, 29 February in a leap year. Unlike positions, times are rounded: 23.99999999
  // becomes 0:00 of the next day. Seconds appear only when not zero.
  const struct {
    double hour;
    double correction;
    const char* line;
  } cases[] = {
      {12.25, 3, "Рождение: 1.03.2000, 12:15 по Гринвичу; местное время 15:15 (Гринвич +3 ч)"},
      {1.5, -5, "Рождение: 1.03.2000, 1:30 по Гринвичу; местное время 29.02.2000, 20:30 (Гринвич −5 ч)"},
      {22.0 + 10.0 / 3600, 4, "Рождение: 1.03.2000, 22:00:10 по Гринвичу; местное время 2.03.2000, 2:00:10 (Гринвич +4 ч)"},
      {12.0, 5.5, "Рождение: 1.03.2000, 12:00 по Гринвичу; местное время 17:30 (Гринвич +5 ч 30 мин)"},
      {2.0, -3.5, "Рождение: 1.03.2000, 2:00 по Гринвичу; местное время 29.02.2000, 22:30 (Гринвич −3 ч 30 мин)"},
      {23.99999999, 0, "Рождение: 2.03.2000, 0:00 по Гринвичу; местное время 0:00 (Гринвич +0 ч)"},
  };
  for (const auto& k : cases) {
    chart.time_of_day = k.hour;
    EXPECT_EQ(MomentLine("Рождение", chart, std::nullopt, k.correction), k.line);
  }
}

TEST(WheelText, TheChartsOwnClockGoesBeforeTheCorrection) {
  ChartRecord delhi;
  delhi.year = 1947;
  delhi.month = 8;
  delhi.day = 14;
  delhi.time_of_day = 13.0;
  delhi.geo_latitude = 28.65;
  delhi.geo_longitude = 77.2333333;
  // The clock's 19800 seconds give 18:30; the correction of 3 passed beside it would give 16:00.
  const WheelClock delhi_clock{5 * 3600 + 30 * 60, false, "Asia/Kolkata", "Дели"};
  EXPECT_EQ(MomentLine("Рождение", delhi, delhi_clock, 3.0),
            "Рождение: 14.08.1947, 13:00 по Гринвичу; местное время 18:30 (Гринвич +5 ч 30 мин)");
  EXPECT_EQ(PlaceLine("Место", delhi, delhi_clock), "Место: Дели, 28°39' с. ш., 77°14' в. д.; пояс Asia/Kolkata");
  ChartRecord moscow;
  moscow.year = 1870;
  moscow.month = 9;
  moscow.day = 12;
  moscow.time_of_day = 8.25;
  // 9028 seconds are 2 h 30 min 28 s; the true flag adds the words for local mean time.
  const WheelClock moscow_clock{9028, true, "Europe/Moscow", ""};
  EXPECT_EQ(MomentLine("Рождение", moscow, moscow_clock, 3.0),
            "Рождение: 12.09.1870, 8:15 по Гринвичу; местное время 10:45:28 по местному среднему времени "
            "(Гринвич +2 ч 30 мин 28 с)");
  EXPECT_EQ(PlaceLine("Место", moscow, moscow_clock), "Место: 0°00' с. ш., 0°00' в. д.; пояс Europe/Moscow");
}

// The sign turns into the hemisphere's letters, and the degrees print without it.
TEST(WheelText, PlacesSayTheirHemispheres) {
  EXPECT_EQ(PlaceText(55.75, 37.6166667), "55°45' с. ш., 37°37' в. д.");
  EXPECT_EQ(PlaceText(-33.8666667, -70.6666667), "33°52' ю. ш., 70°40' з. д.");
}

}  // namespace
}  // namespace radix::wheel
