#include "kit/printer_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace radix::kit {
namespace {

namespace fs = std::filesystem;

class PrinterDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "radix-printer-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const char* name) const { return (dir_ / name).string(); }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path dir_;
};

// Every byte value, so any translation (CR LF, code page, NUL) shows.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST_F(PrinterDeviceTest, FileIsAppendedToNeverTruncated) {
  std::string path = PathOf("LPT1.PRN");
  WriteFile(path, "earlier report\r\n");
  {
    PrinterDevice printer(path);
    EXPECT_EQ(printer.Kind(), PrinterKind::kFile);
    EXPECT_TRUE(printer.IsOpen());
    EXPECT_EQ(printer.Status(), kBiosPrinterReady);
    EXPECT_FALSE(printer.Write(AllBytes()));
    EXPECT_FALSE(printer.EndJob());
  }
  {
    PrinterDevice again(path);
    EXPECT_FALSE(again.Write("\x1b" "A\x01"));
  }
  EXPECT_EQ(Read(path), "earlier report\r\n" + AllBytes() + "\x1b" "A\x01");
}

// A missing file is made when the first report is printed, not before: a
// run that prints nothing leaves no empty LPT1.PRN behind.
TEST_F(PrinterDeviceTest, MissingFileIsCreatedByTheFirstReport) {
  std::string path = PathOf("new.prn");
  {
    PrinterDevice unused(path);
    EXPECT_TRUE(unused.IsOpen());
    EXPECT_EQ(unused.Status(), kBiosPrinterReady);
    EXPECT_FALSE(unused.EndJob());
  }
  EXPECT_FALSE(fs::exists(path));
  PrinterDevice printer(path);
  EXPECT_FALSE(printer.Write("x\r\n"));
  EXPECT_FALSE(printer.EndJob());
  EXPECT_EQ(Read(path), "x\r\n");
}

// A report goes into the file whole at its end: none of it is seen before.
TEST_F(PrinterDeviceTest, AFileGetsEachReportWholeAtItsEnd) {
  const std::string path = PathOf("LPT1.PRN");
  WriteFile(path, "earlier\r\n");
  PrinterDevice printer(path);
  EXPECT_FALSE(printer.Write("first half, "));
  EXPECT_FALSE(printer.Write("second half"));
  EXPECT_EQ(Read(path), "earlier\r\n");
  EXPECT_FALSE(printer.EndJob());
  EXPECT_EQ(Read(path), "earlier\r\nfirst half, second half");
  EXPECT_FALSE(printer.EndJob()) << "an empty report adds nothing";
  EXPECT_EQ(Read(path), "earlier\r\nfirst half, second half");
}

// A report that does not fit (here under a file-size limit, as on a full
// disk) is not added at all: the file keeps what it had, the failure is
// said, and the next report goes in after the old end, not after a fragment.
TEST_F(PrinterDeviceTest, AReportThatDoesNotFitLeavesTheFileAsItWas) {
  const std::string path = PathOf("LPT1.PRN");
  WriteFile(path, "earlier\r\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1000;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
    PrinterDevice printer(path);
    if (printer.Write(std::string(4000, 'g'))) std::_Exit(3);
    const std::optional<PrinterError> error = printer.EndJob();
    if (!error || error->operation != "write" || error->reason != std::strerror(EFBIG) || error->stopped)
      std::_Exit(4);
    if (Read(path) != "earlier\r\n") std::_Exit(5);
    if (printer.Write("next") || printer.EndJob()) std::_Exit(6);
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Read(path), "earlier\r\nnext");
}

// Workstations printing to one file at once: each report stays in one piece.
TEST_F(PrinterDeviceTest, ReportsPrintedAtOnceToOneFileNeverMix) {
  const std::string path = PathOf("LPT1.PRN");
  constexpr int kPrinters = 4;
  constexpr int kPieces = 30;
  std::vector<pid_t> children;
  for (int k = 0; k < kPrinters; ++k) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PrinterDevice printer(path);
      for (int piece = 0; piece < kPieces; ++piece) {
        if (printer.Write(std::string(100, static_cast<char>('a' + k)))) std::_Exit(1);
        ::usleep(200);
      }
      std::_Exit(printer.EndJob() ? 1 : 0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string bytes = Read(path);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kPrinters * kPieces * 100));
  for (std::size_t report = 0; report < kPrinters; ++report) {
    const std::string piece = bytes.substr(report * kPieces * 100, kPieces * 100);
    EXPECT_EQ(piece, std::string(piece.size(), piece.front())) << "report " << report << " is mixed";
  }
}

