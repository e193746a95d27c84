#include "chart/database_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/record_line.h"

namespace radix {
namespace {

class DatabaseFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_;
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "radix-db-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(DatabaseFileTest, LinesWithEveryEndingAndCutAtTheLimit) {
  const std::string long_line = "Long " + std::string(120, 'x');
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"A 1.1.2000\r\nB 2.2.2000\r\n", {"A 1.1.2000", "B 2.2.2000"}},
      {"A 1.1.2000\nB 2.2.2000\n", {"A 1.1.2000", "B 2.2.2000"}},
      {"A 1.1.2000\r\nB 2.2.2000", {"A 1.1.2000", "B 2.2.2000"}},
      {"A\n\nB\n", {"A", "", "B"}},
      {"", {""}},
      {"\r\n", {""}},
      {"A\r\nB\r\n\x1A" "C\r\n", {"A", "B"}},
      {long_line + "\r\nB\r\n", {long_line.substr(0, 100), "B"}},
      {std::string(99, 'y') + "\r\nB", {std::string(99, 'y'), "B"}},
  };
  for (const Case& c : cases) {
    const DatabaseLines read = ReadDatabaseLines(Write("t.ddd", c.bytes));
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.lines, c.lines) << c.bytes;
  }
  const DatabaseLines eighty = ReadDatabaseLines(Write("t.ddd", long_line), 80);
  EXPECT_EQ(eighty.lines, std::vector<std::string>{long_line.substr(0, 80)});
  const DatabaseLines first_three = ReadDatabaseLines(Write("t.ddd", "1\n2\n3\n4\n5\n"), 100, 3);
  EXPECT_EQ(first_three.lines, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(DatabaseFileTest, LinesPastTheLimitAreReported) {
  struct Case {
    std::string bytes;
    bool more_lines;
  };
  const std::vector<Case> cases = {
      {"1\n2\n3\n4\n", true},     {"1\n2\n3\n\n", true},  // an empty fourth line is a line
      {"1\n2\n3\r\n", false},      {"1\n2\n3", false},
      {"1\n2\n3\n\x1A" "4\n", false}, {"1\n2\n", false},
  };
  for (const Case& c : cases) {
    const DatabaseLines read = ReadDatabaseLines(Write("t.ddd", c.bytes), 100, 3);
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.more_lines, c.more_lines) << c.bytes;
  }
  // The file a tester made: 300,000 record lines, of which the first 65535 are read.
  std::string many;
  for (int i = 1; i <= 300000; ++i) many += "R" + std::to_string(i) + " 1.1.2000\r\n";
  const DatabaseLines read = ReadDatabaseLines(Write("many.ddd", many));
  EXPECT_TRUE(read.more_lines);
  ASSERT_EQ(read.lines.size(), 65535u);
  EXPECT_EQ(read.lines.back(), "R65535 1.1.2000");
  many.resize(many.find("R65536 "));
  EXPECT_FALSE(ReadDatabaseLines(Write("many.ddd", many)).more_lines) << "exactly 65535 lines";
}

// A file far larger than any database (1 GiB, sparse) is refused by its size
// before anything of it is read; the largest allowed is read.
TEST_F(DatabaseFileTest, AFileLargerThanAnyDatabaseIsRefusedBeforeItIsRead) {
  const std::filesystem::path huge = Write("huge.ddd", "A 1.1.2000\r\n");
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
  const DatabaseLines refused = ReadDatabaseLines(huge);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->file, huge.string());
  EXPECT_EQ(refused.error->operation, "read");
  EXPECT_EQ(refused.error->reason, "too large for a chart database (over 16 MiB)");
  EXPECT_EQ(refused.lines, std::vector<std::string>{""});

  std::filesystem::resize_file(huge, kDatabaseBytesMax + 1);
  EXPECT_TRUE(ReadDatabaseLines(huge).error);
  std::filesystem::resize_file(huge, kDatabaseBytesMax);
  const DatabaseLines largest = ReadDatabaseLines(huge);
  EXPECT_FALSE(largest.error);
  EXPECT_EQ(largest.lines.front(), "A 1.1.2000");
}

TEST_F(DatabaseFileTest, FilesThatCannotBeReadAreReported) {
  const DatabaseLines missing = ReadDatabaseLines(dir_ / "none.ddd");
  ASSERT_TRUE(missing.error);
  EXPECT_EQ(missing.error->operation, "open");
  EXPECT_EQ(missing.error->file, (dir_ / "none.ddd").string());
  EXPECT_EQ(missing.error->reason, "No such file or directory");

  const DatabaseLines folder = ReadDatabaseLines(dir_);
  ASSERT_TRUE(folder.error);
  EXPECT_EQ(folder.error->operation, "read");
  EXPECT_EQ(folder.error->reason, "Is a directory");

  // A pipe nobody writes to and a device without end are refused, not waited on.
  const std::filesystem::path pipe = dir_ / "pipe.ddd";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::filesystem::path& endless : {pipe, std::filesystem::path("/dev/zero")}) {
    const DatabaseLines read = ReadDatabaseLines(endless);
    ASSERT_TRUE(read.error) << endless;
    EXPECT_EQ(read.error->reason, "not a regular file");
    EXPECT_EQ(read.lines, std::vector<std::string>{""});
  }
}

