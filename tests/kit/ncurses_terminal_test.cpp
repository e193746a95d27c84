/*
 * Checks the helper functions by their results, and open terminals by the bytes and line modes
 * they leave on a pseudo-terminal. There the program gets the slave side, while a thread gathers
 * what comes out of the master side into one string. Each successful search of that string moves a
 * mark past the match, so outputs have to be asked for in the order they are sent. Tests in which
 * a signal ends the program fork first, and the parent judges the child by its wait status.
 */
#include "kit/ncurses_terminal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "base/cp866.h"

namespace radix::kit {
namespace {

// The low four bits are the foreground, the high four the background, and both swap their red and
// blue bits for curses. 0x4E is 14 on 4: 14 (1110) becomes 11 (1011), 4 becomes 1, and the pair is
// 1 × 16 + 11 = 27. With 8 colours 0xCE loses the top bit of both halves, giving 3 on 1, and only
// the foreground's comes back, as bold.
TEST(NcursesColoursTest, AttributeByteBecomesCursesColours) {
  struct Case {
    const char* what;
    std::uint8_t attribute;
    ColourDepth depth;
    int foreground, background;
    bool bold, reverse;
    int pair;
  };
  const Case cases[] = {
      // 16 colours: the text-mode order (blue 1, red 4, brown 6) in curses order (red 1, blue 4, yellow 3).
      {"light grey on black", 0x07, ColourDepth::kSixteen, 7, 0, false, false, 7},
      {"white on blue", 0x1F, ColourDepth::kSixteen, 15, 4, false, false, 4 * 16 + 15},
      {"yellow on red", 0x4E, ColourDepth::kSixteen, 11, 1, false, false, 1 * 16 + 11},
      {"red on light grey", 0x74, ColourDepth::kSixteen, 1, 7, false, false, 7 * 16 + 1},
      {"brown on cyan", 0x36, ColourDepth::kSixteen, 3, 6, false, false, 6 * 16 + 3},
      {"blink bit is a bright background", 0x9F, ColourDepth::kSixteen, 15, 12, false, false, 12 * 16 + 15},
      {"black on black", 0x00, ColourDepth::kSixteen, 0, 0, false, false, 0},
      {"white on white with blink", 0xFF, ColourDepth::kSixteen, 15, 15, false, false, 255},
      // 8 colours: bright foreground as bold, background without its brightness.
      {"8: white on blue", 0x1F, ColourDepth::kEight, 7, 4, true, false, 4 * 8 + 7},
      {"8: blink bit lost", 0xCE, ColourDepth::kEight, 3, 1, true, false, 1 * 8 + 3},
      {"8: green on black", 0x02, ColourDepth::kEight, 2, 0, false, false, 2},
      // No colours: reversed where the background is not black.
      {"mono: plain", 0x07, ColourDepth::kNone, 7, 0, false, false, 0},
      {"mono: bright", 0x0F, ColourDepth::kNone, 7, 0, true, false, 0},
      {"mono: bar", 0x70, ColourDepth::kNone, 7, 0, false, true, 0},
  };
  for (const Case& c : cases) {
    CellColours got = ColoursOfAttribute(c.attribute, c.depth);
    EXPECT_EQ(got.foreground, c.foreground) << c.what;
    EXPECT_EQ(got.background, c.background) << c.what;
    EXPECT_EQ(got.bold, c.bold) << c.what;
    EXPECT_EQ(got.reverse, c.reverse) << c.what;
    EXPECT_EQ(got.pair, c.pair) << c.what;
  }
}

// A depth needs a pair for each foreground on each background: 16 × 16 = 256 or 8 × 8 = 64. If
// either number falls short, a lower depth is taken.
TEST(NcursesColoursTest, DepthDependsOnColoursAndPairs) {
  EXPECT_EQ(ColourDepthFor(256, 65536), ColourDepth::kSixteen);
  EXPECT_EQ(ColourDepthFor(16, 256), ColourDepth::kSixteen);
  EXPECT_EQ(ColourDepthFor(16, 64), ColourDepth::kEight);  // too few pairs for 16 × 16
  EXPECT_EQ(ColourDepthFor(8, 64), ColourDepth::kEight);
  EXPECT_EQ(ColourDepthFor(8, 63), ColourDepth::kNone);
  EXPECT_EQ(ColourDepthFor(0, 0), ColourDepth::kNone);
}

TEST(NcursesRestoreTest, KeyModesAndTheirUndoing) {
  // Mode 1036 is saved before it is set, so that ?1036r can later put back the user's own value.
  EXPECT_EQ(KeyModesOnBytes(), "\x1b[?1036s\x1b[?1036h\x1b[>4;1m\x1b[>1u");
  EXPECT_EQ(KeyModesOffBytes(), "\x1b[<u\x1b[>4m\x1b[?1036r");
  // The key modes go first: the kitty flags belong to the alternate screen.
  EXPECT_EQ(EmergencyRestoreBytes(true, "\x1b[m", "\x1b[?25h", "\x1b[?1049l"),
            "\x1b[<u\x1b[>4m\x1b[?1036r\x1b[m\x1b[?25h\x1b[?1049l");
  EXPECT_EQ(EmergencyRestoreBytes(false, "\x1b[m", "", ""), "\x1b[m");
}

TEST(NcursesOptionsTest, EnvironmentSwitches) {
  const char* term = std::getenv("TERM");
  // Copied because the setenv below may invalidate the pointer; after that it is only compared
  // with null, to tell an unset TERM from an empty one.
  std::string saved_term = term != nullptr ? term : "";
  ::setenv("TERM", "xterm-256color", 1);
  ::unsetenv("RADIX_KEY_MODES");
  ::unsetenv("RADIX_ESC_DELAY");
  ::unsetenv("RADIX_BELL");
  NcursesOptions plain = NcursesOptionsFromEnvironment();
  EXPECT_TRUE(plain.key_modes);
  EXPECT_EQ(plain.escape_delay_ms, 25);
  EXPECT_TRUE(plain.bell);

  ::setenv("RADIX_KEY_MODES", "0", 1);
  ::setenv("RADIX_ESC_DELAY", "40", 1);
  ::setenv("RADIX_BELL", "0", 1);
  NcursesOptions changed = NcursesOptionsFromEnvironment();
  EXPECT_FALSE(changed.key_modes);
  EXPECT_EQ(changed.escape_delay_ms, 40);
  EXPECT_FALSE(changed.bell);

  ::unsetenv("RADIX_KEY_MODES");
  ::setenv("RADIX_ESC_DELAY", "soon", 1);  // not a number: the default stays
  ::setenv("TERM", "linux", 1);            // the console has no extended key modes
  // RADIX_KEY_MODES is unset again by now, so it is TERM alone that turns the key modes off.
  NcursesOptions console = NcursesOptionsFromEnvironment();
  EXPECT_FALSE(console.key_modes);
  EXPECT_EQ(console.escape_delay_ms, 25);
  ::unsetenv("RADIX_ESC_DELAY");
  ::unsetenv("RADIX_BELL");
  if (term != nullptr) {
    ::setenv("TERM", saved_term.c_str(), 1);
  } else {
    ::unsetenv("TERM");
  }
}

TEST(NcursesSizeTest, EightyByTwentyFiveAtLeast) {
  EXPECT_TRUE(TerminalFits(25, 80));
  EXPECT_TRUE(TerminalFits(50, 132));
  EXPECT_FALSE(TerminalFits(24, 80));
  EXPECT_FALSE(TerminalFits(25, 79));
}

// A pseudo-terminal standing in for the user's: the test types into its
// master side and reads what the program drew from it.
class PtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    // Taken before any terminal is opened on the line, since ExpectModesAsBefore compares with it.
    ASSERT_EQ(::tcgetattr(slave_, &original_), 0);
    // The master side has to be emptied all the time: a pseudo-terminal holds only a limited
    // amount, and a program drawing into a full one would block.
    reader_ = std::thread([this] {
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        // The 20 ms limit lets the loop look at stop_ again even when nothing is drawn.
        if (::poll(&p, 1, 20) <= 0) continue;
        char buffer[4096];
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) continue;
        std::lock_guard lock(mutex_);
        output_.append(buffer, static_cast<std::size_t>(n));
        arrived_.notify_all();
      }
    });
  }
  void TearDown() override {
    // The thread must have ended before the descriptor it polls is closed.
    stop_ = true;
    reader_.join();
    ::close(master_);
    ::close(slave_);
  }

  // Blocks until the text has come out of the terminal since the last call
  // (a generous bound keeps a broken build from hanging).
  bool SawOutput(const std::string& text) {
    std::unique_lock lock(mutex_);
    bool seen = arrived_.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return output_.find(text, seen_up_to_) != std::string::npos; });
    // Everything up to the end of the match is passed over, including output before it that was
    // not asked for. After a timeout the mark stays where it was.
    if (seen) seen_up_to_ = output_.find(text, seen_up_to_) + text.size();
    return seen;
  }
  std::string OutputSinceLastSeen() {
    std::lock_guard lock(mutex_);
    return output_.substr(seen_up_to_);
  }
  void Type(const std::string& bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  void ResizeTo(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ASSERT_EQ(::ioctl(master_, TIOCSWINSZ, &size), 0);
    ::raise(SIGWINCH);  // the pty's own signal goes to its session, not to this test
  }
  void ExpectModesAsBefore() {
    termios now{};
    ASSERT_EQ(::tcgetattr(slave_, &now), 0);
    EXPECT_EQ(now.c_iflag, original_.c_iflag);
    EXPECT_EQ(now.c_oflag, original_.c_oflag);
    EXPECT_EQ(now.c_lflag, original_.c_lflag);
    EXPECT_EQ(now.c_cc[VSUSP], original_.c_cc[VSUSP]);
  }
  // One descriptor serves for input and output, and the fixed terminal type keeps the expected
  // sequences independent of the TERM the tests run under.
  TerminalLine Line() const { return {slave_, slave_, "xterm-256color"}; }

  int master_ = -1, slave_ = -1;
  termios original_{};
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string output_;
  std::size_t seen_up_to_ = 0;
};

