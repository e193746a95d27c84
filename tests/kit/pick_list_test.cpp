/*
 * Drives PickList with scripted keys and checks both the outcome of Run and the cells the terminal
 * was shown. Keys are queued before Run, which takes them in turn until one ends it, so each
 * script closes with Enter, Esc or a command key. A list can be run again and then goes on from
 * its bar and scroll position; closing or destroying it puts back the screen it covered.
 */
#include "kit/pick_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/keys.h"
#include "kit/scripted_terminal.h"

namespace radix::kit {
namespace {

std::string ItemName(int item) { return "Item" + std::to_string(item); }

class PickListTest : public ::testing::Test {
 protected:
  // Fills the screen with a pattern unlike the list's own cells, so that a cell it fails to cover
  // or to put back shows up.
  PickListTest() { console_.screen().FillArea({1, 1, 80, 25}, Cell{0xB1, 0x0F}); }

  // The glyphs the user saw, between two columns of a row.
  std::string Seen(int row, int left, int right) const {
    return RegionText(terminal_.Shown(), {left, row, right, row}).front();
  }
  // Takes the column first, unlike Seen, which takes the row first.
  std::uint8_t SeenAttribute(int column, int row) const { return AttributeAt(terminal_.Shown(), column, row); }

  // Must be declared before console_, which is constructed from it.
  ScriptedTerminal terminal_;
  Console console_{terminal_};
  // Outer edge (5,2)-(30,8): the inside is columns 6..29 (24 wide), rows 3..7.
  const TextWindow area_{5, 2, 30, 8};
};

// The 24 inner cells give two columns of 12. Seven items fill three rows and the first half of a
// fourth, which leaves row 7 blank.
TEST_F(PickListTest, ColumnsRunAcrossThenDownInTheirShareOfTheWidth) {
  PickList list(console_, area_, 7, ItemName);
  list.SetColumns(2);
  list.SetTitle("Выбор"_cp);
  terminal_.PushKey(keys::kEsc);
  const PickOutcome outcome = list.Run();
  EXPECT_EQ(outcome.end, PickEnd::kCancelled);
  EXPECT_EQ(outcome.item, 1);
  // The title's 5 characters leave 19 of the 24 cells: 9 go before it and 10 after.
  EXPECT_EQ(Seen(2, 5, 30), "╒═════════Выбор══════════╕");
  EXPECT_EQ(Seen(3, 6, 29), "Item1       Item2       ");
  EXPECT_EQ(Seen(4, 6, 29), "Item3       Item4       ");
  EXPECT_EQ(Seen(5, 6, 29), "Item5       Item6       ");
  EXPECT_EQ(Seen(6, 6, 29), "Item7                   ");
  EXPECT_EQ(Seen(7, 6, 29), std::string(24, ' '));
  EXPECT_EQ(Seen(8, 5, 30), "╘════════════════════════╛");
  // The bar covers the first column's 12 cells; the rest is the window colour.
  for (int column = 6; column <= 17; ++column) EXPECT_EQ(SeenAttribute(column, 3), 0x47) << column;
  EXPECT_EQ(SeenAttribute(18, 3), 0x70);
  EXPECT_EQ(SeenAttribute(20, 7), 0x70);
  EXPECT_EQ(SeenAttribute(5, 2), 0x7E);
  EXPECT_EQ(SeenAttribute(15, 2), 0x7E);
  EXPECT_FALSE(terminal_.ShownCursor().visible);
}

// The keys leave out the closing Enter, which the test adds. The name becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores.
struct MoveCase {
  const char* name;
  int items;
  int columns;
  std::vector<KeyCode> keys;
  int expected;
};

class PickListMoves : public PickListTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PickListMoves, BarEndsOnTheExpectedItem) {
  const MoveCase& c = GetParam();
  PickList list(console_, area_, c.items, ItemName);
  list.SetColumns(c.columns);
  terminal_.PushKeys(c.keys);
  terminal_.PushKey(keys::kEnter);
  const PickOutcome outcome = list.Run();
  EXPECT_EQ(outcome.end, PickEnd::kSelected);
  EXPECT_EQ(outcome.item, c.expected);
  EXPECT_EQ(list.Current(), c.expected);
  EXPECT_EQ(terminal_.KeysLeft(), 0u);
}

using namespace keys;
// The window shows 5 rows. Down adds the number of columns: with two, 1 goes to 3, 5 and 7, while
// from 2 the bar stops at 6 because there is no 8. A page is 5 rows times the columns, so PgDn
// leads from 1 to 6 in one column and to 11 in two. Moves past an end stop there: nine pages from
// 1 would reach 46 and stop at 30.
INSTANTIATE_TEST_SUITE_P(
    Moves, PickListMoves,
    ::testing::Values(MoveCase{"start", 7, 2, {}, 1}, MoveCase{"right", 7, 2, {kRight}, 2},
                      MoveCase{"right_goes_on_to_next_row", 7, 2, {kRight, kRight}, 3},
                      MoveCase{"down_is_one_row", 7, 2, {kDown}, 3},
                      MoveCase{"down_to_last_row", 7, 2, {kDown, kDown, kDown}, 7},
                      MoveCase{"down_stops_at_last_row", 7, 2, {kDown, kDown, kDown, kDown}, 7},
                      MoveCase{"down_from_second_column_of_short_row", 7, 2, {kRight, kDown, kDown, kDown}, 6},
                      MoveCase{"up_at_top_stays", 7, 2, {kUp}, 1}, MoveCase{"left_at_first_stays", 7, 2, {kLeft}, 1},
                      MoveCase{"end", 7, 2, {kEnd}, 7}, MoveCase{"end_then_home", 7, 2, {kEnd, kHome}, 1},
                      MoveCase{"right_stops_at_last", 3, 2, {kRight, kRight, kRight, kRight}, 3},
                      MoveCase{"one_column_ignores_right", 7, 1, {kRight}, 1},
                      MoveCase{"one_column_down", 7, 1, {kDown, kDown}, 3},
                      MoveCase{"page_down", 30, 1, {kPgDn}, 6}, MoveCase{"two_pages_down", 30, 1, {kPgDn, kPgDn}, 11},
                      MoveCase{"page_up_from_end", 30, 1, {kEnd, kPgUp}, 25},
                      MoveCase{"page_down_stops_at_end", 30, 1, std::vector<KeyCode>(9, kPgDn), 30},
                      MoveCase{"page_up_stops_at_start", 30, 1, {kDown, kPgUp}, 1},
                      MoveCase{"page_in_two_columns", 30, 2, {kPgDn}, 11},
                      MoveCase{"other_keys_ignored", 7, 2, {kF5, kSpace, MakeKey(0x1E, 'a'), kDown}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickListTest, ScrollsToKeepTheBarInView) {
  PickList list(console_, area_, 30, ItemName);
  terminal_.PushKeys({kEnd, kEsc});
  list.Run();
  EXPECT_EQ(Seen(3, 6, 11), "Item26");
  EXPECT_EQ(Seen(7, 6, 11), "Item30");
  EXPECT_EQ(SeenAttribute(6, 7), 0x47);
  EXPECT_EQ(SeenAttribute(6, 6), 0x70);
  // Item 2 rather than 1 tells a scroll by the least amount from a jump to the top: the view of 26
  // to 30 becomes 2 to 6.
  list.SetCurrent(2);
  terminal_.PushKey(kEsc);
  list.Run();
  EXPECT_EQ(Seen(3, 6, 10), "Item2");  // scrolled back up just far enough
  EXPECT_EQ(Seen(7, 6, 10), "Item6");
  EXPECT_EQ(SeenAttribute(6, 3), 0x47);
}

TEST_F(PickListTest, MarkedItemsTakeTheAlternateColours) {
  const std::set<int> marked{2, 3};
  PickList list(console_, area_, 4, ItemName);
  list.SetColours({0x70, 0x7E, 0x7E, 0x47, 0x31, 0x2F});
  list.SetMarked([&](int item) { return marked.count(item) > 0; });
  // Without SetColumns there is one column, so item n is in row n + 2 and the bar ends on item 3,
  // in row 5.
  terminal_.PushKeys({kDown, kDown, kEsc});
  list.Run();
  EXPECT_EQ(SeenAttribute(6, 3), 0x70);   // plain
  EXPECT_EQ(SeenAttribute(6, 4), 0x31);   // marked
  EXPECT_EQ(SeenAttribute(29, 4), 0x31);  // across the whole column
  EXPECT_EQ(SeenAttribute(6, 5), 0x2F);   // marked under the bar
  EXPECT_EQ(SeenAttribute(6, 6), 0x70);
  list.SetCurrent(4);
  terminal_.PushKey(kEsc);
  list.Run();
  EXPECT_EQ(SeenAttribute(6, 5), 0x31);
  EXPECT_EQ(SeenAttribute(6, 6), 0x47);  // plain under the bar
}

TEST_F(PickListTest, AddedKeysEndWithTheirCommandAndTheListRedrawsInPlace) {
  std::vector<std::string> texts{Cp866FromUtf8("a-нет "), Cp866FromUtf8("b-нет "), Cp866FromUtf8("c-нет ")};
  std::set<int> marked;
  const CellGrid before = console_.screen().Cells();
  // Items count from 1 and the vector from 0. The texts are fetched through a reference, so the
  // change made below shows at the next drawing.
  PickList list(console_, area_, 3, [&](int item) { return texts[static_cast<std::size_t>(item - 1)]; });
  list.SetMarked([&](int item) { return marked.count(item) > 0; });
  list.AddCommandKey(kSpace, 1);
  list.AddCommandKey(kF2, 2);
  list.AddCommandKey(kEnter, 3);  // an added key wins over the list's own
  terminal_.PushKeys({kDown, kSpace});
  PickOutcome outcome = list.Run();
  EXPECT_EQ(outcome.end, PickEnd::kCommand);
  EXPECT_EQ(outcome.command, 1);
  EXPECT_EQ(outcome.key, kSpace);
  EXPECT_EQ(outcome.item, 2);
  EXPECT_TRUE(list.IsOpen());
  EXPECT_NE(console_.screen().Cells(), before);  // the window is still up

  texts[1] = std::string("b-учит."_cp);
  marked.insert(2);
  list.Redraw();
  EXPECT_EQ(RegionText(console_.screen().Cells(), {6, 4, 12, 4}).front(), "b-учит.");
  EXPECT_EQ(console_.screen().At(6, 4).attribute, 0x2F);

  terminal_.PushKeys({kUp, kF2});
  outcome = list.Run();
  EXPECT_EQ(outcome.command, 2);
  EXPECT_EQ(outcome.item, 1);
  EXPECT_EQ(Seen(4, 6, 12), "b-учит.");
  EXPECT_EQ(SeenAttribute(6, 4), 0x31);

  terminal_.PushKey(kEnter);
  outcome = list.Run();
  EXPECT_EQ(outcome.end, PickEnd::kCommand);
  EXPECT_EQ(outcome.command, 3);

  list.Close();
  EXPECT_FALSE(list.IsOpen());
  EXPECT_EQ(console_.screen().Cells(), before);
  EXPECT_EQ(console_.screen().Window(), (TextWindow{1, 1, 80, 25}));
}

// A number below 1 becomes 1 and one above the count becomes the count. The same holds when the
// list shrinks under the bar: item 8 of 10 becomes 4 when only 4 are left.
TEST_F(PickListTest, CurrentItemIsClampedToTheList) {
  struct Case {
    int items, initial, expected;
  };
  for (const Case c : {Case{5, 0, 1}, Case{5, -3, 1}, Case{5, 9, 5}, Case{5, 3, 3}, Case{1, 1, 1}}) {
    PickList list(console_, area_, c.items, ItemName);
    list.SetCurrent(c.initial);
    EXPECT_EQ(list.Current(), c.expected) << c.initial;
    terminal_.PushKey(kEnter);
    EXPECT_EQ(list.Run().item, c.expected) << c.initial;
  }
  PickList list(console_, area_, 10, ItemName);
  list.SetCurrent(8);
  list.SetItemCount(4);
  EXPECT_EQ(list.Current(), 4);
}

// With no items Enter has nothing to select and Down nowhere to go: both are used up without
// ending the run. A command key still works and reports item 0.
TEST_F(PickListTest, EmptyListCancelsOrRunsCommandsOnly) {
  PickList list(console_, area_, 0, ItemName);
  list.AddCommandKey(kIns, 5);
  terminal_.PushKeys({kEnter, kDown, kIns});
  PickOutcome outcome = list.Run();
  EXPECT_EQ(outcome.end, PickEnd::kCommand);
  EXPECT_EQ(outcome.item, 0);
  terminal_.PushKeys({kEnter, kEsc});
  outcome = list.Run();
  EXPECT_EQ(outcome.end, PickEnd::kCancelled);
  EXPECT_EQ(terminal_.KeysLeft(), 0u);
}

TEST_F(PickListTest, CloseRestoresTheScreenAndItsState) {
  Screen& screen = console_.screen();
  // This window leaves out rows 1 and 25, so a list that simply went back to the full screen would
  // fail below.
  screen.SetWindow(1, 2, 80, 24);
  screen.SetTextAttribute(0x0F);
  screen.SetCursor(7, 9);
  const CellGrid before = screen.Cells();
  {
    // No Close is called: leaving the scope destroys the list, and that has to restore the screen.
    PickList list(console_, area_, 3, ItemName);
    terminal_.PushKey(kEnter);
    EXPECT_EQ(list.Run().end, PickEnd::kSelected);
  }
  EXPECT_EQ(screen.Cells(), before);
  EXPECT_EQ(screen.Window(), (TextWindow{1, 2, 80, 24}));
  EXPECT_EQ(screen.TextAttribute(), 0x0F);
  EXPECT_EQ(screen.Cursor().column, 7);
  EXPECT_EQ(screen.Cursor().row, 9);
  EXPECT_TRUE(screen.Cursor().visible);
}

}  // namespace
}  // namespace radix::kit
