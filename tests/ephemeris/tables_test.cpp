// POLINT and the Pluto and Chiron table lookups: which months are read, the
// month boundaries, the range limits, the 0 degree wrap of Chiron, when the
// files are looked for and loaded, and bad files. Every table file is built
// in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/real6.h"
#include "ephemeris/table_files.h"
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
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Both tables as the program loads them, from this folder only.
  EphemerisTables Load() const { return LoadEphemerisTables(std::span(&dir_, 1)); }

  void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
    fs::remove_all(dir_ / name);
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A Pluto table of `records` months whose values are value(r).
  template <typename F>
  void WritePluto(std::size_t records, F value) {
    WriteBytes("pl.dat", PlutoBytes(records, value));
  }
  template <typename F>
  static std::vector<unsigned char> PlutoBytes(std::size_t records, F value) {
    std::vector<unsigned char> bytes;
    for (std::size_t r = 0; r < records; ++r) {
      const Real6Bytes b = *EncodeReal6(value(r));
      bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
  }
  static std::vector<unsigned char> WordBytes(const std::vector<std::uint16_t>& words) {
    std::vector<unsigned char> bytes;
    for (std::uint16_t w : words) {
      bytes.push_back(static_cast<unsigned char>(w & 0xFF));
      bytes.push_back(static_cast<unsigned char>(w >> 8));
    }
    return bytes;
  }
  void WriteChiron(const std::vector<std::uint16_t>& words) { WriteBytes("chiron.dat", WordBytes(words)); }

  fs::path dir_;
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
  const EphemerisTables tables = Load();
  ASSERT_FALSE(tables.pluto_problem.has_value());
  EXPECT_EQ(tables.pluto.path, dir_ / "pl.dat");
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
    const TableReading r = ReadPlutoFile(tables.pluto, c.t);
    ASSERT_EQ(r.status, TableStatus::kFound);
    EXPECT_NEAR(r.longitude, ExpectedPluto(c.first, c.y1, c.m1, c.y2, c.m2, c.y3, c.m3, c.t), 1e-12);
  }
  // On the first of a month at 0h the month's own value comes out.
  EXPECT_EQ(ReadPlutoFile(tables.pluto, MomentFromDate(1963, 4, 1, 0.0)).longitude,
            DecodeReal6(*EncodeReal6(PlutoValue(747))));
}

TEST_F(TableFolder, PlutoOutsideItsRangeIsOutOfRangeWithOrWithoutATable) {
  struct Case {
    double t;
    TableStatus without_table;
  };
  const Case cases[] = {
      {MomentFromDate(1901, 1, 31, 0.0), TableStatus::kOutOfRange},
      {MomentFromDate(1998, 10, 2, 0.0), TableStatus::kOutOfRange},
      {-3.0, TableStatus::kOutOfRange},
      {kPlutoFirstMoment, TableStatus::kNoTable},
      {kPlutoLastMoment, TableStatus::kNoTable},
      // The bounds are the instants themselves, as the calendar gives them.
      {MomentFromDate(1901, 2, 1, 0.0), TableStatus::kNoTable},
      {MomentFromDate(1998, 10, 1, 0.0), TableStatus::kNoTable},
      {MomentFromDate(1901, 1, 31, 23.99), TableStatus::kOutOfRange},
      {MomentFromDate(1998, 10, 1, 0.01), TableStatus::kOutOfRange},
  };
  WritePluto(kPlutoRecordsNeeded, PlutoValue);
  const PlutoTable loaded = Load().pluto;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(ReadPlutoFile(PlutoTable{}, c.t).status, c.without_table);
    const TableStatus with_table =
        c.without_table == TableStatus::kNoTable ? TableStatus::kFound : TableStatus::kOutOfRange;
    EXPECT_EQ(ReadPlutoFile(loaded, c.t).status, with_table);
  }
}