TEST_F(PrinterDeviceTest, UnopenableDestinationIsNotReadyAndReportsWhy) {
  const std::vector<std::string> destinations = {
      PathOf("no-such-folder/LPT1.PRN"),  // missing folder
      dir_.string(),                      // a folder, not a file
  };
  for (const std::string& destination : destinations) {
    PrinterDevice printer(destination);
    EXPECT_FALSE(printer.IsOpen()) << destination;
    EXPECT_NE(printer.Status(), kBiosPrinterReady) << destination;
    ASSERT_TRUE(printer.OpenError()) << destination;
    EXPECT_EQ(printer.OpenError()->operation, "open");
    // A write reports the open that failed, with the system's reason.
    auto error = printer.Write("lost?");
    ASSERT_TRUE(error) << destination;
    EXPECT_EQ(error->destination, destination);
    EXPECT_EQ(error->operation, "open");
    EXPECT_EQ(error->reason, printer.OpenError()->reason);
    EXPECT_FALSE(error->reason.empty());
    EXPECT_EQ(error->Text(), destination + ": open: " + error->reason);
  }
}

TEST_F(PrinterDeviceTest, NamedPipeWithoutAReaderDoesNotHoldUpTheStart) {
  const std::string path = PathOf("fifo");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // In a child, so that a device that waits for a reader ends the child by
  // its alarm and fails the test instead of hanging it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(5);
    PrinterDevice printer(path);
    const bool refused = printer.OpenError().has_value() && printer.Status() != kBiosPrinterReady;
    std::_Exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the printer waited for a reader";
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // With a reader there the bytes reach it.
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    PrinterDevice printer(path);
    EXPECT_EQ(printer.Status(), kBiosPrinterReady);
    EXPECT_FALSE(printer.Write("abc"));
  }
  char got[8] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 3);
  EXPECT_EQ(std::string(got, 3), "abc");
  ::close(reader);
}

TEST_F(PrinterDeviceTest, PipeHandsTheBytesToTheCommand) {
  std::string out = PathOf("piped");
  PrinterDevice printer("|cat > '" + out + "'");
  EXPECT_EQ(printer.Kind(), PrinterKind::kPipe);
  EXPECT_EQ(printer.Status(), kBiosPrinterReady);
  EXPECT_FALSE(printer.Write(AllBytes()));
  EXPECT_FALSE(printer.EndJob());  // waits for cat
  EXPECT_EQ(Read(out), AllBytes());
}

TEST_F(PrinterDeviceTest, EachJobRunsTheCommandAgain) {
  std::string out = PathOf("jobs");
  PrinterDevice printer("|cat >> '" + out + "'");
  EXPECT_FALSE(printer.Write("first"));
  EXPECT_FALSE(printer.EndJob());
  EXPECT_EQ(printer.Status(), kBiosPrinterReady);
  EXPECT_FALSE(printer.Write("second"));
  EXPECT_FALSE(printer.EndJob());
  EXPECT_EQ(Read(out), "firstsecond");
}

TEST_F(PrinterDeviceTest, CommandThatGoesAwayGivesAnErrorNotADeadProgram) {
  PrinterDevice printer("|exit 3");
  // More than a pipe holds: the write can only end when the command has gone.
  auto error = printer.Write(std::string(1 << 20, 'x'));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->operation, "write");
  EXPECT_NE(printer.Status(), kBiosPrinterReady);
  auto end = printer.EndJob();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->operation, "close");
  EXPECT_NE(end->reason.find("exit status 3"), std::string::npos) << end->reason;
}

