/*
 * Checks the clock line, message boxes, waiting for a key with clock and screen blanker, the
 * printer test, the error log and the startup text. Time for the waits is the scripted terminal's
 * own: keys are pushed with delays in milliseconds, so minutes of waiting cost no real time. Keys
 * must be pushed before the call that waits for them. RecordingTerminal keeps the frames it is
 * shown, so a box already taken away can still be looked at. The error log tests work on real
 * files in a temporary folder.
 */
#include "shell/services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/cp866.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/scripted_terminal.h"
#include "shell/recording_terminal.h"

namespace radix {
namespace {

using kit::Console;
using kit::LocalDateTime;
using testing::RecordingTerminal;

TEST(ClockText, PicturesFilledAndCutToForty) {
  struct Case {
    LocalDateTime now;
    const char* utf8;
  };
  // Year, day, minutes and seconds are filled with zeros, month and hour with blanks: year 987
  // becomes 0987, hour 9 a blank and 9.
  const std::vector<Case> cases = {
      {{1995, 5, 7, 9, 5, 7}, " 1995 г  5 мec 07 д -  9 ч. 05 мин. 07 с"},
      {{2026, 12, 31, 23, 59, 59}, " 2026 г 12 мec 31 д - 23 ч. 59 мин. 59 с"},
      {{2000, 1, 1, 0, 0, 0}, " 2000 г  1 мec 01 д -  0 ч. 00 мин. 00 с"},
      {{987, 10, 9, 10, 0, 9}, " 0987 г 10 мec 09 д - 10 ч. 00 мин. 09 с"},
  };
  for (const Case& c : cases) {
    const std::string text = ClockText(c.now);
    // The size counts CP866 bytes, one for each character; the UTF-8 form compared next is longer.
    EXPECT_EQ(text.size(), kClockLength);
    EXPECT_EQ(Cp866ToUtf8(text), c.utf8);
  }
  // The "e" and "c" of the month are Latin letters.
  const std::string text = ClockText({1995, 5, 7, 9, 5, 7});
  // Index 11 is where the month's name starts, 0xAC being the CP866 letter м. The literal is split
  // because e and c are hex digits and would be read as part of the escape.
  EXPECT_EQ(text.substr(11, 3), "\xAC" "ec");
}

// A run of one letter takes the value at that letter's place in the second argument. Small letters
// fill with zeros, capitals with blanks: 5 in yy gives 05, 7 in MMM gives two blanks and 7. Other
// characters are copied, and a value without a run, like the third in the last case, is left out.
TEST(ClockText, FillPictureRuns) {
  EXPECT_EQ(FillPicture("yy/MMM/d", "yMd", {5, 7, 12}), "05/  7/12") << "a value wider than its run is not cut";
  EXPECT_EQ(FillPicture("ab c", "yMd", {1, 2, 3}), "ab c");
  EXPECT_EQ(FillPicture("HHmm", "Hms", {3, 4, 0}), " 304");
}

class ShellServices : public ::testing::Test {
 protected:
  // The order of these members matters: console is built on terminal, and screen refers into
  // console.
  RecordingTerminal terminal;
  Console console{terminal};
  kit::Screen& screen = console.screen();