// Puts one CP866 byte into each cell from the first on; the other cells stay value-initialised.
// The text must not be longer than the grid.
CellGrid GridWith(std::string_view cp866_text, std::uint8_t attribute) {
  CellGrid cells{};
  for (std::size_t i = 0; i < cp866_text.size(); ++i)
    cells[i] = {static_cast<std::uint8_t>(cp866_text[i]), attribute};
  return cells;
}

TEST_F(PtyTest, KeysAreDecodedFromRawBytes) {
  std::string error;
  auto terminal = NcursesTerminal::Open({}, error, Line());
  ASSERT_TRUE(terminal) << error;
  EXPECT_TRUE(SawOutput(KeyModesOnBytes()));
  // Esc and 2 are separate literals because a hex escape takes in all the hex digits after it:
  // "\x1b2" would be a single escape.
  Type("\x1b[1;3Q" "p" "\r" "\n" "ч" "\x1b[13;5u" "\x1b" "2" "\x1bx");
  // A letter's code is a scan code byte and then the CP866 character: p is 0x19 and 0x70, and ч is
  // 0x2D and 0xE7, though it arrives as two UTF-8 bytes. Both \n and 13;5u mean Ctrl+Enter, and
  // Esc followed by 2 counts as F2.
  const KeyCode expected[] = {keys::kAltF2, 0x1970, keys::kEnter, keys::kCtrlEnter, 0x2DE7,
                              keys::kCtrlEnter, keys::kF2, keys::kAltX};
  for (KeyCode key : expected) EXPECT_EQ(terminal->ReadKey(), key);
  EXPECT_FALSE(terminal->KeyWaiting());
}

