// The chart view's wheel writer: the words it hands to radix-tool, and what
// it makes of the program's end, tried with small stand-in programs.
#include "app/wheel_launcher.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/cp866.h"

namespace radix {
namespace {

// Gives each test a fresh job by value, so a test can change one field without touching another's.
// Objects other than the Sun and the Moon keep the default mark, which the first test expects to
// come out as 0.
WheelJob StartUpJob() {
  WheelJob job;
  job.natal_line = "NonName 2.4.1963.1:3000(55.0000,37.0000)";
  job.marks[kSun] = kMarkCounted;
  job.marks[kMoon] = kMarkConjunctionsOnly;
  job.options.house_system = kPlacidus;
  job.options.cusp_orb = 5.0;
  job.options.node_planet = kMars;
  // 19 is put in on purpose: the words must come out as "1,3", without it.
  job.aspects = AspectSet{1, 3, 19};
  job.file = std::string("вывод/Анна.pdf"_cp);
  return job;
}

TEST(WheelToolArguments, TheChartItsOptionsAndTheFileInUtf8) {
  WheelJob job = StartUpJob();
  job.transit_line = std::string("ТРАНЗИТ 20.11.1991.0:0000(55.0000,37.0000)"_cp);
  const std::vector<std::string> words = WheelToolArguments(job);
  // The Sun and the Moon are objects 0 and 1; a counted mark is written 1 and a conjunctions-only
  // mark 17. The loop adds the rest as zeros, so the expected word grows with kObjectCount.
  std::string marks = "0=1,1=17";
  for (int k = 2; k < kObjectCount; ++k) marks += "," + std::to_string(k) + "=0";
  const std::vector<std::string> expected = {
      "wheel", "NonName 2.4.1963.1:3000(55.0000,37.0000)", "--transit", "ТРАНЗИТ 20.11.1991.0:0000(55.0000,37.0000)",
      "--marks", marks, "--houses", "1", "--cusp-orb", "5.0000", "--node-planet", "4",
      "--correction", "3", "--aspects", "1,3",  // the antiscia are never searched
      "-o", "вывод/Анна.pdf"};
  // The whole list is compared, so a missing, extra or reordered word fails. StartUpJob sets no
  // correction, so the "3" is the job's default.
  EXPECT_EQ(words, expected);
}

TEST(WheelToolArguments, ACorrectionWithMinutesKeepsThem) {
  // The fraction turns into minutes: 5.75 is 5 hours and 0.75 * 60 = 45, hence "5:45". The sign is
  // written once, before the hours, so -3.5 is "-3:30"; a whole number of hours has no minutes
  // part.
  const struct {
    double hours;
    const char* word;
  } cases[] = {{3.0, "3"}, {-4.0, "-4"}, {5.5, "5:30"}, {5.75, "5:45"}, {-3.5, "-3:30"}, {0.5, "0:30"}};
  for (const auto& c : cases) {
    WheelJob job = StartUpJob();
    job.greenwich_correction = c.hours;
    const std::vector<std::string> words = WheelToolArguments(job);
    const auto at = std::find(words.begin(), words.end(), "--correction");
    // Both checks must stop the test, since the next line reads the word after the option.
    ASSERT_NE(at, words.end()) << c.hours;
    ASSERT_NE(at + 1, words.end());
    EXPECT_EQ(*(at + 1), c.word) << c.hours;
  }
}

TEST(WheelToolArguments, TheChartsZoneGoesInPlaceOfTheCorrection) {
  WheelJob job = StartUpJob();
  job.chart_zone = "Asia/Kolkata";
  const std::vector<std::string> words = WheelToolArguments(job);
  const auto at = std::find(words.begin(), words.end(), "--chart-zone");
  ASSERT_NE(at, words.end());
  ASSERT_NE(at + 1, words.end());
  EXPECT_EQ(*(at + 1), "Asia/Kolkata");
  // The default correction is still in the job here, so this shows that the zone suppresses it.
  EXPECT_EQ(std::find(words.begin(), words.end(), "--correction"), words.end());
}

class WheelLauncher : public ::testing::Test {
 protected:
  std::filesystem::path dir_;
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so the string must be writable, and
    // afterwards it holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "radix-wheel-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // With the error code, a failed removal neither throws nor fails the test.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The name is the same on each call, so a new script replaces the last one: run one before
  // making the next. The stream is a temporary that closes at the end of its statement; a script
  // still open for writing could not be started.
  std::filesystem::path Script(const std::string& body) {
    const std::filesystem::path path = dir_ / "tool";
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
  }
};

TEST_F(WheelLauncher, AToolThatSucceedsWritesTheFileAndGetsEveryWord) {
  const std::filesystem::path args = dir_ / "args";
  // The quotes around $@ keep a word with a space, such as the natal line, on one line of the
  // output.
  const auto tool = Script("for a in \"$@\"; do echo \"$a\"; done > '" + args.string() + "'");
  EXPECT_EQ(WriteWheelWith(tool, StartUpJob()), std::nullopt);
  std::ifstream in(args);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, WheelToolArguments(StartUpJob()));
}

TEST_F(WheelLauncher, AFailureGivesTheFirstLineTheToolWroteOrHowItEnded) {
  EXPECT_EQ(WriteWheelWith(Script("echo 'radix-tool wheel: cannot write x.pdf: Permission denied' >&2; echo more >&2; exit 1"),
                           StartUpJob()),
            "radix-tool wheel: cannot write x.pdf: Permission denied");
  // A note the tool gives about the chart (houses not computed at the pole)
  // is not the reason the file was not written.
  EXPECT_EQ(WriteWheelWith(Script("echo 'note: houses not computed' >&2; echo 'radix-tool wheel: x.pdf: write: "
                                  "No space left on device' >&2; exit 1"),
                           StartUpJob()),
            "radix-tool wheel: x.pdf: write: No space left on device");
  // With nothing but a note to go by, the note is the reason given.
  EXPECT_EQ(WriteWheelWith(Script("echo 'note: only a note' >&2; exit 1"), StartUpJob()), "note: only a note");
  // A tool that says nothing still yields a message, with its exit status in it.
  const std::optional<std::string> silent = WriteWheelWith(Script("exit 3"), StartUpJob());
  ASSERT_TRUE(silent);
  EXPECT_NE(silent->find("status 3"), std::string::npos) << *silent;
  // A program that cannot be run gives a message of its own kind, apart from one that ran and
  // failed.
  const std::optional<std::string> missing = WriteWheelWith(dir_ / "no-such-tool", StartUpJob());
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find("cannot start"), std::string::npos) << *missing;
}

