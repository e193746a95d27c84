// A chart's input is whole however it is built: from a record it keeps the
// record's own hour; from a moment, or moved to one, its date and hour are
// the moment's, its place, name and objects those given.
#include "chart/chart_input.h"

#include <gtest/gtest.h>

#include "sphere/calendar.h"

namespace radix {
namespace {

ObjectMarks Moon() {
  ObjectMarks marks{};
  marks[kMoon] = kMarkCounted;
  return marks;
}

TEST(ChartInput, FromARecordKeepsItsOwnTimeOfDay) {
  ChartRecord record;
  SetChartDate(record, 1963, 4, 2, 1.5);
  record.name = "Natal";
  // A typed hour the moment only rounds to: the record's stands.
  record.time_of_day = 1.5000000001;
  const ChartInput input = ChartInput::OfRecord(record, Moon());
  EXPECT_EQ(input.time_of_day(), 1.5000000001);
  EXPECT_EQ(input.moment(), record.moment);
  EXPECT_EQ(input.record().name, "Natal");
  EXPECT_EQ(input.marks(), Moon());
}

TEST(ChartInput, AtAMomentTheDateAndTheHourAreTheMoment) {
  struct Case {
    double moment;
    int year, month, day;
    double hour;
  };
  const Case cases[] = {
      {MomentFromDate(1991, 11, 21, 18.25), 1991, 11, 21, 18.25},
      {0.0, 1899, 12, 31, 12.0},
      {MomentFromDate(-500, 3, 1, 6.0), -500, 3, 1, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    const ChartInput input = ChartInput::AtMoment(c.moment, -33.5, 151.25, Moon());
    EXPECT_EQ(input.moment(), c.moment);
    EXPECT_NEAR(input.time_of_day(), c.hour, 1e-6);
    EXPECT_EQ(input.record().year, c.year);
    EXPECT_EQ(input.record().month, c.month);
    EXPECT_EQ(input.record().day, c.day);
    EXPECT_EQ(input.geo_latitude(), -33.5);
    EXPECT_EQ(input.geo_longitude(), 151.25);
  }
}

TEST(ChartInput, MovedToAMomentKeepsThePlaceTheNameAndTheObjects) {
  ChartRecord record;
  SetChartDate(record, 1963, 4, 2, 1.5);
  record.name = "Natal";
  record.geo_latitude = 55.75;
  record.geo_longitude = 37.62;
  const ChartInput natal = ChartInput::OfRecord(record, Moon());
  const double later = MomentFromDate(2001, 9, 9, 21.0);
  const ChartInput moved = natal.MovedTo(later);
  EXPECT_EQ(moved.moment(), later);
  EXPECT_NEAR(moved.time_of_day(), 21.0, 1e-6);
  EXPECT_EQ(moved.record().year, 2001);
  EXPECT_EQ(moved.record().name, "Natal");
  EXPECT_EQ(moved.geo_latitude(), 55.75);
  EXPECT_EQ(moved.geo_longitude(), 37.62);
  EXPECT_EQ(moved.marks(), Moon());
  // The input it came from is unchanged.
  EXPECT_EQ(natal.moment(), record.moment);
}

}  // namespace
}  // namespace radix
