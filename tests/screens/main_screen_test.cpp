/*
 * Drives the main screen with scripted keys and checks the recorded frames and the program state.
 * The fixture sets the start state and a fixed clock, and its run helper queues Alt-X behind the
 * given keys so that the screen returns. State outlives a run, so a second run in the same test
 * goes on from the cursor, marks and charts the first one left. The help lines and the key table
 * are tested on their own, without a screen.
 */
#include "screens/main_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "shell/recording_terminal.h"
#include "chart/record_line.h"
#include "shell/startup.h"

namespace radix {
namespace {

using namespace kit::keys;

TEST(HelpLines, NinetyCharactersEightyShown) {
  for (const std::string_view line : {kTopHelpLine, kBottomHelpLine}) {
    EXPECT_EQ(line.size(), 90u);
    // Ten of the 90 characters are 01h marks that take no column: 90 - 10 = 80, the screen's
    // width.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\x01'), 10);
  }
}

class MainScreenTest : public ::testing::Test {
 protected:
  testing::RecordingTerminal terminal;
  kit::Console console{terminal};
  ProgramState state;

  void SetUp() override {
    SetStartState(state, 0);
    terminal.script.SetStartTime({1995, 5, 7, 9, 5, 7});
  }
  // Entries 1 and 2 are the natal and transit slots, so added records start at 3. The number goes
  // into both name and day: entry 4 is N4 of 4.1.2000, which shows later which record was moved or
  // deleted.
  void AddRecords(int last) {
    for (int k = 3; k <= last; ++k) {
      ChartSlot slot;
      slot.name = "N" + std::to_string(k);
      slot.day = k;
      slot.month = 1;
      slot.year = 2000;
      slot.time_of_day = 12.0;
      AppendEntry(state.chart_list, slot);
    }
  }
  MainScreenExit Run(const std::vector<kit::KeyCode>& keys) {
    terminal.script.PushKeys(keys);
    terminal.script.PushKey(kAltX);
    return MainScreen(console, state);
  }
  // The last frame is the screen cleared by Alt-X, so the one before it shows what the keys did.
  // With fewer than two frames the index wraps round and at() throws.
  const kit::CellGrid& LastBeforeQuit() const { return terminal.frames.at(terminal.frames.size() - 2); }
};

TEST_F(MainScreenTest, ListHelpLinesAndClockThenAltXClears) {
  // The 2500 ms delay lets the clock run on from 9:05:07 past 08 to 09 before the screen quits.
  terminal.script.PushKey(kAltX, 2500);
  EXPECT_EQ(MainScreen(console, state), MainScreenExit::kQuit);

  const kit::CellGrid& shown = terminal.frames.front();
  const std::vector<std::string> rows = kit::ScreenText(shown);
  EXPECT_EQ(rows[0], " F3-Дата Радикса   Alt-F3-Дата Транзита F2-Включение Alt-F2-Аспекты   F5-Печать");
  EXPECT_EQ(rows[1], std::string(30, ' ') + " 1995 г  5 мec 07 д -  9 ч. 05 мин. 07 с");
  EXPECT_EQ(rows[3], "  R NonName 2.4.1963.1:3000(55.0000,37.0000)");
  EXPECT_EQ(rows[4], "  T ТРАНЗИТ 20.11.1991.0:0000(55.0000,37.0000)");
  EXPECT_EQ(rows[24], "F6-Конфигурация F7-База Данных Ctrl-F7-Файлы БД Alt-F7-Занести в БД Alt-X-Выход");
  for (int row = 6; row <= 24; ++row) EXPECT_EQ(rows[static_cast<std::size_t>(row - 1)], "");

  // Plain text 70h, key names 74h.
  const std::vector<std::pair<int, std::uint8_t>> top = {{1, 0x70}, {2, 0x74}, {3, 0x74}, {4, 0x70}, {17, 0x70},
                                                         {18, 0x74}, {25, 0x74}, {26, 0x70}, {80, 0x70}};
  // Column 18 is already 74h although "Alt-F3" starts at column 20: the two blanks before it are
  // coloured with the key name.
  for (auto [column, attribute] : top) EXPECT_EQ(kit::AttributeAt(shown, column, 1), attribute) << column;
  EXPECT_EQ(kit::AttributeAt(shown, 1, 25), 0x74);
  EXPECT_EQ(kit::AttributeAt(shown, 3, 25), 0x70);
  EXPECT_TRUE(kit::AreaHasAttribute(shown, {1, 2, 80, 3}, 0x0F));
  // Entry n stands on screen row n + 3. 79 is 4Fh, the bar; 30 is 1Eh, a plain entry.
  EXPECT_EQ(kit::AttributeAt(shown, 3, 4), 79) << "the cursor starts on entry 1";
  EXPECT_EQ(kit::AttributeAt(shown, 3, 5), 30);

  // The clock ticks while no key comes.
  std::set<std::string> clocks;
  for (const auto& frame : terminal.frames) clocks.insert(kit::RowText(frame, 2).substr(30));
  EXPECT_GE(clocks.size(), 3u);

  // Alt-X: the whole screen cleared in 0Fh.
  const kit::CellGrid& last = terminal.script.Shown();
  EXPECT_TRUE(kit::AreaHasAttribute(last, {1, 1, 80, 25}, 0x0F));
  EXPECT_EQ(kit::ScreenText(last), std::vector<std::string>(25, ""));
}

TEST_F(MainScreenTest, CursorMarksAndPlacing) {
  AddRecords(5);
  // Four Downs go from entry 1 to 5, Space marks it without moving the bar, and Up ends on 4.
  EXPECT_EQ(Run({kDown, kDown, kDown, kDown, kSpace, kUp}), MainScreenExit::kQuit);
  EXPECT_EQ(state.chart_list.list_cursor, 4);
  EXPECT_TRUE(state.chart_list.Entry(5).marked);
  EXPECT_EQ(kit::AttributeAt(LastBeforeQuit(), 3, 8), 63) << "entry 5, marked";
  EXPECT_EQ(kit::AttributeAt(LastBeforeQuit(), 3, 7), 79) << "entry 4 under the cursor";

  // The cursor is still on 4, so Enter takes N4 as the natal chart. It is an exchange: the former
  // natal chart, NonName, now stands in entry 4.
  EXPECT_EQ(Run({kEnter}), MainScreenExit::kQuit);
  EXPECT_EQ(state.charts[kNatalSlot].name, "N4");
  EXPECT_EQ(state.charts[kNatalSlot].day, 4);
  EXPECT_EQ(kit::RowText(LastBeforeQuit(), 4).substr(0, 23), "  R N4 4.1.2000.12:0000");
  EXPECT_EQ(kit::RowText(LastBeforeQuit(), 7).substr(0, 12), "  4 NonName ");

  state.chart_list.list_cursor = 3;
  // Ctrl-Enter does the same for the transit slot, here with entry 3. Ins then clears the marks,
  // including the one left on entry 5.
  EXPECT_EQ(Run({kCtrlEnter, kIns}), MainScreenExit::kQuit);
  EXPECT_EQ(state.charts[kTransitSlot].name, "N3");
  for (const auto& entry : state.chart_list.entries) EXPECT_FALSE(entry.marked);
}

TEST_F(MainScreenTest, DeletionMenu) {
  struct Case {
    std::vector<kit::KeyCode> keys;  // keys after the cursor is on entry 4 and entries 4, 5 are marked
    std::vector<std::string> left;   // names of entries 3..
    bool shaded;
  };
  // The menu opens on "delete the entry under the cursor"; Down reaches "delete the marked ones",
  // and Up wraps to the last item, which deletes all records but the two slots. Esc deletes
  // nothing.
  const std::vector<Case> cases = {
      {{kDel, kEnter}, {"N3", "N5", "N6"}, true},
      {{kDel, kDown, kEnter}, {"N3", "N6"}, true},
      {{kDel, kUp, kEnter}, {}, true},
      {{kDel, kEsc}, {"N3", "N4", "N5", "N6"}, false},
  };
  for (const Case& c : cases) {
    SetStartState(state, 0);
    AddRecords(6);
    state.chart_list.list_cursor = 4;
    state.chart_list.Entry(4).marked = true;
    state.chart_list.Entry(5).marked = true;
    terminal.frames.clear();
    Run(c.keys);
    std::vector<std::string> left;
    // Stops at the first free entry, so a hole left by a deletion would show as missing names.
    for (int k = 3; state.chart_list.Occupied(k); ++k) left.push_back(SplitRecordLine(state.chart_list.Entry(k).text).name);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(LastBeforeQuit()[(20 - 1) * 80 + 10].character == kBackgroundCharacter, c.shaded) << c.keys.size();
    // Deleting all leaves two entries while the cursor was on 4, so it has to be pulled back into
    // the list.
    EXPECT_LE(state.chart_list.list_cursor, CountEntries(state.chart_list));
  }
}

TEST_F(MainScreenTest, DeletingFromTheSlotsDoesNothing) {
  AddRecords(4);
  state.chart_list.list_cursor = 2;
  Run({kDel, kEnter});
  // The count includes the two slots: 2 + N3 and N4 = 4.
  EXPECT_EQ(CountEntries(state.chart_list), 4);
  EXPECT_NE(LastBeforeQuit()[(20 - 1) * 80 + 10].character, kBackgroundCharacter);
}

}  // namespace
}  // namespace radix

namespace radix {
namespace {

TEST(MainScreenKeyTable, EveryKeyHasOneRowWithAnActionAndADescription) {
  std::set<kit::KeyCode> seen;
  for (const MainScreenKey& row : MainScreenKeys()) {
    EXPECT_TRUE(seen.insert(row.key).second) << std::hex << row.key << " has two rows";
    EXPECT_NE(row.action, nullptr);
    EXPECT_FALSE(row.description.empty());
    // Compares addresses: the search must return the row of the table itself, not an equal copy.
    EXPECT_EQ(FindMainScreenKey(row.key), &row);
  }
}

TEST(MainScreenKeyTable, GreyKeysFindTheirRowAndUnknownKeysNone) {
  using namespace kit::keys;
  // Without this check the next comparison would also pass if both searches returned null.
  ASSERT_NE(FindMainScreenKey(kUp), nullptr);
  // Grey arrow keys carry E0h in the low byte of the key code, where the numeric pad's arrows have
  // 0.
  EXPECT_EQ(FindMainScreenKey(static_cast<kit::KeyCode>(kUp | 0xE0)), FindMainScreenKey(kUp));
  EXPECT_EQ(FindMainScreenKey(0x2C7A), nullptr);  // z
}

}  // namespace
}  // namespace radix