// What a failing command says on its standard error comes with the error;
// a command that succeeds says nothing there that is kept.
TEST_F(PrinterDeviceTest, ACommandThatFailsBringsItsOwnMessage) {
  PrinterDevice failing("|cat >/dev/null; echo 'lp: Error - no default destination available.' >&2; exit 1");
  ASSERT_EQ(failing.Write("report"), std::nullopt);
  const auto end = failing.EndJob();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->reason, "the command ended with exit status 1");
  EXPECT_EQ(end->command_message, "lp: Error - no default destination available.\n");
  PrinterDevice quiet("|cat >/dev/null; echo 'fine' >&2");
  ASSERT_EQ(quiet.Write("report"), std::nullopt);
  EXPECT_EQ(quiet.EndJob(), std::nullopt);
}

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// What a caller's PrinterWait saw: the waited times it was given and the
// longest stretch between two questions (or from the start to the first).
struct WaitLog {
  long long start = NowMs();
  long long last = start;
  long long longest_gap = 0;
  std::vector<int> waited;
  PrinterWait GiveUpAfter(int limit_ms) {
    return [this, limit_ms](int waited_ms) {
      const long long now = NowMs();
      longest_gap = std::max(longest_gap, now - last);
      last = now;
      waited.push_back(waited_ms);
      return waited_ms < limit_ms;
    };
  }
};

// More than any pipe holds, so the write can only finish when it is read.
const std::string kBigReport(1 << 20, 'x');

// A printer that takes nothing keeps asking the caller, at least about once
// a second, and gives the report up when the caller says so (End).
TEST_F(PrinterDeviceTest, PrinterThatTakesNothingLeavesTheCallerInCharge) {
  const std::string fifo = PathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int idle_reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // opens, never reads
  ASSERT_GE(idle_reader, 0);
  const std::string pid_file = PathOf("pid");
  for (const std::string& destination : {"|echo $$ > '" + pid_file + "'; exec sleep 30", fifo}) {
    SCOPED_TRACE(destination);
    PrinterDevice printer(destination);
    WaitLog log;
    const auto error = printer.Write(kBigReport, log.GiveUpAfter(400));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->stopped);
    EXPECT_EQ(error->operation, "write");
    ASSERT_GE(log.waited.size(), 2u);
    EXPECT_TRUE(std::is_sorted(log.waited.begin(), log.waited.end()));
    EXPECT_GE(log.waited.back(), 400);
    EXPECT_LT(log.longest_gap, 2500);  // about a second, with room for a loaded machine
    EXPECT_LT(NowMs() - log.start, 6000);
  }
  ::close(idle_reader);
  // The command left running is not left behind the test.
  ::kill(std::stoi(Read(pid_file)), SIGTERM);
}

// A command that takes the report but does not end: End stops the wait and
// the command is left running; the next report starts a new one.
TEST_F(PrinterDeviceTest, CommandThatDoesNotEndIsLeftToFinishOnItsOwn) {
  const std::string pid_file = PathOf("pid");
  const std::string out = PathOf("second");
  PrinterDevice printer("|if [ -e '" + pid_file + "' ]; then cat > '" + out + "'; else echo $$ > '" + pid_file +
                        "'; exec sleep 30; fi");
  EXPECT_FALSE(printer.Write("small report"));
  WaitLog log;
  const auto end = printer.EndJob(log.GiveUpAfter(300));
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->stopped);
  EXPECT_EQ(end->operation, "close");
  EXPECT_LT(log.longest_gap, 2500);  // about a second, with room for a loaded machine
  EXPECT_LT(NowMs() - log.start, 6000);
  const pid_t command = std::stoi(Read(pid_file));
  EXPECT_EQ(::kill(command, 0), 0) << "the command was not left running";

  EXPECT_EQ(printer.Status(), kBiosPrinterReady);
  EXPECT_FALSE(printer.Write("next"));
  EXPECT_FALSE(printer.EndJob());
  EXPECT_EQ(Read(out), "next");
  ::kill(command, SIGTERM);
}