TEST_F(PtyTest, LoneEscIsAKeyOnceTheDelayHasPassed) {
  std::string error;
  // With no escape delay the Esc is reported as soon as it has been read.
  auto terminal = NcursesTerminal::Open({.escape_delay_ms = 0}, error, Line());
  ASSERT_TRUE(terminal) << error;
  Type("\x1b");
  EXPECT_EQ(terminal->ReadKey(), keys::kEsc);
}

// A tone is the bell when it is on and nothing when it is off, and never a
// wait: three tones of 10 s each return at once, and the key typed after
// them is there to be read (a refused key costs no time).
TEST_F(PtyTest, TonesNeverWait) {
  // Each pass destroys its terminal at the end of the loop body, which the next Open depends on,
  // as two cannot be open together.
  for (const bool bell : {false, true}) {
    std::string error;
    auto terminal = NcursesTerminal::Open({.key_modes = false, .bell = bell}, error, Line());
    ASSERT_TRUE(terminal) << error;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < 3; ++k) terminal->Tone(800, 10000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "bell " << bell;
    Type("p");
    EXPECT_EQ(terminal->ReadKey(), 0x1970);
    terminal->Restore();
  }
  EXPECT_TRUE(SawOutput("\a\a\a")) << "the bell, when it is on";
}

TEST_F(PtyTest, CellsAreDrawnAsUtf8AndOnlyChangesAreSentAgain) {
  std::string error;
  auto terminal = NcursesTerminal::Open({}, error, Line());
  ASSERT_TRUE(terminal) << error;
  CellGrid cells = GridWith("Мир ╔═╗"_cp, 0x1E);
  terminal->Show(cells, {1, 1, false});
  EXPECT_TRUE(SawOutput("Мир ╔═╗"));
  // Cell 10 lies beyond the seven characters of the first text, so only this one cell differs from
  // what was shown before.
  cells[10] = {static_cast<std::uint8_t>('Q'), 0x4E};
  terminal->Show(cells, {1, 1, false});
  EXPECT_TRUE(SawOutput("Q"));
  EXPECT_EQ(OutputSinceLastSeen().find("Мир"), std::string::npos);
}

