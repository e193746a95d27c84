/*
 * Runs the commands of radix-tool and compares exit status, standard output and standard error
 * with fixed text. The first half calls the command functions inside the test process and gets a
 * ToolRun back. The ToolBinary half starts the built program, through a shell or by fork and
 * execv, for what only a real process can show: redirection, signals, size limits and the
 * environment. Many tests walk a table that sets an argument list next to the text expected from
 * it. Status 0 means success, 2 means refused arguments and 1 means output that could not be
 * written.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "front/tool_commands.h"
#include "app/tool_call.h"
#include "base/shown_text.h"

namespace radix {
namespace {


// The moment counts centuries of 36525 days from 1899 December 31, 12h, so 2000 January 1, 12h is
// exactly 1. The two rows of October 1582 differ by 0.000027378508, which is 1/36525: the 15th is
// the day after the 4th. Years -1 and 0 give the same number, as both name the year before year 1.
TEST(MomentCommand, PrintsTheMomentWithTwelveDecimals) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"1990", "6", "15", "18.5"}, "0.904538558065\n"},
      {{"2000", "1", "1", "12"}, "1.000000000000\n"},
      {{"1899", "12", "31", "12"}, "0.000000000000\n"},
      {{"-4713", "1", "1", "12"}, "-66.119644079398\n"},
      {{"1582", "10", "15", "0"}, "-3.172060232717\n"},
      {{"1582", "10", "4", "0"}, "-3.172087611225\n"},
      {{"-1", "3", "1", "0"}, "-18.998015058179\n"},
      {{"0", "3", "1", "0"}, "-18.998015058179\n"},
  };
  for (const auto& c : cases) {
    const ToolRun r = Call(RunMomentCommand, c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.err, "");
  }
}

// The hour runs from 0 up to, but not including, 24. The word nan needs a row of its own: number
// parsers such as strtod accept it, and it compares false with every bound, so a plain range check
// can let it through. Of the leap days, 1900 fails by the Gregorian century rule and -2 fails
// because the leap year is -1.
TEST(MomentCommand, ComplainsAboutWrongArguments) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{}, "missing arguments"},
      {{"1990", "6", "15"}, "missing arguments"},
      {{"1990", "6", "15", "18.5", "9"}, "too many arguments"},
      {{"199x", "6", "15", "18.5"}, "year"},
      {{"1990.5", "6", "15", "18.5"}, "year"},
      {{"1990", "13", "15", "18.5"}, "month"},
      {{"1990", "0", "15", "18.5"}, "month"},
      {{"1990", "6", "32", "18.5"}, "day"},
      {{"1990", "6", "15", "24"}, "hour"},
      {{"1990", "6", "15", "-1"}, "hour"},
      {{"1990", "6", "15", "noon"}, "hour"},
      {{"1990", "6", "15", "nan"}, "hour"},
      // Days the month does not have, in the calendar that reads the date.
      {{"1990", "2", "30", "0"}, "does not exist"},
      {{"1990", "4", "31", "0"}, "does not exist"},
      {{"1990", "2", "29", "0"}, "does not exist"},
      {{"1900", "2", "29", "0"}, "does not exist"},
      {{"-2", "2", "29", "0"}, "does not exist"},
      // Outside the range date and record take too.
      {{"-4714", "12", "31", "23.9"}, "outside the range"},
      {{"2147483647", "1", "1", "0"}, "outside the range"},
  };
  for (const auto& c : cases) ExpectComplaint(Call(RunMomentCommand, c.args), c.mentions);
}

// Counterparts of the refusals above. 2000 is a leap year by the Gregorian rule, 1500 only by the
// Julian one that holds before October 1582, and -1 because it is the same year as 0. 10 October
// 1582 lies among the days skipped between the 4th and the 15th and is still taken.
TEST(MomentCommand, TakesTheDaysTheCalendarHas) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"2000", "2", "29", "0"}, {"1500", "2", "29", "0"}, {"1582", "10", "10", "0"}, {"-1", "2", "29", "0"}}) {
    const ToolRun r = Call(RunMomentCommand, args);
    EXPECT_EQ(r.status, 0) << args[0] << " " << r.err;
  }
}

// What moment prints, date and record take back: the three share one range.
TEST(CalendarCommands, AgreeOnTheRangeOfMoments) {
  // Hour 0 of this day is the lower edge of the range: -4714 12 31 23.9, six minutes earlier, is
  // refused in the table above.
  const ToolRun earliest = Call(RunMomentCommand, {"-4713", "1", "1", "0"});
  ASSERT_EQ(earliest.status, 0) << earliest.err;
  // The last character cut off here is the newline, so that date gets a bare number. Twelve
  // decimals round the moment by up to 5e-13 of a century, about 1.6 ms, and that must not push
  // the earliest moment below the limit.
  const ToolRun back = Call(RunDateCommand, {earliest.out.substr(0, earliest.out.size() - 1)});
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, "-4713 1 1 0.000000\n");
  EXPECT_EQ(Call(RunRecordCommand, {"First 1.1.-4713.0:0000"}).status, 0);
  ExpectComplaint(Call(RunRecordCommand, {"Before 31.12.-4714.23:0000"}), "outside");
  ExpectComplaint(Call(RunRecordCommand, {"Far 1.1.2147483647"}), "outside");
  // This is 2415022.04 days before the zero point, while the earliest moment is 2415020.5 days
  // before it, so the argument is about a day and a half too early.
  ExpectComplaint(Call(RunDateCommand, {"-66.1197"}), "before -4713");
}

// The way back from the moment table, with the hour as a decimal number. For the year before year
// 1 the command prints 0, although moment takes -1 for it as well.
TEST(DateCommand, PrintsYearMonthDayAndHour) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"1"}, "2000 1 1 12.000000\n"},
      {{"0"}, "1899 12 31 12.000000\n"},
      {{"0.904538558065"}, "1990 6 15 18.500000\n"},
      {{"-66.119644079398"}, "-4713 1 1 12.000000\n"},
      {{"-3.172060232717317"}, "1582 10 15 0.000000\n"},
      {{"-3.172087611225188"}, "1582 10 4 0.000000\n"},
      {{"-18.99801505817933"}, "0 3 1 0.000000\n"},
      // A hair before midnight shows as the midnight it rounds to.
      {{"1.0000000000001"}, "2000 1 1 12.000000\n"},
      {{"0.99998631074606"}, "2000 1 1 0.000000\n"},
  };
  for (const auto& c : cases) {
    const ToolRun r = Call(RunDateCommand, c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[0];
  }
}

TEST(DateCommand, NeverPrintsHour24) {
  // 1 ms before midnight: the hour, 23.99999972, would print as 24.000000.
  const double midnight = 0.99998631074606;  // 2000 January 1, 0h
  // Seventeen significant digits carry a double through text unchanged. With the stream's default
  // of six the argument would read 0.999986, and the millisecond, about 3.2e-13 of a century,
  // would be lost.
  std::ostringstream text;
  text.precision(17);
  text << midnight - 0.001 / 86400 / 36525;
  const ToolRun r = Call(RunDateCommand, {text.str()});
  EXPECT_EQ(r.out, "2000 1 1 0.000000\n");
}

// inf is refused like any other word, though strtod would read it as a number. In 1,5 the comma
// must not end the number early and leave a silent 1. The value -67 lies below the lower limit of
// about -66.12.
TEST(DateCommand, ComplainsAboutWrongArguments) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{}, "missing arguments"},
      {{"1", "2"}, "too many arguments"},
      {{"x"}, "not a number"},
      {{"1,5"}, "not a number"},
      {{"inf"}, "not a number"},
      {{"-67"}, "before -4713"},
      {{"1e7"}, "too large"},
  };
  for (const auto& c : cases) ExpectComplaint(Call(RunDateCommand, c.args), c.mentions);
}

TEST(RecordCommand, ShowsTheFieldsAndWritesTheLineBack) {
  // Times are written as hour:minutes and seconds, and coordinates as degrees.minutes and seconds,
  // so 1:3000 is 1 h 30 min 00 s, shown as 1.500000. The moment is 23101.5625 days divided by
  // 36525, which gives 0.632486310746.
  const ToolRun r = Call(RunRecordCommand, {"NonName 2.4.1963.1:3000(55.0000,37.0000)"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "name:      NonName\n"
            "year:      1963\n"
            "month:     4\n"
            "day:       2\n"
            "time:      1.500000\n"
            "latitude:  55.000000\n"
            "longitude: 37.000000\n"
            "moment:    0.632486310746\n"
            "line:      NonName 2.4.1963.1:3000(55.0000,37.0000)\n");
}

TEST(RecordCommand, ReadsLinesAsTheDatabaseHoldsThem) {
  const struct {
    std::vector<std::string> args;
    const char* shows;
    // The normalized form that is written back: one space between name and date, the time filled
    // in, the CR and the text after the coordinates dropped, and the name in UTF-8.
    const char* line;
  } cases[] = {
      {{"Name 9.7.1950.14:0520(-33.3000,-70.4000)"}, "latitude:  -33.500000\nlongitude: -70.666667\n",
       "Name 9.7.1950.14:0520(-33.3000,-70.4000)"},
      {{"Name 1.1.2000"}, "time:      12.000000\nlatitude:  0.000000\nlongitude: 0.000000\n",
       "Name 1.1.2000.12:0000"},
      {{"Name 1.1.2000.12:0000(0.0000,37.0000)"}, "latitude:  0.000000\nlongitude: 37.000000\n",
       "Name 1.1.2000.12:0000(0.0000,37.0000)"},
      {{"London 1.1.2000.12:0000(51.3000,0.0000)"}, "latitude:  51.500000\nlongitude: 0.000000\n",
       "London 1.1.2000.12:0000(51.3000,0.0000)"},
      // A line from a database file: CP866 bytes (not UTF-8), CR LF at its end.
      {{"\x92\x90\x80\x8D\x87\x88\x92 20.11.1991.0:0000(55.0000,37.0000)\r"}, "name:      ТРАНЗИТ\n",
       "ТРАНЗИТ 20.11.1991.0:0000(55.0000,37.0000)"},
      {{"Name 1.1.2000.6:3000\r"}, "time:      6.500000\n", "Name 1.1.2000.6:3000"},
      {{"  ТРАНЗИТ   20.11.1991.0:0000(55.0000,37.0000)  tail"}, "name:      ТРАНЗИТ\n",
       "ТРАНЗИТ 20.11.1991.0:0000(55.0000,37.0000)"},
      {{"Name", "1.1.2000.6:3000"}, "time:      6.500000\n", "Name 1.1.2000.6:3000"},
  };
  for (const auto& c : cases) {
    const ToolRun r = Call(RunRecordCommand, c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    // A value of shows may span several lines of output, in which case it also fixes their order.
    EXPECT_NE(r.out.find(c.shows), std::string::npos) << r.out;
    // The newline at the end makes the match run to the end of the line, so anything left over
    // after the record would fail it.
    EXPECT_NE(r.out.find(std::string("line:      ") + c.line + "\n"), std::string::npos) << r.out;
  }
}

// Name and date may arrive as two arguments, but once the date has been given a further argument
// is stray. The name with bytes E2 82 AC holds the euro sign, which is valid UTF-8 but has no
// place in code page 866. The last row is 240 + 36 = 276 characters long, past the limit of 255.
TEST(RecordCommand, ComplainsAboutMalformedLines) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{}, "missing record line"},
      {{""}, "empty record line"},
      {{"   "}, "empty record line"},
      {{"NonName"}, "no date"},
      {{"Name x.4.1963"}, "day"},
      {{"Name 2.13.1963"}, "month"},
      {{"Name 2.4"}, "year"},
      {{"Name 2.4.1963.1:ab"}, "time"},
      {{"Name 2.4.1963.1:3000(55.0000,37.0000"}, "\")\""},
      {{"Name 2.4.1963.1:3000(north,37.0000)"}, "latitude"},
      {{"Name 2.4.1963.1:3000(55.0000)"}, "longitude"},
      {{"Name\xE2\x82\xAC 2.4.1963"}, "code page 866"},
      {{"Name 2.4.1963", "1"}, "stray argument \"1\""},
      {{"Name", "2.4.1963", "x"}, "stray argument \"x\""},
      {{std::string(240, 'N') + " 9.7.1950.14:0520(-33.3000,-70.4000)"}, "255 characters"},
  };
  for (const auto& c : cases) ExpectComplaint(Call(RunRecordCommand, c.args), c.mentions);
}

// The moment command refuses such a day, but record counts on from it: February 1990 has 28 days,
// so the 30th is 2 March. The day field still shows the 30 that was written; it is the moment that
// moves.
TEST(RecordCommand, ReadsADayTheMonthLacksAsTheDaysRunOnWithANote) {
  const ToolRun r = Call(RunRecordCommand, {"Name 30.2.1990.12:0000"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("day:       30\n"), std::string::npos) << r.out;
  // The output of moment ends in a newline, so this compares the number with the whole rest of the
  // line, digit for digit.
  EXPECT_NE(r.out.find("moment:    " + Call(RunMomentCommand, {"1990", "3", "2", "12"}).out), std::string::npos)
      << r.out;
  // The note goes to standard error and the status stays 0, so standard output holds nothing but
  // the fields.
  EXPECT_EQ(r.err, "note: the day 30.2.1990 does not exist in the calendar; read as 2.3.1990, as the days run on\n");
  EXPECT_EQ(Call(RunRecordCommand, {"Name 29.2.2000"}).err, "");
}

TEST(RecordCommand, EscapesControlCharactersInNamesAndMessages) {
  // ESC and DEL come out as a backslash, an x and two hex digits. The printable [2J between them
  // stays as it is, harmless once the ESC before it is gone.
  const ToolRun r = Call(RunRecordCommand, {"A\x1b[2J\x7f 1.1.2000"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("name:      A\\x1B[2J\\x7F\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("line:      A\\x1B[2J\\x7F 1.1.2000.12:0000\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  const ToolRun complaint = Call(RunMomentCommand, {"19\x1b]0;x\x07", "1", "1", "0"});
  EXPECT_EQ(complaint.err.find('\x1b'), std::string::npos) << complaint.err;
  EXPECT_NE(complaint.err.find("19\\x1B]0;x\\x07"), std::string::npos) << complaint.err;
  // U+009B is a control character made of two valid UTF-8 bytes, so a check for bytes below 0x20
  // would miss it. The literal is split because 2 is a hex digit and would otherwise be read as
  // part of the escape before it.
  const ToolRun c1 = Call(RunDateCommand, {"\xC2\x9B" "2J"});
  EXPECT_NE(c1.err.find("\\u009B2J"), std::string::npos) << c1.err;
}

TEST(Commands, PrintTheirUsageForHelp) {
  for (const ToolCommand& c : ToolCommands()) {
    const ToolRun r = CallCommand(c, {"--help"});
    EXPECT_EQ(r.status, 0) << c.name;
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // starts-with test. The same idiom is used further down.
    EXPECT_EQ(r.out.rfind("usage: radix-tool " + std::string(c.name), 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

// The commands that take a record line take a local time in its place:
// their help says how.
TEST(Commands, ThatTakeARecordLineNameTheLocalTimeOptionsInTheirHelp) {
  // The exceptions are listed, not the commands that qualify. A command added to ToolCommands() is
  // therefore checked by default, and must either explain the options in its help or be named
  // here.
  const std::set<std::string_view> without = {"moment", "date", "batch", "place", "zone", "render"};
  for (const ToolCommand& c : ToolCommands()) {
    if (without.count(c.name) != 0) continue;
    const ToolRun r = CallCommand(c, {"--help"});
    for (const char* option : {"--place NAME", "--zone ZONE", "--local D.M.Y.H:MM", "--earlier", "--later"})
      EXPECT_NE(r.out.find(option), std::string::npos) << c.name << " " << option;
  }
}

// The built program, through the shell.
class ToolBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name make the folder unique, so test processes running side by
    // side do not touch each other's files.
    directory_ = std::filesystem::temp_directory_path() /
                 ("radix_tool_test_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }
  const std::filesystem::path& Directory() const { return directory_; }

  // limits: ulimit words for the shell that runs the program.
  ToolRun Tool(const std::vector<std::string>& args, const std::string& limits = "") {
    // Each word is put in single quotes, which makes the shell pass spaces, parentheses and
    // control bytes through untouched. An argument must therefore not contain a single quote
    // itself. The ulimit runs in the same shell, so the program inherits the limit.
    std::string command = (limits.empty() ? "" : "ulimit " + limits + "; ") + "'" + RADIX_TOOL_PATH + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    const auto out_path = directory_ / "out.txt";
    const auto err_path = directory_ / "err.txt";
    command += " >'" + out_path.string() + "' 2>'" + err_path.string() + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. When the shell did not exit normally
    // the result is -1, which no exit code from 0 to 255 can equal.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out_path), Slurp(err_path)};
  }

  // Binary mode keeps the bytes as they were written. A file that cannot be opened gives an empty
  // string and no error.
  static std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path directory_;
};

// The values themselves are tested in process above, so here the start of the output is enough to
// show that the program passes its words to the right command.
TEST_F(ToolBinary, AnswersTheThreeCommands) {
  const struct {
    std::vector<std::string> args;
    const char* out_starts;
  } cases[] = {
      {{"moment", "1990", "6", "15", "18.5"}, "0.904538558"},
      {{"date", "1"}, "2000 1 1 12.000000\n"},
      {{"record", "NonName 2.4.1963.1:3000(55.0000,37.0000)"}, "name:      NonName\nyear:      1963\n"},
      {{"--help"}, "usage: radix-tool COMMAND"},
      {{"moment", "--help"}, "usage: radix-tool moment Y M D H"},
  };
  for (const auto& c : cases) {
    const ToolRun r = Tool(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(c.out_starts, 0), 0u) << r.out;
  }
  const ToolRun record = Tool({"record", "NonName 2.4.1963.1:3000(55.0000,37.0000)"});
  EXPECT_NE(record.out.find("line:      NonName 2.4.1963.1:3000(55.0000,37.0000)\n"), std::string::npos);
}

TEST_F(ToolBinary, ListsEveryCommandInItsHelp) {
  const ToolRun r = Tool({"--help"});
  // Two spaces before the name and one after it tie the match to an entry of the list, so a name
  // that merely occurs inside a longer word does not count.
  for (const ToolCommand& c : ToolCommands())
    EXPECT_NE(r.out.find("  " + std::string(c.name) + " "), std::string::npos) << c.name;
}

TEST_F(ToolBinary, RefusesWhatItDoesNotKnow) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{}, "missing command"},
      {{"frobnicate"}, "unknown command \"frobnicate\""},
      {{"moment", "1990"}, "missing arguments"},
      {{"date", "x"}, "not a number"},
      {{"record", "Name 2.4"}, "year"},
  };
  for (const auto& c : cases) {
    const ToolRun r = Tool(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The first newline has to be the last character, so the message is a single line. Empty text
    // would pass as well, because npos equals size() - 1 wrapped around; the next check is the one
    // that demands a message.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}

TEST_F(ToolBinary, SaysItsVersion) {
  const ToolRun r = Tool({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "radix-tool " RADIX_VERSION "\n");
}

TEST_F(ToolBinary, AWriteErrorIsAFailure) {
  // One message with the system's reason, also for a report sent to
  // standard output (it used to say only "write error").
  const std::filesystem::path err_file = Directory() / "full.err";
  // Each entry is shell text with its own quoting. Tool() cannot be used here because it sends
  // standard output to a file.
  for (const std::string command :
       {"chart 'NonName 2.4.1963.1:3000(55.0000,37.0000)'", "moment 2000 1 1 12", "--help",
        "progressions 'NonName 2.4.1963.1:3000(55.0000,37.0000)' -o -",
        "matrix 'NonName 2.4.1963.1:3000(55.0000,37.0000)' -o -", "batch '" RADIX_SOURCE_DIR "/data/FAST.ddd'"}) {
    // Writes to /dev/full fail with ENOSPC. Buffered output meets that error only when it is
    // flushed, so the program has to check its stream at the end to notice it.
    const std::string line =
        std::string("'") + RADIX_TOOL_PATH + "' " + command + " >/dev/full 2>'" + err_file.string() + "'";
    const int raw = std::system(line.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1) << command;
    std::ifstream in(err_file);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << command << ": " << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << command << ": " << err;
  }
  std::filesystem::remove(err_file);
}

// Standard output a pipe nobody reads (radix-tool batch ... | head -1 once
// head has ended): a write error like any other, status 1 with the reason,
// not a program killed by SIGPIPE.
TEST_F(ToolBinary, APipeClosedByItsReaderIsAWriteError) {
  const std::filesystem::path err_file = Directory() / "pipe.err";
  for (const std::vector<std::string> words :
       {std::vector<std::string>{"batch", RADIX_SOURCE_DIR "/data/FAST.ddd"},
        std::vector<std::string>{"chart", "NonName 2.4.1963.1:3000(55.0000,37.0000)"},
        std::vector<std::string>{"matrix", "NonName 2.4.1963.1:3000(55.0000,37.0000)", "-o", "-"}}) {
    SCOPED_TRACE(words[0]);
    // The read end is closed before the fork, so the child holds no copy of it either. With no
    // reader left, a write raises SIGPIPE, which kills by default, and fails with EPIPE if the
    // signal is ignored.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);  // no reader, from the start
    // O_TRUNC empties the file for each command, so an earlier message cannot satisfy the check.
    // O_CLOEXEC closes this descriptor at exec, while the copy made by dup2 does not inherit the
    // flag and stays open as the child's standard error.
    const int err_fd = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(err_fd, 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(ends[1], STDOUT_FILENO);
      ::dup2(err_fd, STDERR_FILENO);
      // execv wants pointers to non-const char with a null at the end; they point into words,
      // which is still alive at the call. If execv fails, _exit(127) ends the child without
      // running the rest of the tests in it, and 127 fails the check for status 1.
      std::vector<char*> argv = {const_cast<char*>(RADIX_TOOL_PATH)};
      for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
      argv.push_back(nullptr);
      ::execv(RADIX_TOOL_PATH, argv.data());
      ::_exit(127);
    }
    ::close(ends[1]);
    ::close(err_fd);
    int raw = 0;
    ASSERT_EQ(::waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string err = Slurp(err_file);
    EXPECT_NE(err.find("cannot write the output: Broken pipe"), std::string::npos) << err;
  }
}

// A report past the file-size limit (ulimit -f) is a write failure, not a
// program killed half-way: a message, status 1, the old file as it was and
// no temporary file left.
TEST_F(ToolBinary, AReportPastTheFileSizeLimitLeavesTheOldFile) {
  const std::filesystem::path table = Directory() / "table.prn";
  std::ofstream(table, std::ios::binary) << "the old table";
  for (const char* command : {"progressions", "matrix"}) {
    // The program may write two blocks per file. Going past the limit raises SIGXFSZ, which kills
    // by default; with the signal ignored the write fails with EFBIG, whose text is "File too
    // large".
    const ToolRun r = Tool({command, "NonName 2.4.1963.1:3000(55.0000,37.0000)", "-o", table.string()}, "-f 2");
    EXPECT_EQ(r.status, 1) << command << ": " << r.err;
    EXPECT_EQ(r.err, "radix-tool " + std::string(command) + ": cannot write " + table.string() + ": File too large\n");
    EXPECT_EQ(Slurp(table), "the old table");
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Directory())) names.push_back(entry.path().filename());
  // A directory_iterator promises no order, hence the sort. Tool() itself leaves out.txt and
  // err.txt, so any name beyond those and the table would be a leftover temporary file.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"err.txt", "out.txt", "table.prn"}));
}

// No raw control byte and no byte that is not UTF-8 reaches the terminal
// from any command: names, paths and arguments echoed in messages are
// escaped, also those of the render program radix-tool starts.
TEST_F(ToolBinary, NothingRawReachesTheTerminal) {
  const std::string out_dir = (Directory() / "x\x1B[2Jy/").string();
  // Each row has to fail, because the messages are what is examined. Control and non-UTF-8 bytes
  // go in as a command name, a number, a record, an option and its value, and input and output
  // paths. The last row has plain arguments: its control byte comes from the table folder prepared
  // below.
  const std::vector<std::vector<std::string>> cases = {
      {"frobnicate\x1B[2J\xFF"},
      {"moment", "\x1B]0;title\x07", "1", "1", "0"},
      {"record", "Na\x1Bme 2.4.19\xFF"},
      {"chart", "NonName 2.4.1963.1:3000(55.0000,37.0000)", "--marks", "\x1B[31m"},
      {"progressions", "NonName 2.4.1963.1:3000(55.0000,37.0000)", "-o", "/nonexistent/\x1B[31mx\xFF"},
      {"matrix", "NonName 2.4.1963.1:3000(55.0000,37.0000)", "--\x9B" "31m"},
      {"render", "/nonexistent/\x1B[31mRED\x1B[0m", "-o", (Directory() / "a.pdf").string()},
      {"render", "/nonexistent/in.prn", "-o", out_dir},
      {"progressions", "NonName 2.4.1963.1:3000(55.0000,37.0000)", "--pluto-table", "-o", "/nonexistent/x"},
  };
  // A table folder whose name holds ESC, with a broken table in it: the
  // note names the file.
  const std::filesystem::path tables = Directory() / "tables\x1B[31m";
  std::filesystem::create_directories(tables);
  // The program inherits RADIX_DATA through std::system. The variable is unset after the loop so
  // that later tests in this process do not pick up the broken table.
  std::ofstream(tables / "pl.dat") << "not a table";
  ::setenv("RADIX_DATA", tables.c_str(), 1);
  for (const auto& args : cases) {
    const ToolRun r = Tool(args);
    const std::string shown = args.front() + (args.size() > 1 ? " " + args[1] : "");
    EXPECT_NE(r.status, 0) << shown;
    EXPECT_FALSE(r.err.empty()) << shown;
    for (const std::string* stream : {&r.out, &r.err}) {
      EXPECT_TRUE(IsUtf8(*stream)) << shown << ": " << ShownText(*stream);
      // Bytes from 0x80 up pass here, as they belong to the UTF-8 characters checked just before.
      // The cast is needed because they are negative where char is signed, and would then fail the
      // comparison with 0x20.
      for (const char c : *stream)
        EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F))
            << shown << ": " << ShownText(*stream);
    }
  }
  ::unsetenv("RADIX_DATA");
}

}  // namespace
}  // namespace radix