TEST_F(DatabaseFileTest, PlacingALineTakesItWholeOrNotAtAll) {
  ChartRecord slot;
  slot.name = "Old";
  SetChartDate(slot, 1963, 4, 2, 1.5);
  slot.geo_latitude = 12.0;
  const ChartRecord before = slot;

  for (const char* bad : {"Bad xx.7.1950", "Bad 9.7.1950.14:0520(-33.3000", "Bad 9.7.1950.aa", "", "NameOnly"}) {
    EXPECT_FALSE(PlaceRecordLine(bad, slot)) << bad;
    EXPECT_EQ(slot.name, before.name) << bad;
    EXPECT_EQ(slot.day, before.day) << bad;
    EXPECT_EQ(slot.moment, before.moment) << bad;
    EXPECT_EQ(slot.geo_latitude, before.geo_latitude) << bad;
  }

  ASSERT_TRUE(PlaceRecordLine("Name 9.7.1950.14:0520(-33.3000,-70.4000)", slot));
  EXPECT_EQ(slot.name, "Name");
  EXPECT_EQ(slot.day, 9);
  EXPECT_EQ(slot.month, 7);
  EXPECT_EQ(slot.year, 1950);
  EXPECT_NEAR(slot.time_of_day, 14.0 + 5.0 / 60 + 20.0 / 3600, 1e-9);
  EXPECT_NEAR(slot.geo_latitude, -33.5, 1e-9);
  EXPECT_NEAR(slot.geo_longitude, -70.0 - 40.0 / 60, 1e-9);
  ChartRecord same_date;
  SetChartDate(same_date, 1950, 7, 9, slot.time_of_day);
  EXPECT_EQ(slot.moment, same_date.moment);
}

TEST_F(DatabaseFileTest, AppendingNeverGluesAndEndsWithCrLf) {
  const std::string line = "Name 1.1.2000.12:0000";
  struct Case {
    std::string before;  // empty name below: the file is missing
    std::string after;
  };
  const std::vector<Case> cases = {
      {"A 1.1.2000\r\n", "A 1.1.2000\r\n" + line + "\r\n"},
      {"A 1.1.2000\n", "A 1.1.2000\n" + line + "\r\n"},
      {"A 1.1.2000", "A 1.1.2000\r\n" + line + "\r\n"},
      {"", line + "\r\n"},
      {"A 1.1.2000\r\n\x1A", "A 1.1.2000\r\n" + line + "\r\n\x1A"},
      {"A 1.1.2000\x1A", "A 1.1.2000\r\n" + line + "\r\n\x1A"},
      // A file whose lines end in CR alone: its last line has its end.
      {"A 1.1.2000\r", "A 1.1.2000\r" + line + "\r\n"},
      {"A 1.1.2000\r\x1A", "A 1.1.2000\r" + line + "\r\n\x1A"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path path = Write("a.ddd", c.before);
    EXPECT_FALSE(AppendDatabaseLine(path, line));
    EXPECT_EQ(Bytes(path), c.after) << c.before;
    EXPECT_EQ(ReadDatabaseLines(path).lines.back(), line) << "a reader sees the new line last";
    EXPECT_EQ(ReadDatabaseLines(path).lines.size(), c.before.empty() ? 1u : 2u) << "no empty line: " << c.before;
  }
  const std::filesystem::path fresh = dir_ / "new.ddd";
  EXPECT_FALSE(AppendDatabaseLine(fresh, line));
  EXPECT_FALSE(AppendDatabaseLine(fresh, line));
  EXPECT_EQ(Bytes(fresh), line + "\r\n" + line + "\r\n");
}

// Readers stop at the first Ctrl-Z: a line appended behind one that is not
// the last byte would be reported as added and never be read back.
TEST_F(DatabaseFileTest, AFileWithTextHiddenBehindACtrlZTakesNoLine) {
  for (const std::string& before : {std::string("A 1.1.2000\r\n\x1A" "B 2.2.2000\r\n"), std::string("\x1A\x1A"),
                                    std::string(5000, 'x') + "\x1A" + std::string(5000, 'y')}) {
    const std::filesystem::path path = Write("hidden.ddd", before);
    const auto refused = AppendDatabaseLine(path, "Name 1.1.2000.12:0000");
    ASSERT_TRUE(refused) << before.size();
    EXPECT_EQ(refused->file, path.string());
    EXPECT_NE(refused->reason.find("Ctrl-Z"), std::string::npos);
    EXPECT_EQ(Bytes(path), before) << "the file stays as it was";
  }
}

TEST_F(DatabaseFileTest, AFailedAppendIsReportedAndLeavesTheFileAsItWas) {
  // A folder in the way, a folder that does not exist, a full disk.
  const auto folder = AppendDatabaseLine(dir_, "X 1.1.2000");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->operation, "open");
  EXPECT_EQ(folder->reason, "Is a directory");
  const auto nowhere = AppendDatabaseLine(dir_ / "no such folder" / "a.ddd", "X 1.1.2000");
  ASSERT_TRUE(nowhere);
  EXPECT_EQ(nowhere->reason, "No such file or directory");
  // A named pipe: nothing of the line may seem written.
  const std::filesystem::path pipe = dir_ / "pipe.ddd";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto piped = AppendDatabaseLine(pipe, "X 1.1.2000");
  ASSERT_TRUE(piped);
  EXPECT_EQ(piped->operation, "open");
  EXPECT_EQ(piped->reason, "not a regular file");
}

