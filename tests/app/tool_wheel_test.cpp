/*
 * Draws wheels with the wheel command and examines what comes out: the first bytes of the page,
 * the text in it, the messages and the exit status. One test runs the built program through the
 * shell; the others call RunWheelCommand in the test process. Files go to a folder made for each
 * test and removed after it. The wording of the header is read back by turning w.pdf into text
 * with pdftotext, which must be on the path. The tests of local time also point RADIX_DATA at a
 * data folder, with or without an atlas in it, for the length of the call.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/tool_call.h"
#include "front/tool_commands.h"

namespace radix {
namespace {

namespace fs = std::filesystem;

// Born 2 April 1963 at 1:30 GMT, at 55 degrees by 37 degrees. The returns tested at the end are
// counted from this moment, so their expected dates depend on it.
constexpr const char* kStartUp = "NonName 2.4.1963.1:3000(55.0000,37.0000)";

class WheelCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("radix_wheel_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path directory_;
};

TEST_F(WheelCommand, RadixToolDrawsEachFormatThroughTheRenderingProgram) {
  const struct {
    const char* name;
    // The bytes a file of this format begins with. The upper-case ending of w.SVG shows that the
    // format is found whatever the case of the extension.
    std::string_view starts;
  } cases[] = {{"w.pdf", "%PDF-"}, {"w.png", "\x89PNG"}, {"w.SVG", "<?xml"}};
  for (const auto& k : cases) {
    const std::string command = std::string("'") + RADIX_TOOL_PATH + "' wheel '" + kStartUp + "' --transit-date 25.12.2026 -o '" +
                                Path(k.name) + "' 2>'" + Path("err.txt") + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << Slurp(Path("err.txt"));
    EXPECT_EQ(Slurp(Path(k.name)).substr(0, k.starts.size()), k.starts) << k.name;
  }
  // Nothing but the page is left in the folder (no temporary file).
  int files = 0;
  for (const auto& entry : fs::directory_iterator(directory_)) files += entry.path().filename() != "err.txt";
  // One page for each row of the table above, so a new row with a new name changes this count.
  EXPECT_EQ(files, 3);
}

TEST_F(WheelCommand, ThePdfsHeaderNamesTheChart) {
  // The coordinates are degrees.minutes and seconds, so 59.5700 is shown as 59°57'. The correction
  // is added to GMT: 18:30 + 4 h = 22:30.
  const ToolRun r = Call(RunWheelCommand, {"Иванов 15.6.1990.18:3000(59.5700,30.1900)", "--houses", "1",
                                          "--correction", "4", "-o", Path("w.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text_path = Path("w.txt");
  ASSERT_EQ(std::system(("pdftotext -enc UTF-8 '" + Path("w.pdf") + "' '" + text_path + "'").c_str()), 0);
  const std::string text = Slurp(text_path);
  // The text is searched as pdftotext lays it out, so each expected string has to stand on one
  // line of the page.
  for (const char* expected : {"Иванов", "Рождение: 15.06.1990, 18:30 по Гринвичу; местное время 22:30 (Гринвич +4 ч)",
                               "Место: 59°57' с. ш., 30°19' в. д.", "Система домов: ПЛАЦИДУС"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(WheelCommand, APartnersWheelNamesBothChartsAndBothBirths) {
  const ToolRun r = Call(RunWheelCommand, {"Иванова 15.6.1990.18:3000(59.5700,30.1900)", "--partner",
                                          "Петров 2.4.1963.1:3000(55.0000,37.0000)", "--correction", "3", "-o",
                                          Path("w.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text_path = Path("w.txt");
  ASSERT_EQ(std::system(("pdftotext -enc UTF-8 '" + Path("w.pdf") + "' '" + text_path + "'").c_str()), 0);
  const std::string text = Slurp(text_path);
  for (const char* expected : {"Иванова и Петров", "синастрия", "Рождение Иванова: 15.06.1990, 18:30 по Гринвичу",
                               "Рождение Петров: 2.04.1963, 1:30 по Гринвичу", "(между картами)",
                               "Объекты карты Петров — на внешнем кольце."})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // The partner's chart takes the outer ring, and --transit cannot be given along with it: the
  // call is refused with status 2.
  const ToolRun both = Call(RunWheelCommand, {kStartUp, "--partner", kStartUp, "--transit", kStartUp, "-o", Path("x.pdf")});
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("--partner"), std::string::npos) << both.err;
}

// The header's text of a wheel drawn with the atlas fixture as the atlas.
class WheelClockTest : public WheelCommand {
 protected:
  // Draws w.pdf with these arguments and returns its text; args is a copy because the output
  // option is appended to it. The data folder lasts until the end of the test, so a call without
  // the atlas must not follow one with it in the same test: the copied atlas.dat would still be
  // found.
  std::string HeaderWith(std::vector<std::string> args, bool with_atlas, std::string* err = nullptr) {
    const fs::path data = directory_ / "data";
    fs::create_directories(data);
    // Overwriting lets one test call this for many cases; without it copy_file would throw at the
    // second call.
    if (with_atlas)
      fs::copy_file(fs::path(RADIX_SOURCE_DIR) / "tests" / "atlas" / "data" / "places.dat", data / "atlas.dat",
                    fs::copy_options::overwrite_existing);
    ::setenv("RADIX_DATA", data.c_str(), 1);
    args.insert(args.end(), {"-o", Path("w.pdf")});
    const ToolRun r = Call(RunWheelCommand, args);
    ::unsetenv("RADIX_DATA");
    if (err != nullptr) *err = r.err;
    // EXPECT is used because a failing ASSERT returns without a value, which does not compile in a
    // function that returns a string.
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text_path = Path("w.txt");
    EXPECT_EQ(std::system(("pdftotext -enc UTF-8 '" + Path("w.pdf") + "' '" + text_path + "'").c_str()), 0);
    return Slurp(text_path);
  }
};

// Local time is GMT plus the offset of the place at that moment. Delhi in 1947 gives 13:00 + 5:30
// = 18:30, New York in July 16:00 - 4 = 12:00, and Moscow in 1985 has 3 h in January but 4 h in
// July. For 1870 the longitude decides: 37°37'06" at 15 degrees an hour is 2 h 30 min 28 s, and
// 8:15 becomes 10:45:28.
TEST_F(WheelClockTest, EachRingTakesTheLocalTimeOfItsOwnPlace) {
  const struct {
    std::vector<std::string> args;
    std::vector<const char*> lines;
  } cases[] = {
      {{"D 14.8.1947.13:0000(28.3907,77.1353)"},
       {"Рождение: 14.08.1947, 13:00 по Гринвичу; местное время 18:30 (Гринвич +5 ч 30 мин)",
        "Место: Дели, 28°39' с. ш., 77°14' в. д.; пояс Asia/Kolkata"}},
      // Moscow 1870: the place's own mean time, a chart as a database file holds it.
      {{"Соколова_Анна 12.9.1870.8:1500(55.4521,37.3706)"},
       {"местное время 10:45:28 по местному", "среднему времени (Гринвич +2 ч 30 мин 28 с)"}},
      // The transit in New York: its own offset and place, not the natal one.
      {{"D 14.8.1947.13:0000(28.3907,77.1353)", "--transit", "T 1.7.2000.16:0000(40.4251,-74.0021)"},
       {"Рождение: 14.08.1947, 13:00 по Гринвичу; местное время 18:30 (Гринвич +5 ч 30 мин)",
        "Транзит: 1.07.2000, 16:00 по Гринвичу; местное время 12:00 (Гринвич −4 ч)",
        "Место транзита: Нью-Йорк, 40°43' с. ш., 74°00' з. д.; пояс America/New_York"}},
      // The transit moment at the natal place: the natal zone at that moment.
      {{"M 1.1.1985.9:0000(55.4521,37.3706)", "--transit-date", "1.7.1985.8:00"},
       {"Рождение: 1.01.1985, 9:00 по Гринвичу; местное время 12:00 (Гринвич +3 ч)",
        "Транзит: 1.07.1985, 8:00 по Гринвичу; местное время 12:00 (Гринвич +4 ч)"}},
      // A zone chosen for the chart goes before the nearest place's.
      {{"D 14.8.1947.13:0000(28.3907,77.1353)", "--chart-zone", "Asia/Karachi"},
       {"местное время 18:30 (Гринвич +5 ч 30 мин)", "пояс Asia/Karachi"}},
      // A correction given by hand is the header's offset alone.
      {{"D 14.8.1947.13:0000(28.3907,77.1353)", "--correction", "5.30"},
       {"местное время 18:30 (Гринвич +5 ч 30 мин)"}},
  };
  for (const auto& c : cases) {
    const std::string text = HeaderWith(c.args, true);
    // Each piece is searched for by itself, so a sentence that wraps on the page, as in the 1870
    // case, can be given in two pieces. With --chart-zone the offset equals Delhi's, and it is the
    // zone's name that shows which one was used.
    for (const char* line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}

TEST_F(WheelClockTest, WithoutTheAtlasTheStartCorrectionIsTakenAndSaidSo) {
  std::string err;
  // With no atlas.dat in the folder the offset falls back to 3 h, so 13:00 becomes 16:00 and not
  // Delhi's 18:30. The page and standard error both say so, while the status stays 0.
  const std::string text = HeaderWith({"D 14.8.1947.13:0000(28.3907,77.1353)"}, false, &err);
  EXPECT_NE(text.find("местное время 16:00 (Гринвич +3 ч)"), std::string::npos) << text;
  EXPECT_NE(text.find("Местное время по поправке 3 ч"), std::string::npos) << text;
  EXPECT_NE(err.find("note: local time by the correction 3 h"), std::string::npos) << err;
}

// An offset of 5.5 could be five and a half hours or a number of minutes cut short, so it is
// refused, while 5.30 is read as 5 h 30 min in the clock cases above. The date 31.2.2000 is
// refused too, not counted on into March. --return and --year are valid only as a pair.
TEST_F(WheelCommand, WrongWordsAreRefusedWithTheirReason) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{kStartUp}, "-o"},
      {{"-o", "w.pdf"}, "missing chart"},
      {{kStartUp, "-o", "w.txt"}, ".pdf, .png or .svg"},
      {{kStartUp, "-o", "-"}, "--format"},
      {{kStartUp, "--transit", kStartUp, "--transit-date", "1.1.2000", "-o", "w.pdf"}, "not both"},
      {{kStartUp, "--transit-date", "31.2.2000", "-o", "w.pdf"}, "--transit-date"},
      {{kStartUp, "--transit-date", "1.1.2000(1,2)", "-o", "w.pdf"}, "--transit-date"},
      {{kStartUp, "--transit", "X 1.13.2000", "-o", "w.pdf"}, "--transit"},
      {{kStartUp, "--width", "10", "-o", "w.png"}, "--width"},
      {{kStartUp, "--correction", "25", "-o", "w.pdf"}, "--correction"},
      {{kStartUp, "--correction", "5.5", "-o", "w.pdf"}, "ambiguous offset \"5.5\": write the minutes as two digits (5:30"},
      {{kStartUp, "--transit-date", "1.1.2000.18.5", "-o", "w.pdf"}, "ambiguous time"},
      {{kStartUp, "--chart-zone", "../etc", "-o", "w.pdf"}, "--chart-zone"},
      {{kStartUp, "--chart-zone", "UTC", "--correction", "3", "-o", "w.pdf"}, "not both"},
      {{kStartUp, "--aspects", "42", "-o", "w.pdf"}, "--aspects"},
      {{kStartUp, "--return", "solar", "-o", "w.pdf"}, "go together"},
      {{kStartUp, "--return", "annual", "--year", "2027", "-o", "w.pdf"}, "solar or lunar"},
      {{kStartUp, "--return", "solar", "--year", "2027", "--transit-date", "1.1.2000", "-o", "w.pdf"}, "not both"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.mentions);
    ExpectComplaint(Call(RunWheelCommand, k.args), k.mentions);
  }
}

TEST_F(WheelCommand, AFolderThatCannotBeWrittenIsSaidAndNothingIsLeft) {
  const ToolRun r = Call(RunWheelCommand, {kStartUp, "-o", Path("no/such/folder/w.pdf")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("w.pdf"), std::string::npos) << r.err;
  // The missing folders are not created on the way to the failure. Status 1 sets this apart from
  // the refused words above, as the arguments themselves were in order.
  EXPECT_FALSE(fs::exists(Path("no")));
}

// The solar and lunar returns as the outer ring, the moment under the
// wheel; the natal chart inside.
TEST_F(WheelCommand, AReturnIsTheOuterChartWithItsMoment) {
  // The Sun comes back to its place at birth once a year, so the year is enough to fix the moment,
  // here to the second. The note has to be the first thing on standard error.
  const ToolRun solar = Call(RunWheelCommand, {kStartUp, "--return", "solar", "--year", "2027", "--format", "svg",
                                               "-o", "-"});
  ASSERT_EQ(solar.status, 0) << solar.err;
  EXPECT_NE(solar.out.find("<svg"), std::string::npos);
  EXPECT_EQ(solar.err.rfind("note: solar return 2027-04-01 13:32:51 GMT\n", 0), 0u) << solar.err;
  // The Moon comes back about every 27.3 days, so January holds a return in any year. The check
  // pins the month and leaves the day open.
  const ToolRun lunar = Call(RunWheelCommand, {kStartUp, "--return", "lunar", "--year", "2027", "--format", "svg",
                                               "-o", "-"});
  ASSERT_EQ(lunar.status, 0) << lunar.err;
  EXPECT_EQ(lunar.err.rfind("note: lunar return 2027-01-", 0), 0u) << lunar.err;
}

// Standard output has no file name from which to take the format, so --format has to name it; the
// same call without it is among the refusals above.
TEST_F(WheelCommand, StandardOutputTakesThePageWithFormat) {
  const ToolRun r = Call(RunWheelCommand, {kStartUp, "--format", "svg", "-o", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace radix
