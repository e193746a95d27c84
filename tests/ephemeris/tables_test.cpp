// POLINT and the Pluto and Chiron table lookups: which months are read, the
// month boundaries, the range limits, the 0 degree wrap of Chiron, when the
// files are looked for and loaded, and bad files. Every table file is built
// in a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/real6.h"
#include "ephemeris/tables.h"
#include "sphere/angles.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

namespace fs = std::filesystem;

// A fresh temporary folder per test, removed afterwards.
class TableFolder : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           (std::string("radix_tables_") + info->test_suite_name() + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    tables_.directories = {dir_};
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A Pluto table of `records` months whose values are value(r).
  template <typename F>
  void WritePluto(std::size_t records, F value) {
    std::vector<unsigned char> bytes;
    for (std::size_t r = 0; r < records; ++r) {
      const Real6Bytes b = *EncodeReal6(value(r));
      bytes.insert(bytes.end(), b.begin(), b.end());
    }
    WriteBytes("pl.dat", bytes);
  }
  void WriteChiron(const std::vector<std::uint16_t>& words) {
    std::vector<unsigned char> bytes;
    for (std::uint16_t w : words) {
      bytes.push_back(static_cast<unsigned char>(w & 0xFF));
      bytes.push_back(static_cast<unsigned char>(w >> 8));
    }
    WriteBytes("chiron.dat", bytes);
  }

  fs::path dir_;
  EphemerisTables tables_;
};

// ------------------------------------------------------------ POLINT

TEST(Polint, ReproducesPolynomialsOfItsDegree) {
  struct Case {
    std::vector<double> xa;
    double (*f)(double);
    double x;
  };
  const std::vector<Case> cases = {
      {{0.0, 1.0, 3.0}, +[](double x) { return 2 * x * x - 3 * x + 1; }, 2.0},
      {{0.0, 1.0, 3.0}, +[](double x) { return 2 * x * x - 3 * x + 1; }, -1.5},
      {{0.0, 1.0, 3.0}, +[](double x) { return 2 * x * x - 3 * x + 1; }, 1.0},
      {{-1.0, 0.5, 2.0, 4.0}, +[](double x) { return x * x * x - x + 4; }, 1.25},
      {{-1.0, 0.5, 2.0, 4.0}, +[](double x) { return x * x * x - x + 4; }, 3.9},
      {{2.0, 5.0}, +[](double x) { return 7 - 0.5 * x; }, 4.0},
      {{2.0}, +[](double) { return 9.5; }, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n=" << c.xa.size() << " x=" << c.x);
    std::vector<double> ya;
    for (double x : c.xa) ya.push_back(c.f(x));
    const std::optional<PolintResult> r = Polint(c.xa, ya, c.x);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->y, c.f(c.x), 1e-12);
  }
}

TEST(Polint, AtANodeGivesItsValueExactlyAndStartsFromTheNearestPoint) {
  const std::vector<double> xa = {0.0, 0.1, 0.25};
  const std::vector<double> ya = {117.3, 117.9, 119.05};
  for (std::size_t i = 0; i < xa.size(); ++i) {
    const std::optional<PolintResult> r = Polint(xa, ya, xa[i]);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->y, ya[i]);
    EXPECT_EQ(r->dy, 0.0);
  }
  // Near the first point the last correction is the second-order one from
  // the start there; near the middle it differs.
  const std::optional<PolintResult> near_first = Polint(xa, ya, 0.01);
  const std::optional<PolintResult> near_middle = Polint(xa, ya, 0.11);
  ASSERT_TRUE(near_first && near_middle);
  EXPECT_NE(near_first->dy, near_middle->dy);
}

TEST(Polint, EqualAbscissaeAndWrongSizesAreRefused) {
  const std::vector<double> same = {1.0, 1.0, 2.0};
  const std::vector<double> y3 = {1.0, 2.0, 3.0};
  EXPECT_FALSE(Polint(same, y3, 1.5).has_value());
  const std::vector<double> x2 = {1.0, 2.0};
  EXPECT_FALSE(Polint(x2, y3, 1.5).has_value());
  const std::vector<double> none;
  EXPECT_FALSE(Polint(none, none, 1.5).has_value());
  const std::vector<double> five = {1, 2, 3, 4, 5};
  EXPECT_FALSE(Polint(five, five, 1.5).has_value());
}