// Only a regular file takes the line: a device (or a link to one) would
// swallow it while the workstation said it was recorded. A link to a file
// is appended to; a link to nothing is not followed to make a file.
TEST_F(DatabaseFileTest, OnlyARegularFileIsAppendedTo) {
  for (const char* device : {"/dev/null", "/dev/zero", "/dev/full", "/dev/urandom"}) {
    if (!std::filesystem::exists(device)) continue;
    const std::filesystem::path link = dir_ / "FAST.ddd";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(device, link);
    for (const std::filesystem::path& target : {std::filesystem::path(device), link}) {
      const auto error = AppendDatabaseLine(target, "X 1.1.2000");
      ASSERT_TRUE(error) << target;
      EXPECT_EQ(error->operation, "open") << target;
      EXPECT_EQ(error->reason, "not a regular file") << target;
    }
  }
  const std::filesystem::path real = Write("real.ddd", "A 1.1.2000\r\n");
  std::filesystem::create_symlink("real.ddd", dir_ / "linked.ddd");
  EXPECT_FALSE(AppendDatabaseLine(dir_ / "linked.ddd", "B 1.1.2000"));
  EXPECT_EQ(Bytes(real), "A 1.1.2000\r\nB 1.1.2000\r\n");

  std::filesystem::create_symlink("elsewhere.ddd", dir_ / "dangling.ddd");
  EXPECT_TRUE(AppendDatabaseLine(dir_ / "dangling.ddd", "C 1.1.2000"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "elsewhere.ddd"));
}

// Several programs appending to one file at once, onto a last line without
// its line break: each line arrives whole, once, on a line of its own, and
// the missing break is added once (no empty line, nothing glued).
TEST_F(DatabaseFileTest, ConcurrentAppendsGiveOneWholeLineEach) {
  constexpr int kWriters = 8;
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    const std::filesystem::path path = Write("shared.ddd", "A 1.1.2000");
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> writers;
    for (int k = 0; k < kWriters; ++k) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(start[1]);
        char go = 0;
        (void)!::read(start[0], &go, 1);  // all start together, when the pipe closes
        std::_Exit(AppendDatabaseLine(path, "P" + std::to_string(k) + " 1.1.2000") ? 1 : 0);
      }
      writers.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : writers) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string bytes = Bytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t end = bytes.find("\r\n", at);
      lines.push_back(bytes.substr(at, end - at));
      at = end == std::string::npos ? bytes.size() : end + 2;
    }
    std::vector<std::string> expected{"A 1.1.2000"};
    for (int k = 0; k < kWriters; ++k) expected.push_back("P" + std::to_string(k) + " 1.1.2000");
    std::sort(lines.begin() + 1, lines.end());
    ASSERT_EQ(lines, expected) << "round " << round << ": " << bytes;
  }
}

// A write that stops half-way (here at a file size limit, as on a full
// disk): the file goes back to what it was, its Ctrl-Z included.
TEST_F(DatabaseFileTest, AWriteThatStopsHalfWayIsTakenBack) {
  for (const std::string& before : {std::string("A 1.1.2000\r\n"), std::string("A 1.1.2000\x1A")}) {
    const std::filesystem::path path = Write("cut.ddd", before);
    EXPECT_EXIT(
        {
          std::signal(SIGXFSZ, SIG_IGN);
          rlimit limit{};
          limit.rlim_cur = limit.rlim_max = before.size() + 4;
          if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
          const auto error = AppendDatabaseLine(path, "Name 1.1.2000.12:0000");
          std::_Exit(error && error->operation == "write" && error->reason == "File too large" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Bytes(path), before);
  }
}

// A read-only file, also when the tests run as root: the check runs in a
// child that gives up root first.
TEST_F(DatabaseFileTest, AReadOnlyFileIsReportedAndUnchanged) {
  const std::filesystem::path path = Write("ro.ddd", "A 1.1.2000");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        const auto error = AppendDatabaseLine(path, "X 1.1.2000");
        std::_Exit(error && error->operation == "open" && error->reason == "Permission denied" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Bytes(path), "A 1.1.2000");
}

}  // namespace
}  // namespace radix
