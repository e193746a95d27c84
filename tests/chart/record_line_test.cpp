/*
 * Checks the one-line text form of a chart record in both directions. A record is written as name,
 * space and data, where the data is day.month.year.H:MMSS(latitude,longitude) and each coordinate
 * packs minutes and seconds into four digits after its point. The line is then split into its two
 * words and the data word is read back. Reading goes from left to right and fills the record as it
 * goes, so a refusal leaves the earlier fields set.
 */
#include "chart/record_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/cp866.h"
#include "base/text.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

// Takes day, month, year, the order of the text, while MomentFromDate takes year, month, day. The
// moment is not set here and keeps its default.
ChartRecord Slot(int day, int month, int year, double time, double latitude, double longitude,
               std::string name = "Name") {
  ChartRecord slot;
  slot.name = std::move(name);
  slot.day = day;
  slot.month = month;
  slot.year = year;
  slot.time_of_day = time;
  slot.geo_latitude = latitude;
  slot.geo_longitude = longitude;
  return slot;
}

TEST(FormatRecordLine, WritesDateTimeAndPlace) {
  // Each value is rounded as a whole to the nearest second, so 23.99999999 h becomes 24:0000 and
  // not 23:5960, with the date left on the 31st. 55 + 45/60 + 7/3600 gives 55.4507. A latitude of
  // -0.00001 is 0.036 second, which rounds to 0.0000 and loses its minus sign.
  const struct {
    ChartRecord slot;
    const char* data;
  } cases[] = {
      {Slot(2, 4, 1963, 1.5, 55.0, 37.0), "2.4.1963.1:3000(55.0000,37.0000)"},
      {Slot(9, 7, 1950, 14.0 + 5.0 / 60 + 20.0 / 3600, -33.5, -(70.0 + 40.0 / 60)),
       "9.7.1950.14:0520(-33.3000,-70.4000)"},
      // One coordinate 0 (the equator, the Greenwich meridian) keeps the place;
      // only exactly 0, 0 writes none.
      {Slot(1, 1, 2000, 12.0, 0.0, 37.0), "1.1.2000.12:0000(0.0000,37.0000)"},
      {Slot(1, 1, 2000, 12.0, 51.5, 0.0), "1.1.2000.12:0000(51.3000,0.0000)"},
      {Slot(1, 1, 2000, 12.0, 0.0, 0.0), "1.1.2000.12:0000"},
      {Slot(15, 3, -500, 0.0, 41.5, 12.5), "15.3.-500.0:0000(41.3000,12.3000)"},
      {Slot(31, 12, 1999, 23.99999999, 55.0, 37.0), "31.12.1999.24:0000(55.0000,37.0000)"},
      {Slot(20, 11, 1991, 0.0, 55.0 + 45.0 / 60 + 7.0 / 3600, 37.0 + 37.0 / 60 + 0.4 / 3600),
       "20.11.1991.0:0000(55.4507,37.3700)"},
      {Slot(5, 6, 2020, 3.0 + 1.0 / 60, -0.00001, 179.9999999), "5.6.2020.3:0100(0.0000,180.0000)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatRecordLine(c.slot), c.data);
}

TEST(FormatRecordLine, CutsTheDataAtFiftyCharacters) {
  // The 13-digit hour and the long year make an uncut line of 56 characters. The cut at 50 falls
  // right after "-179", so the rest of the longitude and the closing bracket are lost.
  const ChartRecord slot = Slot(31, 12, -2147483647, 1.0e12, -89.0, -179.0);
  const std::string data = FormatRecordLine(slot);
  EXPECT_EQ(data.size(), kRecordDataMax);
  EXPECT_EQ(data, std::string("31.12.-2147483647.1000000000000:0000(-89.0000,-179.0000)").substr(0, 50));
}

TEST(WholeRecordLine, IsNameSpaceAndData) {
  EXPECT_EQ(WholeRecordLine(Slot(2, 4, 1963, 1.5, 55.0, 37.0, "NonName")),
            "NonName 2.4.1963.1:3000(55.0000,37.0000)");
  EXPECT_EQ(WholeRecordLine(Slot(20, 11, 1991, 0.0, 55.0, 37.0, std::string("ТРАНЗИТ"_cp))),
            std::string("ТРАНЗИТ 20.11.1991.0:0000(55.0000,37.0000)"_cp));
  // The whole line has a limit of its own, apart from the one on the data. Uncut, this one would
  // have 317 characters.
  const std::string long_name(300, 'x');
  EXPECT_EQ(WholeRecordLine(Slot(1, 1, 2000, 12.0, 0.0, 0.0, long_name)).size(), kShortStringMax);
}

// A chart with one coordinate 0 comes back from its line with both; lines
// written without a place (as every line with a 0 coordinate once was) still
// read as 0, 0.
TEST(RecordLine, KeepsAPlaceWithOneCoordinateZero) {
  const struct {
    const char* where;
    double latitude, longitude;
  } places[] = {
      {"London", 51.5 + 30.0 / 3600, 0.0},
      {"Accra", 5.55, 0.0},
      {"on the equator", 0.0, 32.5},
      {"west of Greenwich", 0.0, -78.5},
  };
  for (const auto& p : places) {
    // The name must be one word: the split takes the second word as the data, so a space here
    // would put part of the name there.
    const ChartRecord slot = Slot(9, 7, 1950, 14.5, p.latitude, p.longitude, "Chart");
    const RecordLineWords words = SplitRecordLine(WholeRecordLine(slot));
    ChartRecord back;
    ASSERT_TRUE(ParseRecordLine(words.data, back)) << p.where;
    EXPECT_NEAR(back.geo_latitude, p.latitude, 1.0 / 3600) << p.where;
    EXPECT_NEAR(back.geo_longitude, p.longitude, 1.0 / 3600) << p.where;
  }
  // The place is filled in first, so the zeros at the end can only come from the reader: a line
  // without a place clears the old one.
  ChartRecord old;
  old.geo_latitude = 55.0;
  old.geo_longitude = 37.0;
  ASSERT_TRUE(ParseRecordLine("1.1.2000.12:0000", old));
  EXPECT_EQ(old.geo_latitude, 0.0);
  EXPECT_EQ(old.geo_longitude, 0.0);
}

TEST(SplitRecordLine, TakesTheFirstTwoWords) {
  // Runs of spaces count as one gap, and the third word and later ones are dropped. A missing word
  // comes back empty without an error; an empty data word is then refused by ParseRecordLine.
  const struct {
    const char* line;
    const char* name;
    const char* data;
  } cases[] = {
      {"NonName 2.4.1963.1:3000(55.0000,37.0000)", "NonName", "2.4.1963.1:3000(55.0000,37.0000)"},
      {"   Name    1.1.2000   and more words", "Name", "1.1.2000"},
      {"Name", "Name", ""},
      {"Name ", "Name", ""},
      {"", "", ""},
      {"     ", "", ""},
  };
  for (const auto& c : cases) {
    const RecordLineWords words = SplitRecordLine(c.line);
    EXPECT_EQ(words.name, c.name) << c.line;
    EXPECT_EQ(words.data, c.data) << c.line;
  }
}

// The fields expected after a read. The refusal table nests it and keeps the text in its own data
// field, leaving this one unused.
struct ReadCase {
  const char* data;
  int day, month, year;
  double time, latitude, longitude;
};

TEST(ParseRecordLine, ReadsValidData) {
  const double kNoon = 12.0;
  // Data without a time word gets noon. A sign applies to the whole value: -33.3000 is -(33 +
  // 30/60) = -33.5, and -0:3000 is -0.5 although its hour is zero. The limits themselves, 24 h, 90
  // and -180 degrees, are accepted.
  const ReadCase cases[] = {
      {"2.4.1963.1:3000(55.0000,37.0000)", 2, 4, 1963, 1.5, 55.0, 37.0},
      {"9.7.1950.14:0520(-33.3000,-70.4000)", 9, 7, 1950, 14.0 + 5.0 / 60 + 20.0 / 3600, -33.5,
       -(70.0 + 40.0 / 60)},
      {"1.1.2000.12:0000", 1, 1, 2000, 12.0, 0.0, 0.0},
      {"1.1.2000", 1, 1, 2000, kNoon, 0.0, 0.0},
      {"1.1.2000()", 1, 1, 2000, kNoon, 0.0, 0.0},
      {"1.1.2000(55.0000,37.0000)", 1, 1, 2000, kNoon, 55.0, 37.0},
      {"15.3.-500.0:3000", 15, 3, -500, 0.5, 0.0, 0.0},
      // A time written with "." is read only up to the point.
      {"1.1.2000.12.3000", 1, 1, 2000, 12.0, 0.0, 0.0},
      // 75 seconds are one more minute.
      {"1.1.2000.12:3075", 1, 1, 2000, 12.0 + 31.0 / 60, 0.0, 0.0},
      {"1.1.2000.-0:3000", 1, 1, 2000, -0.5, 0.0, 0.0},
      {"1.1.2000.24:0000", 1, 1, 2000, 24.0, 0.0, 0.0},
      // Runs of separators make no empty words; extra words are ignored.
      {"2..4...1963", 2, 4, 1963, kNoon, 0.0, 0.0},
      {"1.1.2000.6:0000.99", 1, 1, 2000, 6.0, 0.0, 0.0},
      {"1.1.2000.6:0000(55.0000,37.0000,99)", 1, 1, 2000, 6.0, 55.0, 37.0},
      {"1.1.2000.6:0000(55.0000,37.0000)tail", 1, 1, 2000, 6.0, 55.0, 37.0},
      {"1.1.2000.6(90,-180)", 1, 1, 2000, 6.0, 90.0, -180.0},
  };
  for (const ReadCase& c : cases) {
    // Date, time and place start at 9, so the defaults, noon and place 0, 0, pass only if the
    // reader really writes them.
    ChartRecord slot = Slot(9, 9, 9, 9.0, 9.0, 9.0);
    EXPECT_TRUE(ParseRecordLine(c.data, slot)) << c.data;
    EXPECT_EQ(slot.day, c.day) << c.data;
    EXPECT_EQ(slot.month, c.month) << c.data;
    EXPECT_EQ(slot.year, c.year) << c.data;
    EXPECT_NEAR(slot.time_of_day, c.time, 1e-9) << c.data;
    EXPECT_NEAR(slot.geo_latitude, c.latitude, 1e-9) << c.data;
    EXPECT_NEAR(slot.geo_longitude, c.longitude, 1e-9) << c.data;
  }
}

TEST(ParseRecordLine, SetsTheMomentWithTheDateAndLeavesTheNameAlone) {
  ChartRecord slot = Slot(9, 9, 9, 9.0, 9.0, 9.0, "Keep");
  slot.moment = 0.25;
  ASSERT_TRUE(ParseRecordLine("2.4.1963.1:3000(55.0000,37.0000)", slot));
  EXPECT_EQ(slot.name, "Keep");
  // Compared exactly, so the reader must hand MomentFromDate the same date and hour; 1:3000 is
  // exactly 1.5 in binary.
  EXPECT_EQ(slot.moment, MomentFromDate(1963, 4, 2, 1.5));
}

// Refused data: the fields before the faulty one are set, the rest keep the
// sentinel 9.
TEST(ParseRecordLine, RefusesMalformedDataKeepingWhatWasRead) {
  // 9 is legal in each field, so a moment can be worked out even from a half-read slot, and no row
  // expects 9 as a value read.
  constexpr int S = 9;
  constexpr double D = 9.0;
  // The error names the first fault met. In "1.1.2000(55.0000,37.0000" noon is already set when
  // the missing bracket is found, and neither coordinate is stored. In "(,37)" the empty place
  // makes no word, so 37 becomes the latitude and the longitude is missing. Overflowing numbers,
  // nan and inf are refused like letters.
  const struct {
    const char* data;
    RecordLineError error;
    ReadCase expected;
  } cases[] = {
      {"", RecordLineError::kDay, {"", S, S, S, D, D, D}},
      {"x.1.2000", RecordLineError::kDay, {"", S, S, S, D, D, D}},
      {"0.1.2000", RecordLineError::kDay, {"", S, S, S, D, D, D}},
      {"32.1.2000", RecordLineError::kDay, {"", S, S, S, D, D, D}},
      {"1.5e0.2000", RecordLineError::kMonth, {"", 1, S, S, D, D, D}},
      {"(55.0000,37.0000)", RecordLineError::kDay, {"", S, S, S, D, D, D}},
      {")(", RecordLineError::kDay, {"", S, S, S, D, D, D}},
      {"1.13.2000", RecordLineError::kMonth, {"", 1, S, S, D, D, D}},
      {"1.0.2000", RecordLineError::kMonth, {"", 1, S, S, D, D, D}},
      {"1.1", RecordLineError::kYear, {"", 1, 1, S, D, D, D}},
      {"1.1.20x0", RecordLineError::kYear, {"", 1, 1, S, D, D, D}},
      {"1.1.99999999999", RecordLineError::kYear, {"", 1, 1, S, D, D, D}},
      {"1.1.2000.ab:00", RecordLineError::kTime, {"", 1, 1, 2000, D, D, D}},
      {"1.1.2000.:", RecordLineError::kTime, {"", 1, 1, 2000, D, D, D}},
      {"1.1.2000.1:30:00", RecordLineError::kTime, {"", 1, 1, 2000, D, D, D}},
      {"1.1.2000.25:0000", RecordLineError::kTime, {"", 1, 1, 2000, D, D, D}},
      {"1.1.2000.1e400", RecordLineError::kTime, {"", 1, 1, 2000, D, D, D}},
      {"1.1.2000.12:0000(55.0000,37.0000", RecordLineError::kPlace, {"", 1, 1, 2000, 12.0, D, D}},
      {"1.1.2000(55.0000,37.0000", RecordLineError::kPlace, {"", 1, 1, 2000, 12.0, D, D}},
      {"1.1.2000.12:0000(x,37)", RecordLineError::kLatitude, {"", 1, 1, 2000, 12.0, D, D}},
      {"1.1.2000.12:0000(95,37)", RecordLineError::kLatitude, {"", 1, 1, 2000, 12.0, D, D}},
      {"1.1.2000.12:0000(,37)", RecordLineError::kLongitude, {"", 1, 1, 2000, 12.0, 37.0, D}},
      {"1.1.2000.12:0000(55.0000)", RecordLineError::kLongitude, {"", 1, 1, 2000, 12.0, 55.0, D}},
      {"1.1.2000.12:0000(55,181)", RecordLineError::kLongitude, {"", 1, 1, 2000, 12.0, 55.0, D}},
      {"1.1.2000.12:0000(55,nan)", RecordLineError::kLongitude, {"", 1, 1, 2000, 12.0, 55.0, D}},
      {"1.1.2000.12:0000(55,inf)", RecordLineError::kLongitude, {"", 1, 1, 2000, 12.0, 55.0, D}},
  };
  for (const auto& c : cases) {
    ChartRecord slot = Slot(S, S, S, D, D, D);
    EXPECT_EQ(ReadRecordData(c.data, slot), c.error) << c.data;
    ChartRecord again = Slot(S, S, S, D, D, D);
    EXPECT_FALSE(ParseRecordLine(c.data, again)) << c.data;
    EXPECT_EQ(slot.day, c.expected.day) << c.data;
    EXPECT_EQ(slot.month, c.expected.month) << c.data;
    EXPECT_EQ(slot.year, c.expected.year) << c.data;
    EXPECT_NEAR(slot.time_of_day, c.expected.time, 1e-9) << c.data;
    EXPECT_NEAR(slot.geo_latitude, c.expected.latitude, 1e-9) << c.data;
    EXPECT_NEAR(slot.geo_longitude, c.expected.longitude, 1e-9) << c.data;
    // The moment follows the fields even on a refusal: "1.13.2000" leaves day 1 with month 9, year
    // 9 and 9 h, and the moment must match that mix.
    EXPECT_EQ(slot.moment, MomentFromDate(slot.year, slot.month, slot.day, slot.time_of_day)) << c.data;
    EXPECT_FALSE(RecordLineErrorText(c.error).empty());
  }
}

// What a read that succeeds leaves in the slot: every field in the range
// the reader promises; on a refusal the reader names the fault.
void ExpectReadIsSound(std::string_view data) {
  ChartRecord slot;
  const RecordLineError error = ReadRecordData(data, slot);
  ChartRecord again;
  EXPECT_EQ(ParseRecordLine(data, again), error == RecordLineError::kNone) << data;
  // A refused slot may hold only part of the data, so the ranges are checked on accepted data
  // alone.
  if (error != RecordLineError::kNone) return;
  EXPECT_TRUE(slot.day >= 1 && slot.day <= 31) << data << " day " << slot.day;
  EXPECT_TRUE(slot.month >= 1 && slot.month <= 12) << data << " month " << slot.month;
  EXPECT_TRUE(slot.time_of_day >= -24 && slot.time_of_day <= 24) << data << " time " << slot.time_of_day;
  EXPECT_TRUE(slot.geo_latitude >= -90 && slot.geo_latitude <= 90) << data << " latitude " << slot.geo_latitude;
  EXPECT_TRUE(slot.geo_longitude >= -180 && slot.geo_longitude <= 180) << data << " longitude " << slot.geo_longitude;
}

TEST(ParseRecordLine, SurvivesArbitraryBytes) {
  // Lines cut at every length and junk of every byte never crash the reader,
  // and whatever it accepts lies in range.
  const std::string line = "31.12.-2000.23:5959(-89.5959,-179.5959)";
  ChartRecord whole;
  ASSERT_TRUE(ParseRecordLine(line, whole));
  EXPECT_EQ(whole.year, -2000);
  EXPECT_NEAR(whole.geo_longitude, -(179 + 59.0 / 60 + 59.0 / 3600), 1e-9);
  // Runs from the empty text to the whole line. Some cut lines are valid, as "31.12.-2" is the
  // year -2 at noon, so the check is for sound values and not for refusal.
  for (std::size_t n = 0; n <= line.size(); ++n) ExpectReadIsSound(std::string_view(line).substr(0, n));
  EXPECT_FALSE(ParseRecordLine(std::string_view(line).substr(0, line.size() - 1), whole)) << "no closing bracket";
  // Puts each byte value at each of the 20 positions. A zero byte does not end the text, because
  // it travels as a string_view with its length.
  for (int b = 0; b < 256; ++b) {
    const std::string junk = "1.1.2000.1:00(55,37)";
    for (std::size_t i = 0; i < junk.size(); ++i) {
      std::string changed = junk;
      changed[i] = static_cast<char>(b);
      ExpectReadIsSound(changed);
    }
  }
}

TEST(RecordLine, RoundTripsToTheSecond) {
  for (int year : {-3000, -1, 1, 1582, 1963, 2000, 3000}) {
    for (int k = 0; k < 40; ++k) {
      const double time = k * 0.61;                      // 0 .. 23.8 h
      // At k = 20 this is -0.3, written -0.1800, so the minus must survive zero whole degrees.
      const double latitude = -89.3 + k * 4.45;          // south to north, never 0
      // Times and latitudes here fall on whole seconds; the added 0.001 degree is 3.6 seconds and
      // gives the longitude a fraction to round. At k = 0 it is written 179.3004.
      const double longitude = 179.5 - k * 9.1 + 0.001;  // east to west
      const ChartRecord slot = Slot(1 + k % 28, 1 + k % 12, year, time, latitude, longitude);
      ChartRecord back;
      ASSERT_TRUE(ParseRecordLine(FormatRecordLine(slot), back)) << FormatRecordLine(slot);
      EXPECT_EQ(back.day, slot.day);
      EXPECT_EQ(back.month, slot.month);
      EXPECT_EQ(back.year, slot.year);
      // Half a second is the most that rounding to the nearest can lose. Cutting 3.6 seconds down
      // to 3 would lose 0.6 and fail on the longitude.
      EXPECT_NEAR(back.time_of_day, time, 0.5 / 3600 + 1e-12) << FormatRecordLine(slot);
      EXPECT_NEAR(back.geo_latitude, latitude, 0.5 / 3600 + 1e-12) << FormatRecordLine(slot);
      EXPECT_NEAR(back.geo_longitude, longitude, 0.5 / 3600 + 1e-12) << FormatRecordLine(slot);
      // The line read back writes itself again unchanged.
      EXPECT_EQ(FormatRecordLine(back), FormatRecordLine(slot));
    }
  }
}

}  // namespace
}  // namespace radix
