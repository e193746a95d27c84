// A record's date fields and moment move together.
#include "chart/chart_record.h"

#include <gtest/gtest.h>

#include "sphere/calendar.h"

namespace radix {
namespace {

TEST(ChartRecordDate, SetChartDateStoresTheFieldsAsGivenAndTheirMoment) {
  ChartRecord slot;
  slot.moment = 7.0;
  // A day past the end of the month stays as typed; the moment runs on.
  SetChartDate(slot, 1991, 2, 30, 25.5);
  EXPECT_EQ(slot.year, 1991);
  EXPECT_EQ(slot.month, 2);
  EXPECT_EQ(slot.day, 30);
  EXPECT_EQ(slot.time_of_day, 25.5);
  EXPECT_EQ(slot.moment, MomentFromDate(1991, 2, 30, 25.5));
  EXPECT_EQ(slot.moment, MomentFromDate(1991, 3, 3, 1.5));
}

TEST(ChartRecordDate, SetChartMomentSplitsTheMomentIntoTheDateFields) {
  struct Case {
    double moment;
    int year, month, day;
    double hour;
  };
  const Case cases[] = {
      {1.0, 2000, 1, 1, 12.0},
      {0.0, 1899, 12, 31, 12.0},
      {MomentFromDate(1582, 10, 15, 0.0), 1582, 10, 15, 0.0},
      {MomentFromDate(-2, 3, 1, 6.0), -2, 3, 1, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    ChartRecord slot;
    SetChartMoment(slot, c.moment);
    EXPECT_EQ(slot.moment, c.moment);
    EXPECT_EQ(slot.year, c.year);
    EXPECT_EQ(slot.month, c.month);
    EXPECT_EQ(slot.day, c.day);
    EXPECT_NEAR(slot.time_of_day, c.hour, 1e-6);
    EXPECT_NEAR(MomentFromDate(slot.year, slot.month, slot.day, slot.time_of_day), c.moment, 1e-12);
  }
}

}  // namespace
}  // namespace radix