// The range follows the file: it ends at 0h on the first of the last month
// whose next record the file holds. 1175 records (the old file) end it at
// 1998 October 1, as before; each record more moves it a month on.
TEST_F(TableFolder, PlutoRangeFollowsTheLengthOfTheFile) {
  struct Case {
    std::size_t records;
    int year, month;  // the last month, read at its first instant only
  };
  const Case cases[] = {{kPlutoRecordsNeeded, 1998, 10}, {kPlutoRecordsNeeded + 1, 1998, 11},
                        {kPlutoRecordsNeeded + 3, 1999, 1}, {12 * 499, 2399, 11}, {kTableEntriesMax, 7362, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    WritePluto(c.records, [](std::size_t r) { return static_cast<double>(r % 360); });
    const PlutoTable table = Load().pluto;
    ASSERT_TRUE(table.Loaded());
    const double last = MomentFromDate(c.year, c.month, 1, 0.0);
    EXPECT_EQ(table.last_moment, last);
    EXPECT_EQ(ReadPlutoFile(table, last).status, TableStatus::kFound);
    EXPECT_EQ(ReadPlutoFile(table, last + kOneDay / 1440).status, TableStatus::kOutOfRange);
    EXPECT_EQ(ReadPlutoFile(table, kPlutoFirstMoment).status, TableStatus::kFound);
  }
  EXPECT_EQ(PlutoTable{}.last_moment, kPlutoLastMoment);
}

// Pluto passes 0 degrees Aries in the longer tables (1901 to 2399 holds it in
// 2066 to 2068 and 2311 to 2313): as for Chiron the months past it are
// carried on beyond 360, and the result is a longitude in [0, 360).
TEST_F(TableFolder, PlutoReadsAcrossZeroAries) {
  const auto value = [](std::size_t r) {
    if (r == 1500) return 359.5;
    if (r == 1501) return 0.5;
    if (r == 1502) return 1.5;
    return 100.0;
  };
  WritePluto(1600, value);
  const PlutoTable table = Load().pluto;
  // Records 1500..1502 are the months before, of and after 2026 February.
  const double month_start = MomentFromDate(2026, 2, 1, 0.0);
  const TableReading node = ReadPlutoFile(table, month_start);
  ASSERT_EQ(node.status, TableStatus::kFound);
  EXPECT_NEAR(node.longitude, 0.5, 1e-9);
  const TableReading mid = ReadPlutoFile(table, MomentFromDate(2026, 2, 15, 0.0));
  ASSERT_EQ(mid.status, TableStatus::kFound);
  EXPECT_NEAR(mid.longitude, 1.0, 0.05);
  const TableReading before = ReadPlutoFile(table, MomentFromDate(2026, 1, 31, 0.0));  // months 1499..1501
  ASSERT_EQ(before.status, TableStatus::kFound);
  EXPECT_GE(before.longitude, 0.0);
  EXPECT_LT(before.longitude, 360.0);
}

// A file that is not a Pluto table: refused with its path and the reason,
// and no table is loaded.
TEST_F(TableFolder, BadPlutoFilesAreRefusedWithTheReason) {
  std::vector<unsigned char> good = PlutoBytes(kPlutoRecordsNeeded, PlutoValue);
  std::vector<unsigned char> stray = good;
  stray.push_back(0x81);
  std::vector<unsigned char> full_turn = good;
  const Real6Bytes turn = *EncodeReal6(360.0);
  std::copy(turn.begin(), turn.end(), full_turn.begin() + 6 * 40);
  std::vector<unsigned char> negative = good;
  const Real6Bytes below = *EncodeReal6(-0.5);
  std::copy(below.begin(), below.end(), negative.begin() + 6 * 1174);
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    std::string_view says;
  };
  const Case cases[] = {
      {"empty", {}, "пуст"_cp},
      {"one record", std::vector<unsigned char>(6, 0x81), "короче"_cp},
      {"a record short", std::vector<unsigned char>(kPlutoBytesNeeded - 6, 0x81), "короче"_cp},
      {"a byte short", std::vector<unsigned char>(kPlutoBytesNeeded - 1, 0x81), "не кратна 6"_cp},
      {"a stray byte at the end", stray, "не кратна 6"_cp},
      {"0xFF throughout", std::vector<unsigned char>(kPlutoBytesNeeded, 0xFF), "запись 0 "_cp},
      {"360 degrees in record 40", full_turn, "запись 40 "_cp},
      {"a negative longitude in the last record", negative, "запись 1174 "_cp},
      {"a record more than the format allows", std::vector<unsigned char>(kPlutoBytesMax + 6, 0x81), "длиннее"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("pl.dat", c.bytes);
    const EphemerisTables tables = Load();
    EXPECT_FALSE(tables.pluto.Loaded());
    ASSERT_TRUE(tables.pluto_problem.has_value());
    EXPECT_EQ(tables.pluto_problem->kind, TableProblemKind::kBadFile);
    EXPECT_EQ(tables.pluto_problem->file_name, "pl.dat");
    EXPECT_EQ(tables.pluto_problem->path, dir_ / "pl.dat");
    EXPECT_NE(tables.pluto_problem->reason.find(c.says), std::string::npos) << Cp866ToUtf8(tables.pluto_problem->reason);
    const std::string text = TableProblemText(*tables.pluto_problem);
    EXPECT_NE(text.find("pl.dat"), std::string::npos);
    EXPECT_NE(text.find(tables.pluto_problem->reason), std::string::npos);
    EXPECT_EQ(ReadPlutoFile(tables.pluto, 0.5).status, TableStatus::kNoTable);
  }
  // The note's count of bytes takes the noun's form that agrees with it.
  for (const auto& [size, note] : {std::pair<std::size_t, const char*>{1, "(1 байт)"}, {2, "(2 байта)"},
                                   {5, "(5 байт)"}, {13, "(13 байт)"}, {1003, "(1003 байта)"}}) {
    WriteBytes("pl.dat", std::vector<unsigned char>(size, 0x81));
    const EphemerisTables tables = Load();
    ASSERT_TRUE(tables.pluto_problem.has_value());
    EXPECT_EQ(Cp866ToUtf8(tables.pluto_problem->reason), std::string("длина файла не кратна 6 байтам ") + note);
  }
  // Exactly the needed size, and the most the format allows, are good.
  for (std::size_t records : {kPlutoRecordsNeeded, kTableEntriesMax}) {
    WritePluto(records, [](std::size_t r) { return static_cast<double>(r % 360); });
    const EphemerisTables tables = Load();
    EXPECT_FALSE(tables.pluto_problem.has_value()) << records;
    EXPECT_EQ(tables.pluto.values.size(), records);
  }
}

// What is found under a table's name but is not a readable regular file is
// refused for what it is, never read, never waited on.
TEST_F(TableFolder, ADirectoryAFifoAHugeFileOrADanglingLinkIsRefusedForWhatItIs) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    std::string_view says;
  };
  const Case cases[] = {
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "папка"_cp},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "FIFO"},
      {"a sparse file of 1 GB",
       [](const fs::path& p) {
         std::ofstream(p).put('x');
         fs::resize_file(p, std::uintmax_t{1} << 30);
       },
       "длиннее"_cp},
      {"a link to nothing", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "nowhere", p); },
       "не открывается: нет такого файла или папки"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"pl.dat", "chiron.dat"}) {
      fs::remove_all(dir_ / name);
      c.make(dir_ / name);
    }
    const EphemerisTables tables = Load();
    for (const std::optional<TableProblem>& problem : {tables.pluto_problem, tables.chiron_problem}) {
      ASSERT_TRUE(problem.has_value());
      EXPECT_EQ(problem->kind, TableProblemKind::kBadFile);
      EXPECT_NE(problem->reason.find(c.says), std::string::npos) << Cp866ToUtf8(problem->reason);
    }
    EXPECT_FALSE(tables.pluto.Loaded());
    EXPECT_FALSE(tables.chiron.Loaded());
    for (const char* name : {"pl.dat", "chiron.dat"}) fs::remove_all(dir_ / name);
  }
}

