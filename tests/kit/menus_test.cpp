/*
 * Exercises the parsing of menu strings and the two modal windows that let the user choose an
 * item. The windows read from a scripted terminal, so the keys are queued before the call, with an
 * Enter or Esc at the end to close the window. Items count from 1. A pop-up menu returns the item
 * or 0 for Esc, while the pick list returns a bool and writes the choice to its last argument.
 */
#include "kit/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/scripted_terminal.h"

namespace radix::kit {
namespace {

using namespace keys;

TEST(MenuItems, ReadUpToTheAtSign) {
  struct Case {
    // & separates the items and @ ends the list; without an @ the list runs to the end of the
    // string.
    const char* text;
    std::vector<std::string> items;
    // Length of the widest entry, dropped ones included. In a&bbbbbb*&c@ the star drops the middle
    // entry, but its 7 characters, star and all, still set the width.
    int width;
  };
  const std::vector<Case> cases = {
      {"Все@", {"Все"}, 3},
      {"a&bbbbbb*&c@", {"a", "c"}, 7},
      {"one&two&three@four&five", {"one", "two", "three"}, 5},
      {"x&y*@", {"x", "y*"}, 2},  // the last item always stays
      {"no end&sign", {"no end", "sign"}, 6},
      {"&@", {"", ""}, 0},
      {"*wide item*&ok@", {"ok"}, 11},
  };
  for (const Case& c : cases) {
    // CP866 has one byte to a character, so the width counts screen columns: 3 for Все.
    const MenuItems menu = ParseMenuItems(Cp866FromUtf8(c.text));
    std::vector<std::string> items;
    for (const auto& item : menu.items) items.push_back(Cp866ToUtf8(item));
    EXPECT_EQ(items, c.items) << c.text;
    EXPECT_EQ(menu.width, c.width) << c.text;
  }
  std::string many;
  for (int i = 0; i < 25; ++i) many += "item&";
  // The entries before it are 4 wide, so the width comes from this one and is held to 80 instead
  // of 100.
  many += std::string(100, 'w') + "@";
  const MenuItems menu = ParseMenuItems(many);
  EXPECT_EQ(menu.items.size(), static_cast<std::size_t>(kMenuMaxItems));
  EXPECT_EQ(menu.width, 80);
}

class PopupMenuTest : public ::testing::Test {
 protected:
  kit::ScriptedTerminal terminal;
  kit::Console console{terminal};
  kit::Screen& screen = console.screen();