// ------------------------------------------------------------ Pluto

double PlutoValue(std::size_t r) { return 80.0 + 0.13 * r + 0.0007 * static_cast<double>(r * r % 97); }

// What the table must give at t when it reads the records `first`..`first+2`
// and interpolates between the firsts of the months around (year, month).
double ExpectedPluto(std::size_t first, int y1, int m1, int y2, int m2, int y3, int m3, double t) {
  const std::vector<double> xa = {MomentFromDate(y1, m1, 1, 0.0), MomentFromDate(y2, m2, 1, 0.0),
                                  MomentFromDate(y3, m3, 1, 0.0)};
  const std::vector<double> ya = {DecodeReal6(*EncodeReal6(PlutoValue(first))),
                                  DecodeReal6(*EncodeReal6(PlutoValue(first + 1))),
                                  DecodeReal6(*EncodeReal6(PlutoValue(first + 2)))};
  return Polint(xa, ya, t)->y;
}

TEST_F(TableFolder, PlutoReadsTheMonthsBeforeOfAndAfterTheMoment) {
  WritePluto(kPlutoRecordsNeeded, PlutoValue);
  struct Case {
    const char* what;
    double t;
    std::size_t first;
    int y1, m1, y2, m2, y3, m3;
  };
  const Case cases[] = {
      {"1901 February 2", MomentFromDate(1901, 2, 2, 0.0), 0, 1901, 1, 1901, 2, 1901, 3},
      {"1998 September 30", MomentFromDate(1998, 9, 30, 0.0), 1171, 1998, 8, 1998, 9, 1998, 10},
      {"January: December before", MomentFromDate(1950, 1, 17, 6.5), 587, 1949, 12, 1950, 1, 1950, 2},
      {"December: January after", MomentFromDate(1950, 12, 20, 23.0), 598, 1950, 11, 1950, 12, 1951, 1},
      {"first bound", kPlutoFirstMoment, 0, 1901, 1, 1901, 2, 1901, 3},
      {"mid-century", MomentFromDate(1963, 4, 2, 1.5), 746, 1963, 3, 1963, 4, 1963, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TableReading r = ReadPlutoFile(tables_, c.t);
    ASSERT_EQ(r.status, TableStatus::kFound);
    EXPECT_NEAR(r.longitude, ExpectedPluto(c.first, c.y1, c.m1, c.y2, c.m2, c.y3, c.m3, c.t), 1e-12);
  }
  // On the first of a month at 0h the month's own value comes out.
  EXPECT_EQ(ReadPlutoFile(tables_, MomentFromDate(1963, 4, 1, 0.0)).longitude,
            DecodeReal6(*EncodeReal6(PlutoValue(747))));
}

TEST_F(TableFolder, PlutoOutsideItsRangeFailsWithoutLookingForTheFile) {
  // No file at all: outside the range the answer is "out of range", not "missing".
  struct Case {
    double t;
    TableStatus status;
  };
  const Case cases[] = {
      {MomentFromDate(1901, 1, 31, 0.0), TableStatus::kOutOfRange},
      {MomentFromDate(1998, 10, 2, 0.0), TableStatus::kOutOfRange},
      {-3.0, TableStatus::kOutOfRange},
      {kPlutoFirstMoment, TableStatus::kMissing},
      {kPlutoLastMoment, TableStatus::kMissing},
      // The bounds are the instants themselves, as the calendar gives them.
      {MomentFromDate(1901, 2, 1, 0.0), TableStatus::kMissing},
      {MomentFromDate(1998, 10, 1, 0.0), TableStatus::kMissing},
      {MomentFromDate(1901, 1, 31, 23.99), TableStatus::kOutOfRange},
      {MomentFromDate(1998, 10, 1, 0.01), TableStatus::kOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(ReadPlutoFile(tables_, c.t).status, c.status);
  }
  WritePluto(kPlutoRecordsNeeded, PlutoValue);
  EXPECT_EQ(ReadPlutoFile(tables_, kPlutoLastMoment).status, TableStatus::kFound);
  EXPECT_EQ(ReadPlutoFile(tables_, MomentFromDate(1998, 10, 2, 0.0)).status, TableStatus::kOutOfRange);
}

TEST_F(TableFolder, BadPlutoFilesFailAndAreReported) {
  struct Case {
    const char* what;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"empty", 0},
      {"one record", 6},
      {"a record short", kPlutoBytesNeeded - 6},
      {"a byte short", kPlutoBytesNeeded - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> bytes(c.bytes, 0x81);
    WriteBytes("pl.dat", bytes);
    EphemerisTables tables;
    tables.directories = {dir_};
    // Even a moment whose records lie inside the short file fails.
    const TableReading r = ReadPlutoFile(tables, MomentFromDate(1901, 3, 15, 0.0));
    EXPECT_EQ(r.status, TableStatus::kBadFile);
    ASSERT_TRUE(r.problem.has_value());
    EXPECT_EQ(r.problem->file_name, "pl.dat");
    EXPECT_FALSE(r.problem->reason.empty());
    EXPECT_NE(TableProblemText(*r.problem).find("pl.dat"), std::string::npos);
  }
  // A file of exactly the needed size is good.
  WritePluto(kPlutoRecordsNeeded, PlutoValue);
  EphemerisTables tables;
  tables.directories = {dir_};
  EXPECT_EQ(ReadPlutoFile(tables, kPlutoLastMoment).status, TableStatus::kFound);
}

TEST_F(TableFolder, TablesAreLookedUpInTheDirectoriesInOrder) {
  const fs::path second = dir_ / "second";
  fs::create_directories(second);
  tables_.directories = {dir_ / "absent", second, dir_};
  WritePluto(kPlutoRecordsNeeded, [](std::size_t) { return 100.0; });
  {
    std::ofstream out(second / "pl.dat", std::ios::binary);
    for (std::size_t r = 0; r < kPlutoRecordsNeeded; ++r) {
      const Real6Bytes b = *EncodeReal6(200.0);
      out.write(reinterpret_cast<const char*>(b.data()), 6);
    }
  }
  EXPECT_EQ(FindTableFile(tables_, "pl.dat"), second / "pl.dat");
  EXPECT_EQ(ReadPlutoFile(tables_, 0.5).longitude, 200.0);
  EXPECT_FALSE(FindTableFile(tables_, "nothing.dat").has_value());
  // The default search starts in the current directory.
  ASSERT_FALSE(DefaultTableDirectories().empty());
  EXPECT_EQ(DefaultTableDirectories().front(), fs::path("."));
}

// ------------------------------------------------------------ Chiron

// A Chiron table from first_year with `years` whole years of months (plus
// `extra` months), word k = longitude(k - 1) * 170, rising slowly from
// 17.6 degrees without passing 0.
std::vector<std::uint16_t> ChironWords(std::uint16_t first_year, int years, int extra = 0) {
  std::vector<std::uint16_t> words = {first_year};
  for (int k = 0; k < years * 12 + extra; ++k) words.push_back(static_cast<std::uint16_t>((3000 + 48 * k) % 61200));
  return words;
}

double ExpectedChiron(const std::vector<std::uint16_t>& words, std::size_t k, int y1, int m1, int y2, int m2, int y3,
                      int m3, double t) {
  const std::vector<double> xa = {MomentFromDate(y1, m1, 1, 0.0), MomentFromDate(y2, m2, 1, 0.0),
                                  MomentFromDate(y3, m3, 1, 0.0)};
  const std::vector<double> ya = {words[k] / 170.0, words[k + 1] / 170.0, words[k + 2] / 170.0};
  return Reduce360(Polint(xa, ya, t)->y);
}

TEST_F(TableFolder, ChironRangeAndTheWordsRead) {
  const std::vector<std::uint16_t> words = ChironWords(1900, 100);  // N = 1201
  ASSERT_EQ(words.size(), 1201u);
  WriteChiron(words);
  const double first = MomentFromDate(1900, 1, 1, 0.0) + 80 * 0.00002737850787;
  const double last = MomentFromDate(1999, 12, 31, 0.0) - 80 * 0.00002737850787;
  struct Case {
    const char* what;
    double t;
    TableStatus status;
    std::size_t k;  // the first word read
    int y1, m1, y2, m2, y3, m3;
  };
  const Case cases[] = {
      {"first accepted moment", first, TableStatus::kFound, 2, 1900, 2, 1900, 3, 1900, 4},
      {"just before it", first - 1e-9, TableStatus::kOutOfRange, 0, 0, 0, 0, 0, 0, 0},
      {"last accepted moment", last, TableStatus::kFound, 1197, 1999, 9, 1999, 10, 1999, 11},
      {"just after it", last + 1e-9, TableStatus::kOutOfRange, 0, 0, 0, 0, 0, 0, 0},
      {"January", MomentFromDate(1950, 1, 10, 12.0), TableStatus::kFound, 600, 1949, 12, 1950, 1, 1950, 2},
      {"December", MomentFromDate(1950, 12, 10, 12.0), TableStatus::kFound, 611, 1950, 11, 1950, 12, 1951, 1},
      {"far outside", 5.0, TableStatus::kOutOfRange, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TableReading r = ReadChironTable(tables_, "chiron.dat", c.t);
    ASSERT_EQ(r.status, c.status);
    if (c.status != TableStatus::kFound) continue;
    EXPECT_NEAR(r.longitude, ExpectedChiron(words, c.k, c.y1, c.m1, c.y2, c.m2, c.y3, c.m3, c.t), 1e-12);
    EXPECT_GE(r.longitude, 0.0);
    EXPECT_LT(r.longitude, 360.0);
  }
}

TEST_F(TableFolder, ChironThroughZeroDegreesInterpolatesSmoothly) {
  std::vector<std::uint16_t> words = ChironWords(1970, 20);
  // 1980 May, June, July: 359.5, 0.5 and 1.5 degrees (words 125..127).
  const std::size_t june = (1980 - 1970) * 12 + 6;
  words[june - 1] = 61115;
  words[june] = 85;
  words[june + 1] = 255;
  WriteChiron(words);
  const TableReading on_the_first = ReadChironTable(tables_, "chiron.dat", MomentFromDate(1980, 6, 1, 0.0));
  ASSERT_EQ(on_the_first.status, TableStatus::kFound);
  EXPECT_NEAR(on_the_first.longitude, 0.5, 1e-12);
  // Between the firsts the curve runs through 360.x and is reduced.
  const double t = MomentFromDate(1980, 6, 16, 0.0);
  const TableReading mid = ReadChironTable(tables_, "chiron.dat", t);
  ASSERT_EQ(mid.status, TableStatus::kFound);
  const std::vector<double> xa = {MomentFromDate(1980, 5, 1, 0.0), MomentFromDate(1980, 6, 1, 0.0),
                                  MomentFromDate(1980, 7, 1, 0.0)};
  const std::vector<double> ya = {359.5, 360.5, 361.5};
  EXPECT_NEAR(mid.longitude, Polint(xa, ya, t)->y - 360.0, 1e-12);
  EXPECT_GT(mid.longitude, 0.5);
  EXPECT_LT(mid.longitude, 1.5);
  // Without a value above 340 nothing is carried: 5, 10, 15 degrees stay.
  words[june - 1] = 850;
  words[june] = 1700;
  words[june + 1] = 2550;
  WriteChiron(words);
  EphemerisTables fresh;
  fresh.directories = {dir_};
  EXPECT_NEAR(ReadChironTable(fresh, "chiron.dat", MomentFromDate(1980, 6, 1, 0.0)).longitude, 10.0, 1e-12);
}

TEST_F(TableFolder, ChironIsLoadedOnceAndLookedForUntilFound) {
  const double t = MomentFromDate(1985, 3, 10, 0.0);
  EXPECT_EQ(ReadChironTable(tables_, "chiron.dat", t).status, TableStatus::kMissing);
  EXPECT_TRUE(tables_.chiron.file_name.empty());
  WriteChiron(ChironWords(1970, 30));
  const TableReading found = ReadChironTable(tables_, "chiron.dat", t);
  ASSERT_EQ(found.status, TableStatus::kFound);
  EXPECT_EQ(tables_.chiron.file_name, "chiron.dat");
  // Once loaded the table stays, whatever happens to the file.
  fs::remove(dir_ / "chiron.dat");
  const TableReading again = ReadChironTable(tables_, "chiron.dat", t);
  ASSERT_EQ(again.status, TableStatus::kFound);
  EXPECT_EQ(again.longitude, found.longitude);
}

TEST_F(TableFolder, BadChironFilesFailAreReportedOnceAndNeverReadPastTheirEnd) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  std::vector<unsigned char> odd;
  for (std::uint16_t w : ChironWords(1970, 2)) {
    odd.push_back(static_cast<unsigned char>(w & 0xFF));
    odd.push_back(static_cast<unsigned char>(w >> 8));
  }
  odd.push_back(7);
  std::vector<unsigned char> short_year;
  for (std::uint16_t w : ChironWords(1970, 0, 11)) {  // the first year and 11 months
    short_year.push_back(static_cast<unsigned char>(w & 0xFF));
    short_year.push_back(static_cast<unsigned char>(w >> 8));
  }
  const Case cases[] = {
      {"empty", {}},
      {"the first year only", {0xB2, 0x07}},
      {"less than a year of months", short_year},
      {"a stray byte at the end", odd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("chiron.dat", c.bytes);
    EphemerisTables tables;
    tables.directories = {dir_};
    const TableReading first = ReadChironTable(tables, "chiron.dat", MomentFromDate(1970, 6, 1, 0.0));
    EXPECT_EQ(first.status, TableStatus::kBadFile);
    ASSERT_TRUE(first.problem.has_value());
    EXPECT_EQ(first.problem->file_name, "chiron.dat");
    EXPECT_TRUE(tables.chiron.file_name.empty());
    // The next lookup fails too, without a second report.
    const TableReading second = ReadChironTable(tables, "chiron.dat", MomentFromDate(1970, 7, 1, 0.0));
    EXPECT_EQ(second.status, TableStatus::kBadFile);
    EXPECT_FALSE(second.problem.has_value());
  }
}

// A moment that is not a number lies in no table's range: both lookups say
// so, even where the date it would be read as (1899 December 31) is covered.
TEST_F(TableFolder, AMomentThatIsNotANumberIsOutsideEveryRange) {
  WritePluto(kPlutoRecordsNeeded, PlutoValue);
  WriteChiron(ChironWords(1801, 600));
  for (double t : {std::nan(""), -std::nan("")}) {
    const TableReading chiron = ReadChironTable(tables_, "chiron.dat", t);
    EXPECT_EQ(chiron.status, TableStatus::kOutOfRange);
    EXPECT_EQ(ReadPlutoFile(tables_, t).status, TableStatus::kOutOfRange);
  }
  // The table itself was loaded and answers for a real moment.
  EXPECT_EQ(ReadChironTable(tables_, "chiron.dat", 0.0).status, TableStatus::kFound);
}

TEST_F(TableFolder, ChironTableWithAPartYearCoversOnlyItsWholeYears) {
  // 2 whole years and 5 months more: the range ends 80 days before the end
  // of the second year, and the months beyond are never read.
  WriteChiron(ChironWords(2000, 2, 5));
  EXPECT_EQ(ReadChironTable(tables_, "chiron.dat", MomentFromDate(2001, 6, 1, 0.0)).status, TableStatus::kFound);
  EXPECT_EQ(ReadChironTable(tables_, "chiron.dat", MomentFromDate(2002, 2, 1, 0.0)).status,
            TableStatus::kOutOfRange);
}

}  // namespace
}  // namespace radix