TEST_F(PtyTest, SmallTerminalShowsTheNoticeUntilResized) {
  std::string error;
  auto terminal = NcursesTerminal::Open({}, error, Line());
  ASSERT_TRUE(terminal) << error;
  CellGrid cells = GridWith("Радикс"_cp, 0x07);
  terminal->Show(cells, {1, 1, true});
  EXPECT_TRUE(SawOutput("Радикс"));
  ResizeTo(24, 80);
  terminal->Show(cells, {1, 1, true});
  EXPECT_TRUE(terminal->TooSmall());
  EXPECT_TRUE(SawOutput(std::string(kTooSmallText)));
  ResizeTo(30, 100);
  terminal->Show(cells, {1, 1, true});
  EXPECT_FALSE(terminal->TooSmall());
  // The cells have not changed since the first Show, and the mark is past their first drawing, so
  // they must be sent anew after the notice.
  EXPECT_TRUE(SawOutput("Радикс"));
}

TEST_F(PtyTest, RestoreGivesTheTerminalBack) {
  std::string error;
  auto terminal = NcursesTerminal::Open({}, error, Line());
  ASSERT_TRUE(terminal) << error;
  EXPECT_TRUE(SawOutput(KeyModesOnBytes()));
  terminal->Restore();
  EXPECT_TRUE(SawOutput(KeyModesOffBytes()));
  EXPECT_TRUE(SawOutput("\x1b[?1049l"));  // out of the alternate screen
  ExpectModesAsBefore();
  // A second terminal may open once the first has gone.
  terminal.reset();
  auto again = NcursesTerminal::Open({.key_modes = false}, error, Line());
  EXPECT_TRUE(again) << error;
}

TEST_F(PtyTest, OnlyOneTerminalAtATime) {
  std::string error;
  auto first = NcursesTerminal::Open({}, error, Line());
  ASSERT_TRUE(first) << error;
  auto second = NcursesTerminal::Open({}, error, Line());
  EXPECT_FALSE(second);
  EXPECT_FALSE(error.empty());
}

TEST(NcursesOpenTest, RefusesWhatIsNotATerminal) {
  // Both ends are valid descriptors, so Open has to refuse them for not being terminals.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::string error;
  auto terminal = NcursesTerminal::Open({}, error, {ends[0], ends[1], "xterm-256color"});
  EXPECT_FALSE(terminal);
  EXPECT_FALSE(error.empty());
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST_F(PtyTest, SignalsGiveTheTerminalBackAndStillEndTheProgram) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGSEGV, SIGABRT, SIGFPE}) {
    // Only the forking thread exists in the child; the reader goes on in the parent and collects
    // what the child draws through the shared slave side.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      std::string error;
      auto terminal = NcursesTerminal::Open({}, error, Line());
      // _Exit runs no destructors or exit handlers, so the child never goes through the parent's
      // test teardown.
      if (!terminal) std::_Exit(2);
      ::raise(signal_number);
      std::_Exit(3);  // the signal should not let the program go on
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal_number << " status " << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_TRUE(SawOutput(KeyModesOnBytes())) << signal_number;
    EXPECT_TRUE(SawOutput(KeyModesOffBytes() + "\x1b(B\x1b[m")) << signal_number;
    EXPECT_TRUE(SawOutput("\x1b[?1049l")) << signal_number;
    ExpectModesAsBefore();
  }
}

// Stands without the fixture because the master side has to be closed in mid-test, while the
// fixture's thread would still be polling it.
TEST(NcursesHangUpTest, LostTerminalEndsTheProgramAsAHangUp) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child drops its copy of the master side; with that copy open, the parent's close would not
  // cut the line.
  if (child == 0) {
    ::close(master);
    std::string error;
    auto terminal = NcursesTerminal::Open({.key_modes = false}, error, {slave, slave, "xterm-256color"});
    if (!terminal) std::_Exit(2);
    terminal->ReadKey();  // the line goes away while this waits
    std::_Exit(3);
  }
  // Once the child has drawn its first screen it waits for a key; then the
  // line is cut.
  std::string seen;
  while (seen.find("\x1b[?1049h") == std::string::npos) {
    char buffer[1024];
    ssize_t n = ::read(master, buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(master);
  ::close(slave);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  // The child never makes this line its controlling terminal, so the signal has to come from the
  // program's own handling of the lost line, not from the kernel.
  EXPECT_EQ(WTERMSIG(status), SIGHUP);
}

}  // namespace
}  // namespace radix::kit