  std::vector<std::string> Region(const kit::CellGrid& grid, const kit::TextWindow& area) {
    return kit::RegionText(grid, area);
  }
};

TEST_F(ShellServices, MessageBoxCoversItsAreaAndPutsTheScreenBack) {
  screen.FillArea({1, 1, 80, 25}, kit::Cell{'.', 0x17});
  const std::string text = std::string(10, 'a') + "\r\n" + std::string(25, 'b');
  // A box takes the longest line plus 3 columns and the number of lines plus 3 rows: 25 + 3 = 28
  // columns are 30 to 57, and 2 + 3 = 5 rows are 10 to 14.
  EXPECT_EQ(MessageBoxArea(text, 30, 10), (kit::TextWindow{30, 10, 57, 14}));
  const kit::CellGrid before = screen.Cells();
  terminal.script.PushKey(kit::keys::kEnter);
  EXPECT_EQ(ShowMessageBox(console, text, 30, 10, 0x4A, 0x4E, ""), kit::keys::kEnter);

  ASSERT_FALSE(terminal.frames.empty());
  const kit::CellGrid& box = terminal.frames.front();
  EXPECT_TRUE(kit::AreaHasAttribute(box, {30, 10, 57, 14}, 0x4A));
  // The cells just left, right and below keep 0x17, so no shadow falls outside the area.
  EXPECT_EQ(kit::AttributeAt(box, 29, 10), 0x17);
  EXPECT_EQ(kit::AttributeAt(box, 58, 14), 0x17);
  EXPECT_EQ(kit::AttributeAt(box, 30, 15), 0x17);
  const std::vector<std::string> rows = Region(box, {30, 10, 57, 14});
  EXPECT_EQ(rows[0], "╒══════════════════════════╕");
  EXPECT_EQ(rows[1], "│aaaaaaaaaa                │");
  EXPECT_EQ(rows[2], "│bbbbbbbbbbbbbbbbbbbbbbbbb │");
  EXPECT_EQ(rows[3], "│                          │");
  EXPECT_EQ(rows[4], "╘══════════════════════════╛");

  // The screen in memory and the terminal are compared separately: cells put back but not shown
  // would leave the box visible.
  EXPECT_EQ(screen.Cells(), before);
  EXPECT_EQ(terminal.script.Shown(), before) << "the terminal shows the screen put back";
}

TEST_F(ShellServices, MessageLineBreaks) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // CR LF is one break, but LF CR is two, with an empty line between them. A break at the end
  // gives a last empty line, and an empty text still gives one line.
  const std::vector<Case> cases = {
      {"one\r\ntwo", {"one", "two"}},
      {"one\ntwo\rthree", {"one", "two", "three"}},
      {"one\n\rtwo", {"one", "", "two"}},
      {"", {""}},
      {"end\r\n", {"end", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageLines(c.text), c.lines) << c.text;
}

TEST_F(ShellServices, LinesWiderThanTheScreenAreBrokenNotCut) {
  // A note on a damaged table: the reason runs past the 77 columns a box holds.
  const std::string reason = "Damaged table chiron.dat: word 5 (61343) is no longitude: 61200 and more";
  const std::string text = reason + " words\r\n(./chiron.dat)";
  // The reason has 72 characters. With a blank and the next word it would have 78, one over the
  // limit, so the break falls at that blank, which is dropped.
  EXPECT_EQ(MessageBoxLines(text),
            (std::vector<std::string>{reason, "words", "(./chiron.dat)"}));
  const std::string unbroken(100, 'x');
  // With no blank to break at, the line is cut after 77 characters: 80 columns less the two of the
  // frame and the blank before the right edge.
  EXPECT_EQ(MessageBoxLines(unbroken), (std::vector<std::string>{std::string(77, 'x'), std::string(23, 'x')}));
  EXPECT_EQ(MessageBoxLines("short\r\nlines"), (std::vector<std::string>{"short", "lines"}));

  terminal.script.PushKey(kit::keys::kEnter);
  ShowMessageBox(console, text, 1, 10, 0x4E, 0x4E, "");
  const std::vector<std::string> rows = Region(terminal.frames.front(), {1, 10, 75, 15});
  EXPECT_EQ(rows[1], "│" + reason + " │");
  EXPECT_EQ(rows[2], "│words" + std::string(68, ' ') + "│");
  EXPECT_EQ(rows[3], "│(./chiron.dat)" + std::string(59, ' ') + "│");
}

TEST_F(ShellServices, CarriageReturnLineFeedShowsNoEmptyLine) {
  terminal.script.PushKey(kit::keys::kEsc);
  ShowMessageBox(console, "first\r\nsecond", 5, 3, 0x30, 0x30, " T ");
  // Six characters and 3 make a box of 9 columns, 5 to 13. The title's 3 characters are centred in
  // the 7 columns between the corners, leaving 2 on each side.
  const std::vector<std::string> rows = Region(terminal.frames.front(), {5, 3, 13, 7});
  EXPECT_EQ(rows[0], "╒══ T ══╕");
  EXPECT_EQ(rows[1], "│first  │");
  EXPECT_EQ(rows[2], "│second │");
  EXPECT_EQ(rows[3], "│       │");
  EXPECT_EQ(rows[4], "╘═══════╛");
  EXPECT_EQ(kit::AttributeAt(terminal.frames.front(), 9, 3), 0x30);
}

TEST_F(ShellServices, MessageBoxKeepsTheCallersStateAndTheCurrentFrame) {
  screen.SetWindow(1, 2, 80, 24);
  screen.SetTextAttribute(0x0F);
  screen.SetFrame(kit::kDoubleFrame);
  terminal.script.PushKey(kit::keys::kEsc);
  // A box for one character is 4 by 4. From row 23 it would end in row 26, so it moves up to 22;
  // from column 79 it would end in 82, so it moves left to 77. It reaches row 25 although the
  // caller's window ends at 24.
  ShowMessageBox(console, "x", 75, 23, 0x30, 0x30, "");
  EXPECT_EQ(MessageBoxArea("x", 79, 1), (kit::TextWindow{77, 1, 80, 4}));
  EXPECT_EQ(screen.Window(), (kit::TextWindow{1, 2, 80, 24}));
  EXPECT_EQ(screen.TextAttribute(), 0x0F);
  const kit::CellGrid& box = terminal.frames.front();
  // Too low: the box is moved back onto the screen (it fits across).
  EXPECT_EQ(Region(box, {75, 22, 78, 25}), (std::vector<std::string>{"╔══╗", "║x ║", "║  ║", "╚══╝"}));
}

TEST_F(ShellServices, ClockRunsOnRowTwoKeepingTheAttributes) {
  screen.FillArea({1, 2, 80, 2}, kit::Cell{' ', 0x0F});
  screen.SetAttributeAt(40, 2, 5, 0x4E);
  terminal.script.SetStartTime({1995, 5, 7, 9, 5, 7});
  // The key comes after 2.5 s, long enough for the clock to go from second 07 over 08 to 09, which
  // takes at least three frames.
  terminal.script.PushKey(kit::keys::kF5, 2500);
  EXPECT_EQ(WaitKeyWithClock(console), kit::keys::kF5);
  // 250 polls over 2.5 s: the screen is sent once per second shown, not per poll.
  EXPECT_LE(terminal.frames.size(), 4u);
  EXPECT_GE(terminal.frames.size(), 3u);
  const std::string row = kit::RowText(terminal.frames.front(), 2);
  EXPECT_EQ(row.substr(0, 30), std::string(30, ' '));
  EXPECT_NE(row.find(" 1995 г  5 мec 07 д -  9 ч. 05 мин. 07 с"), std::string::npos);
  EXPECT_EQ(kit::RowText(screen.Cells(), 2).find("мин. 09 с"), row.find("мин. 07 с"));
  // Column 40 lies within the clock's columns 31 to 70 and still has its own attribute: the clock
  // changes characters, not colours.
  EXPECT_EQ(screen.At(31, 2).attribute, 0x0F);
  EXPECT_EQ(screen.At(40, 2).attribute, 0x4E);
  EXPECT_EQ(screen.At(71, 2).character, ' ') << "40 characters from column 31";
  EXPECT_EQ(terminal.script.SleptMilliseconds(), 2500);
}

TEST_F(ShellServices, ClockKeepsTheCallersWindowAndCursor) {
  screen.SetWindow(10, 5, 40, 10);
  screen.GotoXY(3, 2);
  terminal.script.PushKey(kit::keys::kEnter, 30);
  WaitKeyWithClock(console);
  EXPECT_EQ(screen.Window(), (kit::TextWindow{10, 5, 40, 10}));
  // GotoXY counts within the window, Cursor on the screen: 10 + 3 - 1 = 12 and 5 + 2 - 1 = 6. The
  // clock is on row 2, outside this window, and still must leave window and cursor as they were.
  EXPECT_EQ(screen.Cursor().column, 12);
  EXPECT_EQ(screen.Cursor().row, 6);
}

TEST_F(ShellServices, BlankerAfterTenThousandPollsSwallowsTheWakingKey) {
  screen.FillArea({1, 1, 80, 25}, kit::Cell{'#', 0x1E});
  // At 10 ms a poll, 10000 polls take 100 s, so the screen is already dark when this key comes at
  // 150 s.
  terminal.script.PushKey('a', 150000);   // wakes the dark screen
  terminal.script.PushKey('b', 20);       // the key that is returned
  EXPECT_EQ(WaitKeyWithClock(console), 'b');
  EXPECT_TRUE(terminal.ShowedBlankScreen(kBlankAttribute));
  EXPECT_EQ(terminal.script.KeysLeft(), 0u);
  EXPECT_EQ(screen.At(1, 1).character, '#');
  EXPECT_EQ(screen.At(1, 1).attribute, 0x1E);
  EXPECT_EQ(terminal.script.Shown()[0].character, '#');
  // The delays add up, 150000 + 20: the second one counts from the first key.
  EXPECT_EQ(terminal.script.Milliseconds(), 150020);
}

TEST_F(ShellServices, NoBlankerBeforeTenThousandPollsAndOnlyOncePerCall) {
  // 99990 ms are 9999 polls, one short of the blanker.
  terminal.script.PushKey('a', 99990);
  EXPECT_EQ(WaitKeyWithClock(console), 'a');
  EXPECT_FALSE(terminal.ShowedBlankScreen(kBlankAttribute));

  // After the blanker acted once the counter goes on: a long wait after the
  // waking key does not blank the screen a second time.
  terminal.frames.clear();
  terminal.script.PushKey('w', 100005);
  // This delay is 25000 polls, more than enough for a second blanking if the counter began again
  // at the waking key.
  terminal.script.PushKey('k', 250000);
  EXPECT_EQ(WaitKeyWithClock(console), 'k');
  int dark = 0;
  // The comparison adds 0 or 1, so this counts dark frames; two cells of a frame serve as the
  // sample.
  for (const auto& frame : terminal.frames)
    dark += frame[0].attribute == kBlankAttribute && frame[100].attribute == kBlankAttribute;
  EXPECT_EQ(dark, 1);
}

TEST_F(ShellServices, ClockAsTheConsolesKeySource) {
  terminal.script.SetStartTime({1995, 5, 7, 9, 5, 7});
  // With this key source in the console, the box's own wait for a key runs the clock. Esc comes
  // after 1.2 s, so second 08 has appeared on row 2 by then.
  console.SetKeySource(ClockKeySource(console));
  terminal.script.PushKey(kit::keys::kEsc, 1200);
  EXPECT_EQ(ShowMessageBox(console, "box", 10, 10, 0x30, 0x30, ""), kit::keys::kEsc);
  bool clock_seen = false;
  for (const auto& frame : terminal.frames)
    clock_seen = clock_seen || kit::RowText(frame, 2).find("мин. 08 с") != std::string::npos;
  EXPECT_TRUE(clock_seen);
}

TEST_F(ShellServices, FlushKeyboardDropsWaitingKeysOnly) {
  terminal.script.PushKeys({'1', '2', '3'});
  terminal.script.PushKey('4', 500);
  // Keys pushed without a delay are waiting already. The 4 arrives 500 ms later and has to
  // survive, so the flush must not wait for more keys.
  FlushKeyboard(console);
  EXPECT_EQ(terminal.script.KeysLeft(), 1u);
}

TEST(PrinterReady, StatusByteMustBeExactlyNinetyHex) {
  struct Case {
    bool check;
    std::uint8_t status;
    bool ready;
  };
  // The whole byte is compared, not single bits: 0xD0 and 0x91 are 0x90 with one bit more, 0x80
  // and 0x10 are 0x90 with one bit less, and these are refused alike.
  const std::vector<Case> cases = {
      {true, 0x90, true},  {true, 0xD0, false}, {true, 0x10, false}, {true, 0x80, false},
      {true, 0x98, false}, {true, 0xB0, false}, {true, 0x91, false}, {false, 0x00, true},
      {false, 0x90, true},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.printer_check = c.check;
    int asked = 0;
    const bool ready = PrinterReady(settings, [&] {
      ++asked;
      return c.status;
    });
    EXPECT_EQ(ready, c.ready) << std::hex << int(c.status) << " check " << c.check;
    EXPECT_EQ(asked, c.check ? 1 : 0) << "with the test off the printer is not asked";
  }
  Settings off;
  off.printer_check = false;
  EXPECT_TRUE(PrinterReady(off, nullptr)) << "no printer attached at all";
  // The check is on in a default Settings, and with no function to ask for the status the answer
  // is not ready.
  EXPECT_FALSE(PrinterReady(Settings{}, nullptr));
}

class ErrorLog : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  kit::ScriptedTerminal terminal;
  Console console{terminal};
  void SetUp() override {
    // The running test's name is part of the folder's name, so the tests of this fixture do not
    // share a log.
    dir = std::filesystem::temp_directory_path() /
          ("radix_error_log_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  static std::string Contents(const std::filesystem::path& p) {
    // Binary mode keeps the CR LF pairs as they were written, so that the tests can compare the
    // log byte for byte.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(ErrorLog, CreatedWhenMissingThenAppendedWithTones) {
  const auto log = dir / "Mult.err";
  const std::string message = Cp866FromUtf8("Не хватает памяти для SaveWindow");
  const ErrorLogResult first = AppendErrorLog(console, message, log);
  EXPECT_TRUE(first.created);
  EXPECT_FALSE(first.error.has_value());
  const ErrorLogResult second = AppendErrorLog(console, "second", log);
  EXPECT_FALSE(second.created);
  EXPECT_FALSE(second.error.has_value());
  EXPECT_EQ(Contents(log), message + "\r\nsecond\r\n");
  // The tones are started, never waited for.
  const std::vector<kit::RecordedTone> expected = {{300, 150, 0}, {450, 150, 0}, {600, 150, 0},
                                                   {300, 150, 0}, {450, 150, 0}, {600, 150, 0}};
  // Three tones belong to each call. The third number is the terminal's time, still 0 for the
  // second call's tones because nothing slept in between.
  EXPECT_EQ(terminal.Tones(), expected);
}

TEST_F(ErrorLog, ExistingTextIsKept) {
  const auto log = dir / "Mult.err";
  { std::ofstream(log, std::ios::binary) << "old line\r\n"; }
  // The braces above close the stream, so the old line is in the file before the append opens it.
  EXPECT_FALSE(AppendErrorLog(console, "new", log).error.has_value());
  EXPECT_EQ(Contents(log), "old line\r\nnew\r\n");
}

// A message with a control character in it (a file name) goes into the log
// escaped: a line of its own, and nothing for a terminal that shows the log.
TEST_F(ErrorLog, ControlCharactersInAMessageAreWrittenOut) {
  const auto log = dir / "Mult.err";
  // Escape, CR, LF and 0x7F become a backslash, x and two hex digits, while the CP866 letters
  // above 0x7F stay as they are. The one raw CR LF left is the end of the entry.
  EXPECT_FALSE(AppendErrorLog(console, "Нет файла - a\x1B[2J\r\nb\x7F"_cp, log).error.has_value());
  EXPECT_EQ(Contents(log), "Нет файла - a\\x1B[2J\\x0D\\x0Ab\\x7F\r\n"_cp);
}

TEST_F(ErrorLog, AFileThatCannotBeOpenedGivesAnErrorAndNoTones) {
  const auto log = dir / "no such folder" / "Mult.err";
  // The missing folder is not created for the log. The failure comes back in the result, and the
  // tones are left out because they go with a written line.
  const ErrorLogResult result = AppendErrorLog(console, "lost", log);
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->operation, "open");
  EXPECT_EQ(result.error->file, log.string());
  EXPECT_FALSE(result.error->reason.empty());
  EXPECT_FALSE(result.created);
  EXPECT_TRUE(terminal.Tones().empty());
  EXPECT_FALSE(FileErrorText(*result.error).empty());
}

// A Mult.err that is a symbolic link is not followed: the file it points to
// stays as it was. One that is a named pipe or a folder is refused at once.
TEST_F(ErrorLog, OnlyARegularFileTakesTheLine) {
  const auto target = dir / "elsewhere";
  { std::ofstream(target, std::ios::binary) << "precious\r\n"; }
  const auto link = dir / "Mult.err";
  std::filesystem::create_symlink(target, link);
  const ErrorLogResult linked = AppendErrorLog(console, "line", link);
  ASSERT_TRUE(linked.error.has_value());
  EXPECT_EQ(linked.error->operation, "open");
  EXPECT_EQ(Contents(target), "precious\r\n");
  const auto dangling = dir / "dangling";
  std::filesystem::create_symlink(dir / "nothing-here", dangling);
  // An ordinary open for appending would follow the link and create nothing-here; that it is still
  // absent afterwards shows the link was not followed.
  EXPECT_TRUE(AppendErrorLog(console, "line", dangling).error.has_value());
  EXPECT_FALSE(std::filesystem::exists(dir / "nothing-here"));

  const auto fifo = dir / "fifo";
  // Opening a pipe for writing normally blocks until a reader comes, and none comes here, so a
  // call that waited would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(AppendErrorLog(console, "line", fifo).error.has_value());
  EXPECT_TRUE(AppendErrorLog(console, "line", dir).error.has_value());
  EXPECT_TRUE(terminal.Tones().empty());
}

// Each message is appended in one piece: two programs logging at once never
// mix their lines, however long.
TEST_F(ErrorLog, EachMessageIsOneAppend) {
  const auto log = dir / "Mult.err";
  constexpr int kLines = 20;
  std::vector<pid_t> children;
  for (const char letter : {'a', 'b'}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      kit::ScriptedTerminal quiet;
      kit::Console own(quiet);
      bool ok = true;
      // The append stands before ok in the condition, so the later lines are still written after a
      // failure, which ok remembers.
      for (int i = 0; i < kLines; ++i) ok = !AppendErrorLog(own, std::string(200000, letter), log).error && ok;
      // _Exit ends the child at once, without running exit handlers or flushing streams copied
      // from the parent.
      std::_Exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  // Both children must have finished before the log is read.
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string text = Contents(log);
  // An entry is 200000 letters and CR LF, so 200002 bytes; two children with 20 entries each make
  // 8000080. Whose entry comes first is left open, but a slice must hold a single letter
  // throughout.
  ASSERT_EQ(text.size(), 2u * kLines * 200002);
  for (std::size_t at = 0; at < text.size(); at += 200002) {
    const char letter = text[at];
    ASSERT_EQ(text.substr(at, 200000), std::string(200000, letter)) << "line at " << at;
    ASSERT_EQ(text.substr(at + 200000, 2), "\r\n");
  }
}

TEST(StartupText, StoredScrambledAndUnscrambledByPosition) {
  const auto stored = StoredStartupLines();
  const std::vector<std::string> plain = {"Radix - рабочее место астролога", "Версия " RADIX_VERSION, "Транзитный график",
                                          "Таблица прогрессий", "Матрица состояния"};
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const std::string text = UnscrambleText(stored[i]);
    EXPECT_EQ(text.size(), stored[i].size());
    EXPECT_EQ(Cp866ToUtf8(text), plain[i]);
    EXPECT_EQ(stored[i].find(text.substr(0, 3)), std::string::npos) << "held scrambled";
    // Applied twice, the operation gives back its input, so one function serves both directions
    // and the length stays the same. The key for a character goes by its position, counted from 1.
    EXPECT_EQ(UnscrambleText(text), stored[i]) << "the same operation scrambles";
  }
  // CR LF stands between the five lines, with none after the last.
  EXPECT_EQ(Cp866ToUtf8(StartupMessage()),
            "Radix - рабочее место астролога\r\nВерсия " RADIX_VERSION "\r\nТранзитный график\r\nТаблица прогрессий\r\n"
            "Матрица состояния");
  // The key depends on the position alone.
  EXPECT_EQ(UnscrambleText(std::string(3, '\0')),
            std::string({static_cast<char>(ScrambleKey(1)), static_cast<char>(ScrambleKey(2)),
                         static_cast<char>(ScrambleKey(3))}));
  EXPECT_EQ(UnscrambleText(""), "");
}

}  // namespace
}  // namespace radix