TEST_F(TableFolder, TablesAreLookedUpInTheDirectoriesInOrderAndTheFirstEntryIsTheOneUsed) {
  const fs::path second = dir_ / "second";
  const fs::path third = dir_ / "third";
  fs::create_directories(second);
  fs::create_directories(third);
  const std::vector<fs::path> directories = {dir_ / "absent", second, third};
  const std::vector<unsigned char> hundred = PlutoBytes(kPlutoRecordsNeeded, [](std::size_t) { return 100.0; });
  const std::vector<unsigned char> two_hundred = PlutoBytes(kPlutoRecordsNeeded, [](std::size_t) { return 200.0; });
  std::ofstream(second / "pl.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(two_hundred.data()), static_cast<std::streamsize>(two_hundred.size()));
  std::ofstream(third / "pl.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(hundred.data()), static_cast<std::streamsize>(hundred.size()));
  EXPECT_EQ(FindDataFile(directories, "pl.dat"), second / "pl.dat");
  EphemerisTables tables = LoadEphemerisTables(directories);
  EXPECT_EQ(tables.pluto.path, second / "pl.dat");
  EXPECT_EQ(ReadPlutoFile(tables.pluto, 0.5).longitude, 200.0);
  // Nowhere: missing, and the reason lists where it was looked for.
  ASSERT_TRUE(tables.chiron_problem.has_value());
  EXPECT_EQ(tables.chiron_problem->kind, TableProblemKind::kMissing);
  EXPECT_EQ(tables.chiron_problem->file_name, "chiron.dat");
  for (const fs::path& dir : directories) EXPECT_NE(tables.chiron_problem->reason.find(dir.string()), std::string::npos);
  EXPECT_NE(TableProblemText(*tables.chiron_problem).find("chiron.dat"), std::string::npos);
  // A bad first entry is not passed over for a good one further on.
  fs::create_directory(dir_ / "absent");
  fs::create_directory(dir_ / "absent" / "pl.dat");
  tables = LoadEphemerisTables(directories);
  ASSERT_TRUE(tables.pluto_problem.has_value());
  EXPECT_EQ(tables.pluto_problem->path, dir_ / "absent" / "pl.dat");
  EXPECT_FALSE(tables.pluto.Loaded());
}

TEST_F(TableFolder, OnlyTheTablesAskedForAreLoadedOrReported) {
  WritePluto(kPlutoRecordsNeeded, PlutoValue);
  TableChoice choice;
  choice.pluto = false;
  const EphemerisTables tables = LoadEphemerisTables(std::span(&dir_, 1), choice);
  EXPECT_FALSE(tables.pluto.Loaded());
  EXPECT_FALSE(tables.pluto_problem.has_value());
  ASSERT_TRUE(tables.chiron_problem.has_value());
  EXPECT_EQ(tables.chiron_problem->kind, TableProblemKind::kMissing);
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

// The table the loader makes of these words.
ChironTable Chiron(const std::vector<std::uint16_t>& words) {
  ChironTable table;
  const std::vector<unsigned char> bytes = [&] {
    std::vector<unsigned char> out;
    for (std::uint16_t w : words) {
      out.push_back(static_cast<unsigned char>(w & 0xFF));
      out.push_back(static_cast<unsigned char>(w >> 8));
    }
    return out;
  }();
  const std::optional<std::string> problem = ParseChironTable(bytes, table);
  EXPECT_FALSE(problem.has_value()) << Cp866ToUtf8(problem.value_or(""));
  return table;
}

TEST(ChironTable, RangeAndTheWordsRead) {
  const std::vector<std::uint16_t> words = ChironWords(1900, 100);  // N = 1201
  ASSERT_EQ(words.size(), 1201u);
  const ChironTable table = Chiron(words);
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
    const TableReading r = ReadChironTable(table, c.t);
    ASSERT_EQ(r.status, c.status);
    if (c.status != TableStatus::kFound) continue;
    EXPECT_NEAR(r.longitude, ExpectedChiron(words, c.k, c.y1, c.m1, c.y2, c.m2, c.y3, c.m3, c.t), 1e-12);
    EXPECT_GE(r.longitude, 0.0);
    EXPECT_LT(r.longitude, 360.0);
  }
  EXPECT_EQ(ReadChironTable(ChironTable{}, first).status, TableStatus::kNoTable);
}

TEST(ChironTable, ThroughZeroDegreesInterpolatesSmoothly) {
  std::vector<std::uint16_t> words = ChironWords(1970, 20);
  // 1980 May, June, July: 359.5, 0.5 and 1.5 degrees (words 125..127).
  const std::size_t june = (1980 - 1970) * 12 + 6;
  words[june - 1] = 61115;
  words[june] = 85;
  words[june + 1] = 255;
  const ChironTable table = Chiron(words);
  const TableReading on_the_first = ReadChironTable(table, MomentFromDate(1980, 6, 1, 0.0));
  ASSERT_EQ(on_the_first.status, TableStatus::kFound);
  EXPECT_NEAR(on_the_first.longitude, 0.5, 1e-12);
  // Between the firsts the curve runs through 360.x and is reduced.
  const double t = MomentFromDate(1980, 6, 16, 0.0);
  const TableReading mid = ReadChironTable(table, t);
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
  EXPECT_NEAR(ReadChironTable(Chiron(words), MomentFromDate(1980, 6, 1, 0.0)).longitude, 10.0, 1e-12);
}

TEST_F(TableFolder, ChironIsLoadedFromItsFileWithThePathItCameFrom) {
  const double t = MomentFromDate(1985, 3, 10, 0.0);
  WriteChiron(ChironWords(1970, 30));
  const EphemerisTables tables = Load();
  ASSERT_FALSE(tables.chiron_problem.has_value());
  EXPECT_EQ(tables.chiron.path, dir_ / "chiron.dat");
  EXPECT_EQ(tables.chiron.words.size(), 1u + 30 * 12);
  EXPECT_EQ(ReadChironTable(tables.chiron, t).longitude, ReadChironTable(Chiron(ChironWords(1970, 30)), t).longitude);
}

TEST_F(TableFolder, BadChironFilesAreRefusedWithTheReason) {
  std::vector<unsigned char> odd = WordBytes(ChironWords(1970, 2));
  odd.push_back(7);
  std::vector<std::uint16_t> turn = ChironWords(1970, 2);
  turn[17] = kChironTurn;
  std::vector<unsigned char> random(2 * 1201);
  std::mt19937 engine(8);
  for (unsigned char& b : random) b = static_cast<unsigned char>(engine());
  random[0] = 0x6C;  // a plausible first year, 1900: the words give it away
  random[1] = 0x07;
  std::vector<std::uint16_t> year_zero = ChironWords(1970, 2);
  year_zero[0] = 0;
  std::vector<std::uint16_t> year_3001 = ChironWords(1970, 2);
  year_3001[0] = 3001;
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    std::string_view says;
  };
  const Case cases[] = {
      {"empty", {}, "пуст"_cp},
      {"the first year only", {0xB2, 0x07}, "полного года"_cp},
      {"less than a year of months", WordBytes(ChironWords(1970, 0, 11)), "полного года"_cp},
      {"a stray byte at the end", odd, "нечётная"_cp},
      {"a whole turn in word 17", WordBytes(turn), "слово 17 "_cp},
      {"random bytes", random, "слово"_cp},
      {"first year 0", WordBytes(year_zero), "первый год 0 "_cp},
      {"first year 3001", WordBytes(year_3001), "первый год 3001 "_cp},
      {"a word more than the format allows", std::vector<unsigned char>(kChironBytesMax + 2, 0), "длиннее"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("chiron.dat", c.bytes);
    const EphemerisTables tables = Load();
    EXPECT_FALSE(tables.chiron.Loaded());
    ASSERT_TRUE(tables.chiron_problem.has_value());
    EXPECT_EQ(tables.chiron_problem->kind, TableProblemKind::kBadFile);
    EXPECT_EQ(tables.chiron_problem->file_name, "chiron.dat");
    EXPECT_EQ(tables.chiron_problem->path, dir_ / "chiron.dat");
    EXPECT_NE(tables.chiron_problem->reason.find(c.says), std::string::npos)
        << Cp866ToUtf8(tables.chiron_problem->reason);
    EXPECT_EQ(ReadChironTable(tables.chiron, MomentFromDate(1970, 6, 1, 0.0)).status, TableStatus::kNoTable);
  }
  // The edges that are still a table: 61199 units, the years 1 and 3000.
  std::vector<std::uint16_t> edge = ChironWords(3000, 2);
  edge[5] = kChironTurn - 1;
  EXPECT_NEAR(ReadChironTable(Chiron(edge), MomentFromDate(3000, 5, 1, 0.0)).longitude, 359.99412, 1e-5);
  EXPECT_TRUE(Chiron(ChironWords(1, 2)).Loaded());
}

// A moment that is not a number lies in no table's range: both lookups say
// so, even where the date it would be read as (1899 December 31) is covered.
TEST_F(TableFolder, AMomentThatIsNotANumberIsOutsideEveryRange) {
  WritePluto(kPlutoRecordsNeeded, PlutoValue);
  WriteChiron(ChironWords(1801, 600));
  const EphemerisTables tables = Load();
  for (double t : {std::nan(""), -std::nan("")}) {
    EXPECT_EQ(ReadChironTable(tables.chiron, t).status, TableStatus::kOutOfRange);
    EXPECT_EQ(ReadPlutoFile(tables.pluto, t).status, TableStatus::kOutOfRange);
  }
  // The table itself was loaded and answers for a real moment.
  EXPECT_EQ(ReadChironTable(tables.chiron, 0.0).status, TableStatus::kFound);
}

TEST(ChironTable, WithAPartYearCoversOnlyItsWholeYears) {
  // 2 whole years and 5 months more: the range ends 80 days before the end
  // of the second year, and the months beyond are never read.
  const ChironTable table = Chiron(ChironWords(2000, 2, 5));
  EXPECT_EQ(ReadChironTable(table, MomentFromDate(2001, 6, 1, 0.0)).status, TableStatus::kFound);
  EXPECT_EQ(ReadChironTable(table, MomentFromDate(2002, 2, 1, 0.0)).status, TableStatus::kOutOfRange);
}

}  // namespace
}  // namespace radix