// The real radix-tool takes the words the workstation gives it: the wheel
// and the bi-wheel land in their files as PDF pages.
TEST_F(WheelLauncher, RadixToolDrawsTheWheelAndTheBiWheel) {
  WheelJob job = StartUpJob();
  job.file = (dir_ / "NonName.pdf").string();
  ASSERT_EQ(WriteWheelWith(RADIX_TOOL_PATH, job), std::nullopt);
  job.transit_line = std::string("ТРАНЗИТ 20.11.1991.0:0000(55.0000,37.0000)"_cp);
  job.file = (dir_ / "NonName.tr.pdf").string();
  ASSERT_EQ(WriteWheelWith(RADIX_TOOL_PATH, job), std::nullopt);
  for (const char* name : {"NonName.pdf", "NonName.tr.pdf"}) {
    std::ifstream in(dir_ / name, std::ios::binary);
    // Filled with zeros first, so a missing or short file leaves a string that cannot equal the
    // PDF signature.
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-") << name;
  }
  // The folder does not exist, so the tool itself has to fail at opening the file and name it.
  job.file = (dir_ / "no-such-folder" / "x.pdf").string();
  const std::optional<std::string> failure = WriteWheelWith(RADIX_TOOL_PATH, job);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("x.pdf"), std::string::npos) << "the tool's own reason names the file: " << *failure;
}

}  // namespace
}  // namespace radix
