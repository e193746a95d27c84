/*
 * Plays keys over the chart list and checks the box that tells how many days lie between the natal
 * moment and a list entry, and which date one day for one year of progression gives. A test puts
 * an entry under the cursor, Run plays the keys, and the frames of that run are searched for the
 * box. The wording of the day count is also checked directly on TimeDifferenceText, without a
 * screen.
 */
#include "screens/time_difference.h"

#include <gtest/gtest.h>

#include "chart/chart_list.h"
#include "chart/sexagesimal.h"
#include "screens/screen_session.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

using namespace kit::keys;
using testing::ScreenSession;

class TimeDifference : public ScreenSession {
 protected:
  // Entry 3: the natal date and hour moved by `days`; the cursor on it.
  void EntryAfterBirth(double days) {
    // The natal slot is copied so that the new entry differs in name and moment alone.
    const ChartSlot& natal = state.charts[kNatalSlot];
    ChartSlot later = natal;
    later.name = "Later";
    SetChartMoment(later, MomentFromDate(natal.year, natal.month, natal.day, natal.time_of_day) + days * kOneDay);
    ASSERT_TRUE(AppendEntry(state.chart_list, later));
    state.chart_list.list_cursor = 3;
  }
};

TEST_F(TimeDifference, TenDaysAfterBirthStandForTenYears) {
  EntryAfterBirth(10.0);
  Run({kLatinCapitalP, kEsc});
  const kit::CellGrid* box = FrameWith(11, "Разница во времени=");
  ASSERT_NE(box, nullptr);
  // Box at column 18, row 10, as wide as the longest line (46) and a frame.
  EXPECT_EQ(TextAt(*box, 18, 10, 49), "╒═══════════════════════════════════════════════╕");
  EXPECT_EQ(TextAt(*box, 19, 11, 35), "Разница во времени=      10.00 дней");
  EXPECT_EQ(TextAt(*box, 19, 12, 46), "Прогрессия в 1 год= 1 день соответствует дате:");
  // 2 April 1963, 1:30 + 3652.56 days = 1 April 1973, about 14:56.
  const double natal = MomentFromDate(1963, 4, 2, 1.5);
  // Ten days stand for ten years of 365.256 days, hence 3652.56. The 13.44 hours over, added to
  // 1:30, do not reach midnight, so the day is still 1 April.
  EXPECT_EQ(Cp866FromUtf8(TextAt(*box, 19, 13, 10)), FormatDate(natal + 3652.56 * kOneDay));
  EXPECT_EQ(TextAt(*box, 19, 13, 10), "01.04.1973");
  EXPECT_EQ(TextAt(*box, 18, 15, 1), "╘") << "rows 10 to 10 + 3 + 2";
  EXPECT_EQ(kit::AttributeAt(*box, 18, 10), 0x30);
  EXPECT_EQ(kit::AttributeAt(*box, 19, 12), 0x30);
  EXPECT_TRUE(SameButTheClock(Opening(), Closing())) << "the list comes back";
}

TEST_F(TimeDifference, TheDaysInElevenColumnsEitherWay) {
  const struct {
    double days;
    const char* shown;
  } cases[] = {{0.0, "       0.00"}, {-1.5, "      -1.50"}, {36525.25, "   36525.25"}, {12345678.9, "12345678.90"}};
  for (const auto& c : cases) {
    const double natal = MomentFromDate(1963, 4, 2, 1.5);
    const std::string text = TimeDifferenceText(natal, natal + c.days * kOneDay);
    // The text is cut at the unit, leaving the label and a number right-aligned in 11 columns with
    // two decimals; 12345678.9 fills them exactly.
    EXPECT_EQ(text.substr(0, text.find(" дней"_cp)), std::string("Разница во времени="_cp) + c.shown) << c.days;
  }
}

TEST_F(TimeDifference, OnlyLatinPAndPAnswer) {
  EntryAfterBirth(10.0);
  Run({kLatinSmallP, kEsc});
  EXPECT_TRUE(Showed("Разница во времени="));
  // П (Shift-G under the Russian layout) and з, the letter on the P key.
  for (const kit::KeyCode key : {kit::MakeKey(0x22, 0x8F), kit::MakeKey(0x19, 0xA7), kit::MakeKey(0x19, 0x87)}) {
    // The scan code does not decide: 0x19 is the P key itself, yet with a Russian character it is
    // refused. Showed has to speak of the latest Run, as an earlier one did open the box.
    Run({key});
    EXPECT_FALSE(Showed("Разница во времени=")) << std::hex << key;
  }
}

TEST_F(TimeDifference, AnEntryThatDoesNotReadShowsNothing) {
  state.chart_list.Entry(3).text = "Broken 31.2.xx";
  state.chart_list.list_cursor = 3;
  Run({kLatinCapitalP});
  EXPECT_FALSE(Showed("Разница во времени="));
  EXPECT_EQ(state.chart_list.Entry(3).text, "Broken 31.2.xx");
}

}  // namespace
}  // namespace radix