  int Run(std::string_view utf8_items, const std::vector<kit::KeyCode>& keys, int initial = 1, int x = 15, int y = 4) {
    terminal.PushKeys(keys);
    return PopupMenu(console, Cp866FromUtf8(utf8_items), "", x, y, 0x30, 0x47, initial);
  }
};

TEST_F(PopupMenuTest, UpAndDownWrapAroundAndEnterPicks) {
  struct Case {
    std::vector<kit::KeyCode> keys;
    // Item under the bar at the start. A number outside 1 to 3 counts as 1, so -4 followed by one
    // Down ends on 2.
    int initial;
    int result;
  };
  const std::vector<Case> cases = {
      {{kEnter}, 1, 1},
      {{kUp, kEnter}, 1, 3},
      {{kDown, kDown, kDown, kEnter}, 1, 1},
      {{kDown, kEnter}, 3, 1},
      {{kUp, kUp, kEnter}, 2, 3},
      {{kEnter}, 5, 1},   // out of range: the bar starts on item 1
      {{kEnter}, 0, 1},
      {{kDown, kEnter}, -4, 2},
      {{kEsc}, 2, 0},
      {{kF5, 'x', kSpace, kLeft, kCtrlEnter, kEnter}, 2, 2},  // other keys are ignored
      {{0x48E0, 0x48E0, kEnter}, 1, 2},                      // the grey arrows
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run("Один&Два&Три@", c.keys, c.initial), c.result) << c.initial << " " << c.keys.size();
    // Shows that the ignored keys were read and did not close the menu: had Ctrl-Enter picked an
    // item, Enter would be left over.
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }
}

TEST_F(PopupMenuTest, OneItemMenuKeepsTheBar) {
  // With a single item, Up and Down wrap from it to itself.
  EXPECT_EQ(Run("Все@", {kUp, kDown, kUp, kEnter}), 1);
}

TEST_F(PopupMenuTest, DrawsFrameItemsAndBarThenPutsTheScreenBack) {
  screen.FillArea({1, 1, 80, 25}, kit::Cell{0xB1, 0x0F});
  // Window, colour and cursor get values of their own so that a missing restore shows. The window
  // starts in row 2, yet y = 4 must put the frame in screen row 4, so the menu's position counts
  // from the corner of the screen.
  screen.SetWindow(1, 2, 80, 24);
  screen.SetTextAttribute(0x0F);
  screen.GotoXY(5, 5);
  const kit::CellGrid before = screen.Cells();
  const kit::ScreenState state = screen.SaveState();
  // "Два*" is dropped but counts for the width (4).
  terminal.PushKeys({kDown, kEsc});
  EXPECT_EQ(PopupMenu(console, "Один&Два*&Тр@"_cp, "", 15, 4, 0x30, 0x47, 1), 0);

  // The last screen shown is the menu with the bar moved to item 2.
  const auto rows = kit::RegionText(terminal.Shown(), {15, 4, 20, 7});
  // Width 4 and two edges give columns 15 to 20; two items and two edges give rows 4 to 7.
  EXPECT_EQ(rows, (std::vector<std::string>{"╔════╗", "║Один║", "║Тр  ║", "╚════╝"}));
  EXPECT_TRUE(kit::AreaHasAttribute(terminal.Shown(), {15, 4, 20, 4}, 0x30));
  EXPECT_TRUE(kit::AreaHasAttribute(terminal.Shown(), {16, 5, 19, 5}, 0x30));
  EXPECT_TRUE(kit::AreaHasAttribute(terminal.Shown(), {16, 6, 19, 6}, 0x47));
  // The cells just right of the frame and below it keep the background colour, so no shadow falls
  // there.
  EXPECT_EQ(kit::AttributeAt(terminal.Shown(), 21, 5), 0x0F);
  EXPECT_EQ(kit::AttributeAt(terminal.Shown(), 15, 8), 0x0F);

  EXPECT_EQ(screen.Cells(), before);
  EXPECT_EQ(screen.Window(), state.window);
  EXPECT_EQ(screen.TextAttribute(), 0x0F);
  EXPECT_EQ(screen.Cursor().column, state.cursor.column);
  EXPECT_EQ(screen.Cursor().row, state.cursor.row);
  EXPECT_EQ(screen.Frame(), kit::kDoubleFrame) << "the double-line set stays in force";
}

TEST_F(PopupMenuTest, TitleInTheTopEdge) {
  terminal.PushKeys({kEnter});
  EXPECT_EQ(PopupMenu(console, " Ближние планеты & Дальние планеты @"_cp, "Тип таблицы"_cp, 30, 8, 0x30, 0x47, 1), 1);
  const auto rows = kit::ScreenText(terminal.Shown());
  EXPECT_NE(rows[7].find("Тип таблицы"), std::string::npos);
  EXPECT_NE(rows[8].find("║ Ближние планеты ║"), std::string::npos);
  // The item is 17 characters long with its outer blanks, so the bar fills columns 31 to 47.
  EXPECT_TRUE(kit::AreaHasAttribute(terminal.Shown(), {31, 9, 47, 9}, 0x47));
}

class PickListWindowTest : public ::testing::Test {
 protected:
  kit::ScriptedTerminal terminal;
  kit::Console console{terminal};
  kit::Screen& screen = console.screen();
  kit::ItemTextFunction text = [](int item) { return "line " + std::to_string(item); };
};

TEST_F(PickListWindowTest, EnterPicksEscKeepsTheCurrentItem) {
  screen.SetWindow(1, 2, 80, 24);
  const kit::CellGrid before = screen.Cells();
  // Both the starting item and the result: Down from 3 and then Enter make it 4.
  int current = 3;
  terminal.PushKeys({kDown, kEnter});
  EXPECT_TRUE(PickListWindow(console, 2, 2, 78, 24, 1, 5, text, "TITLE", current));
  EXPECT_EQ(current, 4);
  EXPECT_EQ(screen.Cells(), before);
  // Unlike PopupMenu, the list does not bring back the window set above, so a caller with a window
  // of its own has to set it again.
  EXPECT_EQ(screen.Window(), (kit::TextWindow{1, 1, 80, 25})) << "the whole screen is the window afterwards";

  terminal.PushKeys({kDown, kEsc});
  EXPECT_FALSE(PickListWindow(console, 2, 2, 78, 24, 1, 5, text, "TITLE", current));
  // Down had moved the bar to 5, but that move is not written back.
  EXPECT_EQ(current, 4);
  const auto rows = kit::ScreenText(terminal.Shown());
  EXPECT_NE(rows[1].find("TITLE"), std::string::npos);
  EXPECT_NE(rows[2].find("line 1"), std::string::npos);
  EXPECT_EQ(kit::AttributeAt(terminal.Shown(), 2, 2), 0x7E);

  // From 1 to 0 is an empty range. No key is queued for this call, so it has to return false
  // without needing one.
  EXPECT_FALSE(PickListWindow(console, 2, 2, 78, 24, 1, 0, text, "TITLE", current));
}

}  // namespace
}  // namespace radix::kit
