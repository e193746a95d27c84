// F1 on the main screen and in every window opened from it: the help names
// the screen and its keys, Esc closes it, and the window goes on as before.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/key_help.h"
#include "screens/graph_print_run.h"
#include "screens/screen_session.h"

namespace radix {
namespace {

using namespace kit::keys;

// Sends scripted keys through the screens and then looks in the recorded frames for the help that
// F1 put up. HelpFrames picks the frames whose top row carries a given help title, and HasLine
// looks in one of them for a key and its description. The tests drive the main screen or a window
// through Run, except the print-run one, which polls a PrintRunHost directly. Each run's frames
// have to be searched before the next run, because the results are pointers into terminal.frames.
class HelpEverywhere : public testing::ScreenSession {
 protected:
  // The frames that showed a help titled so.
  std::vector<const kit::CellGrid*> HelpFrames(std::string_view title) const {
    // Pointers, not copies: they are good only while terminal.frames stays unchanged. The title is
    // matched as a substring of row 1, so a longer title that begins the same way is found too.
    std::vector<const kit::CellGrid*> found;
    const std::string top = "Справка: " + std::string(title);
    for (const auto& frame : terminal.frames)
      if (kit::RowText(frame, 1).find(top) != std::string::npos) found.push_back(&frame);
    return found;
  }
  // Splits a row at its first " - ": the keys must start before it and the text must come at or
  // after it. In "P, p - разница во времени" both "P, p" and "p" count as keys, while a key name
  // that occurs only in the description does not.
  static bool HasLine(const kit::CellGrid& frame, std::string_view keys, std::string_view text) {
    for (int row = 3; row <= 23; ++row) {
      const std::string line = kit::RowText(frame, row);
      // The keys begin the line (after the frame) or follow a comma there.
      const std::size_t at = line.find(" " + std::string(keys));
      const std::size_t dash = line.find(" - ");
      if (at == std::string::npos || dash == std::string::npos || at > dash) continue;
      if (line.find(std::string(text), dash) != std::string::npos) return true;
    }
    return false;
  }
};

// The expected lines come from MainScreenKeys() itself, so a key added to that table but absent
// from the help fails here. The table holds CP866 text and the frames are read as UTF-8, hence the
// conversions.
TEST_F(HelpEverywhere, TheMainScreensHelpIsItsKeyTableAndEscBringsTheScreenBack) {
  Run({kF1, kEsc});
  const std::vector<const kit::CellGrid*> help = HelpFrames("Главный экран");
  ASSERT_FALSE(help.empty());
  for (const MainScreenKey& row : MainScreenKeys()) {
    EXPECT_TRUE(HasLine(*help.front(), Cp866ToUtf8(kit::KeyName(row.key)), Cp866ToUtf8(row.description)))
        << Cp866ToUtf8(row.description);
  }
  EXPECT_TRUE(HasLine(*help.front(), "P, p", "разница во времени")) << "two keys of one action share a line";
  EXPECT_TRUE(HasLine(*help.front(), "F1", "эта справка"));
  EXPECT_TRUE(SameButTheClock(Opening(), Closing())) << "the main screen comes back as it was";
}

TEST_F(HelpEverywhere, AlsoThroughTheFallbackAltOne) {
  // Alt-1 reaches the program as F1 (the decoder maps it); F1 is the code.
  Run({kit::FunctionKey(1), kEsc});
  EXPECT_FALSE(HelpFrames("Главный экран").empty());
}

// Each window: the keys that open it, the title of its help, one line its
// help must have, and the keys that close it again after the help.
struct WindowCase {
  const char* what;
  std::vector<kit::KeyCode> open;
  std::string_view title;
  std::string_view keys;
  std::string_view text;
  std::vector<kit::KeyCode> close;
};

TEST_F(HelpEverywhere, EveryWindowAnswersF1WithItsOwnKeys) {
  const WindowCase cases[] = {
      {"objects window", {kF2}, "Учет об\"ектов в радиксе", "Пробел", "отметка объекта", {kEsc}},
      {"objects window's sets", {kF2, kIns}, "Меню", "Enter", "выбрать пункт", {kEsc, kEsc}},
      {"aspects window", {kAltF2}, "АСПЕКТЫ", "Ins", "наборов аспектов", {kEsc}},
      {"natal entry", {kF3}, "Натальная дата", "F2", "поправка на Гринвич", {kEsc}},
      {"Greenwich prompt", {kF3, kF2}, "Поправка на Гринвич", "Tab", "следующее поле", {kEsc, kEsc}},
      {"transit entry", {kAltF3}, "Начало транзитной даты", "Shift-Tab", "предыдущее поле", {kEsc}},
      {"setup screen", {kF6}, "Конфигурация", "Enter", "следующее значение поля выбора", {kEsc}},
      {"table-type menu", {kF5}, "Тип таблицы", "Вверх", "предыдущий пункт", {kEsc}},
      {"deletion menu", {kDel}, "Меню", "Вниз", "следующий пункт", {kEsc}},
      {"file picker", {kCtrlF7}, "*.dd*", "Esc", "закрыть окно", {kEsc}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    // For the sets menu this gives F2, Ins, F1, Esc, Esc, Esc: the first Esc closes the help, the
    // other two the menu and the objects window. State carries over between cases, so each one has
    // to close all it opened.
    std::vector<kit::KeyCode> keys = c.open;
    keys.push_back(kF1);
    keys.push_back(kEsc);
    keys.insert(keys.end(), c.close.begin(), c.close.end());
    Run(keys);
    const std::vector<const kit::CellGrid*> help = HelpFrames(c.title);
    // Guards front() below, which needs a non-empty vector. A failure here leaves the whole test,
    // so later windows are not tried.
    ASSERT_FALSE(help.empty());
    EXPECT_TRUE(HasLine(*help.front(), c.keys, c.text));
    EXPECT_EQ(terminal.script.KeysLeft(), 0u) << "the window took its closing keys after the help";
  }
}

TEST_F(HelpEverywhere, TheDatabaseListAnswersF1) {
  std::string pattern = (std::filesystem::temp_directory_path() / "radix-help-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path old_dir = std::filesystem::current_path();
  // The list is opened by a relative file name, so the test moves into its own directory. The
  // current directory belongs to the whole process and is put back before the first assertion on
  // the help, which could return early.
  std::filesystem::current_path(pattern);
  // The temporary stream is destroyed at the end of the statement, so the file is written and
  // closed before Run.
  std::ofstream("FAST.ddd", std::ios::binary) << "Anna 9.7.1950.14:0520(-33.3000,-70.4000)\r\n";
  Run({kF7, kF1, kEsc, kEsc});
  std::filesystem::current_path(old_dir);
  // With an error code, a failed clean-up does not throw and fail the test.
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  const std::vector<const kit::CellGrid*> help = HelpFrames("БАЗА ДАННЫХ ИЗ ФАЙЛА FAST.ddd");
  ASSERT_FALSE(help.empty());
  EXPECT_TRUE(HasLine(*help.front(), "Enter", "выбрать элемент"));
  EXPECT_TRUE(HasLine(*help.front(), "PgDn", "страница вниз"));
  EXPECT_FALSE(HasLine(*help.front(), "Вправо", "следующий элемент")) << "a list of one column has no Left and Right";
}

TEST_F(HelpEverywhere, AWindowWhereEnterPicksNothingDoesNotOfferIt) {
  Run({kF2, kF1, kEsc, kEsc});
  const std::vector<const kit::CellGrid*> help = HelpFrames("Учет об\"ектов в радиксе");
  ASSERT_FALSE(help.empty());
  EXPECT_FALSE(HasLine(*help.front(), "Enter", ""));
  EXPECT_TRUE(HasLine(*help.front(), "Вправо", "следующий элемент")) << "two columns: Left and Right work";
}

TEST_F(HelpEverywhere, APrintRunShowsItsKeysOnF1AndGoesOnUntilEnd) {
  PrintRunHost host(console, state);
  // Both keys are queued beforehand because the help opens and closes inside the single
  // StopRequested call below. The Esc is used up by the help, so the second call finds only End.
  terminal.script.PushKeys({kF1, kEsc});
  EXPECT_FALSE(host.StopRequested()) << "F1 does not stop the run";
  ASSERT_FALSE(HelpFrames("Печать").empty());
  EXPECT_TRUE(HasLine(*HelpFrames("Печать").front(), "End", "прекратить печать"));
  terminal.script.PushKey(kEnd);
  EXPECT_TRUE(host.StopRequested());
}

}  // namespace
}  // namespace radix