// At the program's end a command that does not finish holds it up for a few
// seconds at most.
TEST_F(PrinterDeviceTest, ExitWaitsAFewSecondsForTheCommand) {
  const std::string pid_file = PathOf("pid");
  const long long start = NowMs();
  {
    PrinterDevice printer("|echo $$ > '" + pid_file + "'; exec sleep 30");
    EXPECT_FALSE(printer.Write("report"));
  }
  const long long took = NowMs() - start;
  EXPECT_GE(took, kPrinterExitWait - 100);
  EXPECT_LT(took, kPrinterExitWait + 3000);
  const pid_t command = std::stoi(Read(pid_file));
  EXPECT_EQ(::kill(command, 0), 0);
  ::kill(command, SIGTERM);
}

// A command that reads a little and exits: the write fails with the reason
// (EPIPE), the program is not ended by SIGPIPE, and the next report works.
TEST_F(PrinterDeviceTest, CommandThatExitsEndsTheReportNotTheProgram) {
  const std::string out = PathOf("after");
  const std::string marker = PathOf("first-done");
  PrinterDevice printer("|if [ -e '" + marker + "' ]; then cat > '" + out + "'; else head -c 10 >/dev/null; touch '" +
                        marker + "'; fi");
  WaitLog log;
  const auto error = printer.Write(kBigReport, log.GiveUpAfter(10000));
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->stopped);
  EXPECT_NE(error->reason.find("pipe"), std::string::npos) << error->reason;
  printer.EndJob();
  EXPECT_FALSE(printer.Write("again"));
  EXPECT_FALSE(printer.EndJob());
  EXPECT_EQ(Read(out), "again");
}

TEST_F(PrinterDeviceTest, CharacterDeviceWithoutLpStatusCountsAsWritable) {
  PrinterDevice printer("/dev/null");
  EXPECT_EQ(printer.Kind(), PrinterKind::kCharacterDevice);
  EXPECT_EQ(printer.Status(), kBiosPrinterReady);
  EXPECT_FALSE(printer.Write(AllBytes()));
}

TEST_F(PrinterDeviceTest, EmptyDestinationIsTheFileLpt1InTheCurrentFolder) {
  fs::path previous = fs::current_path();
  fs::current_path(dir_);
  {
    PrinterDevice printer("");
    EXPECT_EQ(printer.Destination(), "LPT1.PRN");
    EXPECT_FALSE(printer.Write("report"));
  }
  fs::current_path(previous);
  EXPECT_EQ(Read(PathOf("LPT1.PRN")), "report");
}

TEST(PrinterDestinationTest, ComesFromTheEnvironmentWithTheFileAsDefault) {
  ::unsetenv("RADIX_PRINTER");
  EXPECT_EQ(PrinterDestinationFromEnvironment(), "LPT1.PRN");
  ::setenv("RADIX_PRINTER", "", 1);
  EXPECT_EQ(PrinterDestinationFromEnvironment(), "LPT1.PRN");
  ::setenv("RADIX_PRINTER", "|lp -o raw", 1);
  EXPECT_EQ(PrinterDestinationFromEnvironment(), "|lp -o raw");
  ::unsetenv("RADIX_PRINTER");
}

TEST(PrinterStatusTest, LpStatusRegisterBecomesTheBiosByte) {
  struct Case {
    const char* what;
    int lp_status;
    bool usb;
    std::uint8_t bios;
  };
  const Case cases[] = {
      {"parallel, ready", 0xD8, false, 0x90},
      {"parallel, ready, unused low bits set", 0xDF, false, 0x90},
      {"parallel, busy", 0x58, false, 0x10},
      {"parallel, out of paper", 0xF8, false, 0xB0},
      {"parallel, off line", 0xC8, false, 0x80},
      {"parallel, fault", 0xD0, false, 0x98},
      {"parallel, acknowledge pulse", 0x98, false, 0xD0},
      {"usb, ready", 0x18, true, 0x90},
      {"usb, out of paper", 0x38, true, 0xB0},
      {"usb, fault", 0x10, true, 0x98},
      {"usb, not selected", 0x08, true, 0x80},
  };
  for (const Case& c : cases) EXPECT_EQ(BiosStatusFromLpStatus(c.lp_status, c.usb), c.bios) << c.what;
}

}  // namespace
}  // namespace radix::kit
