// radix-tool chart: the chart from a record line or a moment, the options,
// both output formats, the notes on stderr and the refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <span>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "front/tool_commands.h"
#include "tool_call.h"
#include "base/cp866.h"
#include "base/text.h"
#include "chart/catalogue.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/table_files.h"
#include "sphere/calendar.h"
#include "sphere/houses.h"

namespace radix {
namespace {

namespace fs = std::filesystem;

// Runs the chart command in process through Call and checks its exit status, stdout and stderr.
// Numeric tests read the tsv rows back with ReadTsv and compare them with EngineChart, which
// computes the same moment, place, marks and options directly, so expected values follow the
// engine instead of being typed in. The ChartTables fixture points RADIX_DATA at a temporary
// folder before a run and clears it afterwards, because that variable is shared by the whole
// process. One further test starts the built program through the shell to cover how it finds its
// tables on its own.
ToolRun Chart(std::vector<std::string> args) { return Call(RunChartCommand, std::move(args)); }

// std::getline yields no last field after a trailing tab, so "a\tb\t" gives two fields and an
// empty line gives none. Rows with an empty last column would therefore look one field short.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
  return fields;
}

// The tsv output read back: the header line, 31 object lines and 12 cusp
// lines.
struct TsvChart {
  // Column names, taken from the first line that has any field.
  std::vector<std::string> header;
  // Rows in output order, so that objects[k] is the row of object k; the record line test checks
  // this against the id column.
  std::vector<std::vector<std::string>> objects;
  std::vector<std::vector<std::string>> cusps;
};

// Sorts lines by position and first field: the first goes to the header, those starting with
// "cusp" to the cusps, the rest to the objects. An unexpected extra line lands in objects and so
// breaks the count of 31 that callers assert.
TsvChart ReadTsv(const std::string& out) {
  TsvChart chart;
  for (const std::string& line : Lines(out)) {
    std::vector<std::string> f = Fields(line);
    if (chart.header.empty()) {
      chart.header = f;
    } else if (!f.empty() && f[0] == "cusp") {
      chart.cusps.push_back(f);
    } else {
      chart.objects.push_back(f);
    }
  }
  return chart;
}

// The printed longitude of a row; none for "-".
std::optional<double> Printed(const std::vector<std::string>& fields) {
  // Column 2 is the longitude. The row must have at least three fields, since nothing checks the
  // index here, and std::stod throws on text that is not a number.
  if (fields[2] == "-") return std::nullopt;
  return std::stod(fields[2]);
}

// The same chart straight from the engine.
ChartSlot EngineChart(double t, double lat, double lon, const ObjectMarks& marks, const ChartOptions& options,
                      const EphemerisTables& tables = EphemerisTables{}) {
  // The moment, place and marks have to be in the slot before ComputeSlotChart, which takes them
  // from there. With the default argument no table files are loaded for the chart.
  ChartSlot slot;
  SetChartMoment(slot, t);
  slot.geo_latitude = lat;
  slot.geo_longitude = lon;
  slot.marks = marks;
  ComputeSlotChart(slot, options, tables);
  return slot;
}

TEST(ChartCommand, JsonIsOneObjectWithEveryObjectNamedWhole) {
  // The time 1:3000 is 1 hour, 30 minutes, 00 seconds, which the JSON gives as hour 1.500000; the
  // day-first 2.4.1963 becomes 1963-04-02.
  const ToolRun json = Chart({"NonName 2.4.1963.1:3000(55.0000,37.0000)", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  ASSERT_EQ(Lines(json.out).size(), 1u);
  // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
  // output starts with this text.
  EXPECT_EQ(json.out.rfind("{\"name\":\"NonName\",\"date\":\"1963-04-02\",\"hour\":1.500000,\"latitude\":55.000000,"
                           "\"longitude\":37.000000,\"moment\":0.632486310746,\"objects\":[{\"id\":0,\"name\":\"Sun\",",
                           0),
            0u)
      << json.out;
  EXPECT_EQ(json.out.substr(json.out.size() - 3), "]}\n");
  const TsvChart tsv = ReadTsv(Chart({"NonName 2.4.1963.1:3000(55.0000,37.0000)", "--format", "tsv"}).out);
  EXPECT_EQ(tsv.header, (std::vector<std::string>{"id", "name", "longitude", "sign", "house"}));
  // Each JSON entry is rebuilt from the tsv cells and searched for as text, so the two formats
  // must agree to the last digit. A "-" longitude becomes null, while sign and house stay the
  // numbers the tsv shows, 0 for an object without a position.
  for (const auto& object : tsv.objects) {
    const std::string entry = "{\"id\":" + object[0] + ",\"name\":\"" + object[1] + "\",\"longitude\":" +
                              (object[2] == "-" ? "null" : object[2]) + ",\"sign\":" + object[3] + ",\"house\":" +
                              object[4] + "}";
    EXPECT_NE(json.out.find(entry), std::string::npos) << entry << ": the same values as the tsv lines";
  }
  EXPECT_EQ(tsv.objects[25][1], "Black Moon") << "names are whole (the short name is cut to \"Черная Лун\")";
  EXPECT_EQ(tsv.objects[28][1], "Part of Fortune");
  EXPECT_NE(Chart({"NonName 2.4.1963.1:3000(55.0000,37.0000)"}).out.find("Part of Fortune"), std::string::npos);
}

TEST(ChartCommand, RecordLineGivesTheStartUpNatalChart) {
  const ToolRun r = Chart({"NonName 2.4.1963.1:3000(55.0000,37.0000)", "--format", "tsv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const TsvChart tsv = ReadTsv(r.out);
  ASSERT_EQ(tsv.objects.size(), 31u);
  ASSERT_EQ(tsv.cusps.size(), 12u);
  // The command line names no marks and no options, so this comparison also pins the defaults:
  // standard set 1 and a default ChartOptions.
  const ChartSlot engine =
      EngineChart(MomentFromDate(1963, 4, 2, 1.5), 55.0, 37.0, StandardObjectSet(1), ChartOptions{});
  for (int k = 0; k < kObjectCount; ++k) {
    SCOPED_TRACE(k);
    const std::vector<std::string>& f = tsv.objects[static_cast<std::size_t>(k)];
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], std::to_string(k));
    EXPECT_EQ(f[1], ObjectRecordOf(ObjectAt(k)).name);
    // The engine decides which rows must be blank: an object it did not compute has to print "-"
    // with sign 0 and house 0, not a longitude of zero.
    const Longitude expected = engine.positions[ObjectAt(k)];
    if (!expected.computed()) {
      EXPECT_EQ(f[2], "-");
      EXPECT_EQ(f[3], "0");
      EXPECT_EQ(f[4], "0");
    } else {
      // Half a unit of the sixth decimal is the most that correct rounding can move a value, hence
      // 5e-7.
      EXPECT_NEAR(*Printed(f), expected.degrees(), 5e-7);
      // For "280.368000" the length is 10 and the point is at 3, so 10 - 3 - 1 gives 6 digits.
      EXPECT_EQ(f[2].size() - f[2].find('.') - 1, 6u);  // six decimals
    }
  }
  // Standard set 1: no Chiron, no Point of Saturn, no planet node.
  EXPECT_EQ(tsv.objects[Index(kChiron)][2], "-");
  EXPECT_EQ(tsv.objects[Index(kPlanetNode)][2], "-");
  // Cusps are numbered from 1 in the output and in the engine, but the vector counts from 0, hence
  // k - 1.
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(tsv.cusps[static_cast<std::size_t>(k - 1)][1], std::to_string(k));
    EXPECT_NEAR(std::stod(tsv.cusps[static_cast<std::size_t>(k - 1)][2]),
                engine.positions.cusp(k).degrees(), 5e-7);
  }
}

TEST(ChartCommand, TextFormatIsAReadableTable) {
  // Here the name and the date come as two arguments; the command has to read them as one record
  // line.
  const ToolRun r = Chart({"NonName", "2.4.1963.1:3000(55.0000,37.0000)"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 2u + 31u + 13u);
  EXPECT_NE(lines[0].find("NonName"), std::string::npos);
  EXPECT_NE(lines[0].find("2.4.1963"), std::string::npos);
  EXPECT_NE(lines[1].find("Topocentric"), std::string::npos);
  // The Sun at 11 degrees 35 minutes of Aries in the first house.
  const std::string& sun = lines[3];
  EXPECT_EQ(sun.rfind(" 0  Sun", 0), 0u) << sun;
  // A longitude in the first sign needs no subtraction: 11 degrees 35 minutes is the position in
  // the sign and on the whole circle alike.
  EXPECT_NE(sun.find("11\u00b035' Овен"), std::string::npos) << sun;
  EXPECT_NE(sun.find("house 1"), std::string::npos) << sun;
  // Chiron is switched off in standard set 1.
  EXPECT_NE(lines[3 + Index(kChiron)].find("Chiron"), std::string::npos);
  EXPECT_NE(lines[3 + Index(kChiron)].find("-"), std::string::npos);
}

TEST(ChartCommand, MomentWithEveryObject) {
  const ToolRun r = Chart({"--moment", "1", "--lat", "0", "--lon", "0", "--marks", "all", "--format", "tsv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const TsvChart tsv = ReadTsv(r.out);
  ASSERT_EQ(tsv.objects.size(), 31u);
  // These are fixed reference values, unlike the engine comparisons elsewhere, so an error shared
  // by the command and the engine would still show.
  EXPECT_NEAR(*Printed(tsv.objects[Index(kSun)]), 280.368, 0.001);
  EXPECT_NEAR(*Printed(tsv.objects[Index(kJupiter)]), 25.3, 0.05);
  EXPECT_NEAR(*Printed(tsv.objects[Index(kMoon)]), 223.318, 0.001);
  // Every object but the unchosen planet node.
  for (ObjectId k : kAllObjects) {
    // Chiron is passed over because its position depends on whether a table file is found, which
    // this test does not control.
    if (k == kPlanetNode || k == kChiron) continue;
    EXPECT_NE(tsv.objects[static_cast<std::size_t>(k)][2], "-") << Index(k);
  }
  EXPECT_EQ(tsv.objects[Index(kPlanetNode)][2], "-");
  // Signs and houses are those of the printed longitudes.
  EXPECT_EQ(tsv.objects[Index(kSun)][3], "10");
  EXPECT_EQ(tsv.objects[Index(kJupiter)][3], "1");
}

TEST(ChartCommand, OptionsReachTheEngine) {
  // Must stay equal to the --moment text in the common arguments below, or the engine would
  // compute another chart.
  const double t = 0.9045385581;
  // Pairs the arguments of one run with the marks and options the engine must be given to reach
  // the same chart.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    ObjectMarks marks;
    ChartOptions options;
  };
  // The braces start the set cleared, so that only the one mark set next is on, as "5=1" asks.
  ObjectMarks jupiter_only{};
  jupiter_only[kJupiter] = 1;
  ObjectMarks node_only{};
  // Mark 9 on object 30 is what "--marks=30=9" says: the first equals sign ends the option name
  // and the rest, "30=9", is its value.
  node_only[kPlanetNode] = 9;
  ObjectMarks all;
  all.fill(1);
  ChartOptions placidus;
  placidus.house_system = kPlacidus;
  ChartOptions saturn_node;
  saturn_node.node_planet = kSaturn;
  ChartOptions koch_orb;
  koch_orb.house_system = kKoch;
  koch_orb.cusp_orb = 2.5;
  // Both spellings of an option occur, with a space and with an equals sign. The engine constants
  // must match the numbers typed: houses 1 is kPlacidus and 4 is kKoch, node planet 6 is kSaturn,
  // and 0 leaves the default options.
  const std::vector<Case> cases = {
      {"houses", {"--houses", "1"}, StandardObjectSet(1), placidus},
      {"one object", {"--marks", "5=1"}, jupiter_only, ChartOptions{}},
      {"node of Saturn", {"--marks=30=9", "--node-planet=6"}, node_only, saturn_node},
      {"std4", {"--marks", "std4"}, StandardObjectSet(4), ChartOptions{}},
      {"no planet node (the start value)", {"--marks=30=9", "--node-planet", "0"}, node_only, ChartOptions{}},
      {"orb and Koch", {"--cusp-orb", "2.5", "--houses", "4", "--marks", "all"}, all, koch_orb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--moment", "0.9045385581", "--lat", "55.75", "--lon", "37.6167", "--format",
                                     "tsv"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolRun r = Chart(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const TsvChart tsv = ReadTsv(r.out);
    ASSERT_EQ(tsv.objects.size(), 31u);
    const ChartSlot engine = EngineChart(t, 55.75, 37.6167, c.marks, c.options);
    for (int k = 0; k < kObjectCount; ++k) {
      const Longitude expected = engine.positions[ObjectAt(k)];
      const std::optional<double> got = Printed(tsv.objects[static_cast<std::size_t>(k)]);
      // Checked in both directions: an object the engine left out must print "-", and one it
      // computed must have a number. Otherwise a mark that was ignored could pass unnoticed.
      if (!expected.computed()) {
        EXPECT_FALSE(got.has_value()) << k;
      } else {
        ASSERT_TRUE(got.has_value()) << k;
        EXPECT_NEAR(*got, expected.degrees(), 5e-7) << k;
      }
    }
  }
}

TEST(ChartCommand, PolarPlacidusAnswersWithTopocentricAndANote) {
  // Beyond the polar circles some degrees of the ecliptic never rise or set, so Placidus has no
  // cusps to give at latitude 80.
  const ToolRun polar = Chart({"--moment", "1", "--lat", "80", "--lon", "0", "--houses", "1", "--format", "tsv"});
  ASSERT_EQ(polar.status, 0) << polar.err;
  // The message is kept in code page 866 and has to be converted before it is compared with the
  // UTF-8 the command writes. Comparing the whole of stderr also shows that the note comes once.
  EXPECT_EQ(polar.err, "note: " + Cp866ToUtf8(kHouseFallbackMessage) + "\n");
  const ToolRun topocentric = Chart({"--moment", "1", "--lat", "80", "--lon", "0", "--houses", "0", "--format", "tsv"});
  ASSERT_EQ(topocentric.status, 0);
  EXPECT_EQ(topocentric.err, "");
  // The whole output must match, so the tsv itself does not tell that a fallback took place; only
  // the note on stderr does.
  EXPECT_EQ(polar.out, topocentric.out);
  // The text table names the system used.
  const ToolRun text = Chart({"--moment", "1", "--lat", "80", "--houses", "1"});
  ASSERT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("houses: Topocentric (fallback from Placidus)"), std::string::npos) << text.out;
}

TEST(ChartCommand, LongitudesPrintInsideOneTurn) {
  // At the pole some cusps come out a hair below 360; six decimals must not
  // round them up to 360.000000.
  for (const char* latitude : {"90", "-90"}) {
    for (const char* system : {"0", "2", "5"}) {
      const ToolRun run = Chart({"--moment", "1", "--lat", latitude, "--lon", "0", "--houses", system, "--format", "tsv"});
      ASSERT_EQ(run.status, 0) << run.err;
      // A value such as 359.9999996 would round up to this text. The search covers the cusp lines
      // as well, while the loop after it looks at object rows only.
      EXPECT_EQ(run.out.find("360.000000"), std::string::npos) << latitude << " " << system << "\n" << run.out;
      for (const auto& row : ReadTsv(run.out).objects) {
        if (const std::optional<double> l = Printed(row)) {
          EXPECT_GE(*l, 0.0);
          EXPECT_LT(*l, 360.0);
        }
      }
    }
  }
}

// The degrees, minutes and sign printed beside a longitude are those of the
// printed decimals, also where the rounding carries it over a sign boundary
// (close to the pole the Ascendant is 180 less a hair).
TEST(ChartCommand, DegreesSignAndDecimalsAgree) {
  // Two latitudes next to the poles bring on the boundary case; 55 is an ordinary place for
  // comparison.
  for (const char* latitude : {"89.9999", "-89.9999", "55"}) {
    for (const char* system : {"0", "2", "5"}) {
      const ToolRun run = Chart({"--moment", "0", "--lat", latitude, "--houses", system, "--marks", "all"});
      ASSERT_EQ(run.status, 0) << run.err;
      const std::vector<std::string> lines = Lines(run.out);
      int checked = 0;
      for (const std::string& line : lines) {
        // The degree sign takes two bytes in UTF-8, and find returns the first of them. Lines
        // without it, such as headings and objects with no position, are skipped.
        const std::size_t degree = line.find("\u00b0");
        if (degree == std::string::npos) continue;
        // Relies on two characters standing before the sign, with degrees below 10 padded to that
        // width.
        const std::string tail = line.substr(degree - 2);  // "DD°MM' SIGN DECIMAL ..."
        const int degrees = std::stoi(tail.substr(0, 2));
        const int minutes = std::stoi(tail.substr(4, 2));  // after the two bytes of the degree sign
        // Two digits, the two-byte sign, two more digits and the minute mark make 7 bytes, so the
        // sign name and the decimal longitude are what is left to read.
        std::istringstream rest(tail.substr(7));
        std::string sign;
        double decimal = -1;
        rest >> sign >> decimal;
        SCOPED_TRACE(line);
        // Stays 0 if no abbreviation matches, which fails the next check, since the expected
        // number is at least 1 for a longitude from 0 up.
        int sign_number = 0;
        for (int s = 1; s <= 12; ++s)
          if (Cp866ToUtf8(SignAbbreviation(s)) == sign) sign_number = s;
        // A longitude printed as 180.000000 must be shown in sign 7, because 180 / 30 + 1 is 7,
        // even if the value before rounding was still in sign 6.
        EXPECT_EQ(sign_number, static_cast<int>(decimal / 30.0) + 1);
        // Minutes are cut, not rounded: 280.368 in sign 10 leaves 10.368 degrees, or 622.08
        // minutes, shown as 10 degrees 22 minutes. The 1e-9 keeps a product that falls just short
        // of a whole minute in binary from being cut one too low.
        EXPECT_EQ(degrees * 60 + minutes,
                  static_cast<int>(std::floor((decimal - 30.0 * (sign_number - 1)) * 60.0 + 1e-9)));
        ++checked;
      }
      // Keeps the test from passing when the parsing above has skipped the lines it should check.
      EXPECT_GT(checked, 30);
    }
  }
}

// Names are shown with their control characters escaped, so that a name
// cannot drive the terminal.
TEST(ChartCommand, EscapesControlCharactersInTheName) {
  // A hex escape runs on as long as hex digits follow, so the space after \x07 is what ends it
  // before the date.
  const ToolRun r = Chart({"Evil\x1b]0;owned\x07 2.4.1963.1:3000(55.0000,37.0000)"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.out.find('\x07'), std::string::npos);
  // Each control byte becomes four visible characters with capital hex digits; the printable
  // "]0;owned" between them is left alone.
  EXPECT_EQ(r.out.rfind("Evil\\x1B]0;owned\\x07  2.4.1963", 0), 0u) << r.out;
}

// The tables of an in-process run come from RADIX_DATA (the current folder,
// searched first, holds none): a folder of its own per test.
class ChartTables : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test name keeps the tests of one run apart.
    dir_ = fs::temp_directory_path() /
           ("radix_chart_tables_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left, so that each test
    // starts with an empty folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ::setenv("RADIX_DATA", dir_.c_str(), 1);
  }
  // The variable is unset because later tests in this process would otherwise search a folder that
  // no longer exists.
  void TearDown() override {
    ::unsetenv("RADIX_DATA");
    fs::remove_all(dir_);
  }
  void CopyShipped() {
    for (const char* name : {"pl.dat", "chiron.dat"})
      fs::copy_file(fs::path(RADIX_SOURCE_DIR) / "data" / name, dir_ / name, fs::copy_options::overwrite_existing);
  }
  // Replaces the file's former contents. The stream is a temporary, closed at the end of the
  // statement, so the bytes are in place before the command reads them.
  void Write(const char* name, const std::vector<unsigned char>& bytes) {
    std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path dir_;
};

// Object 9 is Pluto and 27 is Chiron. No place is given, and the engine charts compared with these
// runs use latitude and longitude 0. --pluto-table takes no value, so With can append further
// options after it.
const std::vector<std::string> kPlutoAndChiron = {"--moment", "0.5", "--marks", "9=1,27=1", "--pluto-table"};

// Takes args by value, which leaves the shared constant unchanged.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST_F(ChartTables, PlutoAndChironFromTheTablesFoundAndTheTextNamesThem) {
  CopyShipped();
  const ToolRun r = Chart(With(kPlutoAndChiron, {"--format", "tsv"}));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  ChartOptions options;
  options.pluto_from_file = true;
  ObjectMarks marks{};
  marks[kPluto] = 1;
  marks[kChiron] = 1;
  // The span makes a one-folder search list out of dir_, so the engine reads the same files the
  // command finds through RADIX_DATA.
  const ChartSlot engine = EngineChart(0.5, 0, 0, marks, options, LoadEphemerisTables(std::span(&dir_, 1)));
  const TsvChart tsv = ReadTsv(r.out);
  EXPECT_NEAR(*Printed(tsv.objects[Index(kPluto)]), engine.positions[kPluto].degrees(), 5e-7);
  EXPECT_NEAR(*Printed(tsv.objects[Index(kChiron)]), engine.positions[kChiron].degrees(), 5e-7);
  const ChartSlot theory = EngineChart(0.5, 0, 0, marks, ChartOptions{});
  // Shows that the table was really used: without a clear difference between table and theory, the
  // 5e-7 comparison above could pass with the theory's Pluto. The gap required is 200 times that
  // tolerance.
  EXPECT_GT(std::fabs(engine.positions[kPluto].degrees() - theory.positions[kPluto].degrees()), 1e-4);

  const ToolRun text = Chart(kPlutoAndChiron);
  ASSERT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("Pluto from  " + (dir_ / "pl.dat").string() + "\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Chiron from " + (dir_ / "chiron.dat").string() + "\n"), std::string::npos) << text.out;
}

TEST_F(ChartTables, MissingOrDamagedTablesGiveANoteAndASaneChart) {
  ObjectMarks marks{};
  marks[kPluto] = 1;
  const double theory_pluto = EngineChart(0.5, 0, 0, marks, ChartOptions{}).positions[kPluto].degrees();
  // 2402 bytes is an even length, so the odd-length complaint does not apply and the contents have
  // to be what is refused.
  std::vector<unsigned char> random(2 * 1201);
  // A fixed seed gives the same bytes on each run, since the standard defines the sequence of
  // mt19937.
  std::mt19937 engine(3);
  for (unsigned char& b : random) b = static_cast<unsigned char>(engine());
  struct Case {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> notes;  // what the two notes say, in order
  };
  // The notes are listed in the order they must appear, pl.dat before chiron.dat. The lambdas
  // capture by reference and run only inside this test, while random and the fixture are alive.
  const std::vector<Case> cases = {
      {"none", [] {}, {"Не могу найти файл Pl.dat !", "Не могу найти файл chiron.dat"}},
      {"0xFF and random bytes",
       [&] {
         // Exactly the length needed, so that the values and not the size cause the complaint.
         Write("pl.dat", std::vector<unsigned char>(kPlutoBytesNeeded, 0xFF));
         Write("chiron.dat", random);
       },
       {"Испорчен файл таблицы pl.dat: запись 0 ", "Испорчен файл таблицы chiron.dat: слово "}},
      {"short files",
       [&] {
         Write("pl.dat", std::vector<unsigned char>(600, 0x81));
         Write("chiron.dat", {0x6C, 0x07, 0x10});
       },
       {"pl.dat: файл короче", "chiron.dat: нечётная длина"}},
      {"directories",
       [&] {
         fs::create_directory(dir_ / "pl.dat");
         fs::create_directory(dir_ / "chiron.dat");
       },
       {"pl.dat: это папка", "chiron.dat: это папка"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case made; remove_all is needed since that may be a file or a
    // folder, and Write could not open a file where a folder of that name stands.
    for (const char* name : {"pl.dat", "chiron.dat"}) fs::remove_all(dir_ / name);
    c.make();
    const ToolRun r = Chart(With(kPlutoAndChiron, {"--format", "tsv"}));
    // A table that cannot be used is no failure of the command: the status stays 0 and the trouble
    // shows only in the notes.
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> notes = Lines(r.err);
    ASSERT_EQ(notes.size(), 2u) << r.err;
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(notes[k].rfind("note: ", 0), 0u) << notes[k];
      EXPECT_NE(notes[k].find(c.notes[k]), std::string::npos) << notes[k];
    }
    const TsvChart tsv = ReadTsv(r.out);
    // Pluto falls back to the theory, while Chiron has nothing to fall back on and prints "-".
    EXPECT_NEAR(*Printed(tsv.objects[Index(kPluto)]), theory_pluto, 5e-7);
    EXPECT_EQ(tsv.objects[Index(kChiron)][2], "-");
  }
}

TEST_F(ChartTables, OnlyTheTablesTheChartNeedsAreRead) {
  // Damaged tables nobody asks for are not even looked at.
  fs::create_directory(dir_ / "pl.dat");
  // The previous test shows that a folder under either name brings a note when the table is
  // wanted, so an empty stderr here means neither was tried.
  fs::create_directory(dir_ / "chiron.dat");
  const ToolRun plain = Chart({"--moment", "0.5", "--format", "tsv"});
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");
  // Pluto is switched on but without --pluto-table, so its table is still not needed.
  const ToolRun without_option = Chart({"--moment", "0.5", "--marks", "9=1", "--format", "tsv"});
  EXPECT_EQ(without_option.err, "");
}

// The built program finds the tables the build put beside its folder, as an
// installed one finds its share/radix.
TEST(ChartCommandBinary, FindsTheShippedTablesBesideItsFolder) {
  const fs::path dir = fs::temp_directory_path() / ("radix_chart_binary_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The current folder is searched first and RADIX_DATA can name another, so the command moves to
  // an empty folder and removes the variable, leaving only the tables beside the program to be
  // found.
  const std::string command = "cd '" + dir.string() + "' && env -u RADIX_DATA '" + RADIX_TOOL_PATH +
                              "' chart --moment 0.5 --marks 9=1,27=1 --pluto-table >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  std::ostringstream out, err;
  out << std::ifstream(dir / "out.txt").rdbuf();
  // Inserting an empty file sets the stream's fail bit, but str() still returns an empty string,
  // as the check below expects.
  err << std::ifstream(dir / "err.txt").rdbuf();
  fs::remove_all(dir);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(err.str(), "");
  // Going up twice drops the program's name and its folder: a tool at x/bin/radix-tool has its
  // tables in x/share/radix.
  const fs::path share = fs::path(RADIX_TOOL_PATH).parent_path().parent_path() / "share" / "radix";
  EXPECT_NE(out.str().find("Pluto from  " + (share / "pl.dat").string()), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Chiron from " + (share / "chiron.dat").string()), std::string::npos) << out.str();
}

TEST(ChartCommand, HelpIsUsage) {
  const ToolRun r = Chart({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: radix-tool chart", 0), 0u);
}

TEST(ChartCommand, RefusesBadInput) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {{}, "missing chart"},
      {{"--format", "tsv"}, "missing chart"},
      {{"NonName 2.4.1963.1:3000(55.0000,37.0000)", "--moment", "1"}, "either"},
      {{"NonName 2.4.1963.1:3000(55.0000,37.0000)", "--lat", "1"}, "--lat"},
      {{"NonName 32.4.1963.1:3000(55.0000,37.0000)"}, "invalid record line"},
      {{"NonName 2.13.1963"}, "invalid record line"},
      {{"NonName 2.4.1963.1:3000(95.0000,37.0000)"}, "invalid record line"},
      {{"NonName"}, "no date"},
      {{"NonName 2.4.99999999.1:3000(55.0000,37.0000)"}, "100 centuries"},
      {{"NonName 2.4.-2000000.1:3000(55.0000,37.0000)"}, "outside the calendar"},
      {{"--moment"}, "needs a value"},
      {{"--moment", "x"}, "not a number"},
      {{"--moment", "nan"}, "not a number"},
      {{"--moment", "1e9"}, "between -100 and 100"},
      {{"--moment", "1", "--lat", "91"}, "--lat"},
      {{"--moment", "1", "--lon", "-180.5"}, "--lon"},
      {{"--moment", "1", "--houses", "6"}, "--houses"},
      {{"--moment", "1", "--houses", "x"}, "--houses"},
      {{"--moment", "1", "--marks", "std6"}, "--marks"},
      {{"--moment", "1", "--marks", "31=1"}, "0..30"},
      {{"--moment", "1", "--marks", "3=2"}, "0, 1, 9 or 17"},
      {{"--moment", "1", "--marks", "3"}, "--marks"},
      {{"--moment", "1", "--marks", ","}, "--marks"},
      {{"--moment", "1", "--node-planet", "1"}, "--node-planet"},
      {{"NonName 2.4.1963.1:3000(55.0000,37.0000)", "1"}, "stray argument \"1\""},
      {{"NonName", "2.4.1963", "extra"}, "stray argument \"extra\""},
      {{std::string(250, 'N') + " 2.4.1963.1:3000(55.0000,37.0000)"}, "255 characters"},
      {{"--moment", "1", "--node-planet", "10"}, "--node-planet"},
      {{"--moment", "1", "--cusp-orb", "-1"}, "--cusp-orb"},
      {{"--moment", "1", "--cusp-orb", "five"}, "--cusp-orb"},
      {{"--moment", "1", "--format", "xml"}, "--format"},
      {{"--moment", "1", "--pluto-table=yes"}, "--pluto-table"},
      {{"--moment", "1", "--colour"}, "unknown option --colour"},
  };
  for (const Case& c : cases) {
    // back() must not be called on an empty vector, and the first case has no arguments.
    SCOPED_TRACE(testing::Message() << (c.args.empty() ? std::string("(none)") : c.args.back()));
    const ToolRun r = Chart(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Needed before the newline check: for an empty string size() - 1 wraps round to npos, which
    // is also what find returns, and the check would pass.
    ASSERT_FALSE(r.err.empty());
    // The first newline must be the last character, so the complaint is exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("radix-tool chart: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace radix
