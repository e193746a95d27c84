/*
 * Checks the modal loop with a small view that records its keys. RunModal draws the view, shows
 * the screen at each key read, hands keys to HandleKey until an outcome closes the view, and
 * returns that outcome's value. Esc is settled first through EscapeValue, which decides whether
 * the view sees the key at all. The fixture gives the screen a recognisable background and state,
 * so the tests can tell what was restored on closing and what was left because an option said so.
 */
#include "kit/view.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/keys.h"
#include "kit/scripted_terminal.h"

namespace radix::kit {
namespace {

// A box at columns 10..19, rows 5..7 that counts the keys it gets, closes
// with the key's character on 'q' or 'w', and may keep Esc for itself.
class CountingBox final : public View {
 public:
  // When set, EscapeValue returns nothing and Esc arrives in HandleKey like other keys.
  bool keeps_escape = false;
  std::vector<KeyCode> keys;

  TextWindow Area() const override { return {10, 5, 19, 7}; }
  void Draw(Console& console) override {
    // Changes the window and attribute on purpose, so that restoring the caller's state has
    // something to undo.
    console.screen().SetWindow(12, 6, 17, 6);
    console.screen().SetTextAttribute(0x4E);
    console.screen().FillArea(Area(), Cell{'#', 0x4E});
  }
  ViewOutcome HandleKey(Console& console, KeyCode key) override {
    keys.push_back(key);
    // The key is recorded first, so key number n leaves its star at column 10 + n of the top row:
    // the first at 11, the second at 12.
    console.screen().Put(10 + static_cast<int>(keys.size()), 5, Cell{'*', 0x4E});
    if (CharOf(key) == 'q' || CharOf(key) == 'w') return ViewOutcome::Close(CharOf(key));
    // Reached only while keeps_escape is set. The value -1 differs from the 7 of EscapeValue, so
    // the result tells which path closed the view.
    if (IsEscape(key)) return ViewOutcome::Close(-1);
    return ViewOutcome::Continue();
  }
  std::optional<int> EscapeValue() const override {
    if (keeps_escape) return std::nullopt;
    return 7;
  }
};

class RunModalTest : public ::testing::Test {
 protected:
  // Must be declared before the console, which is built on it: members are initialised in this
  // order and destroyed in reverse.
  ScriptedTerminal terminal;
  Console console{terminal};

  void SetUp() override {
    // Dots, an off-corner window and a moved cursor differ from a new screen's defaults, so a
    // reset to defaults cannot pass for a restore.
    console.screen().FillArea({1, 1, 80, 25}, Cell{'.', 0x17});
    console.screen().SetWindow(2, 2, 40, 20);
    console.screen().SetTextAttribute(0x1F);
    console.screen().GotoXY(3, 4);
  }
};

TEST_F(RunModalTest, KeysGoToTheViewUntilItClosesAndTheScreenComesBack) {
  const CellGrid before = console.screen().Cells();
  const ScreenState state_before = console.screen().SaveState();
  CountingBox box;
  terminal.PushKeys({'a', 'b', 'w'});
  EXPECT_EQ(RunModal(console, box), 'w');
  EXPECT_EQ(box.keys.size(), 3u);
  EXPECT_EQ(console.screen().Cells(), before);
  // With the default options, closing also shows the restored screen; no further Flush or key read
  // is needed.
  EXPECT_EQ(terminal.Shown(), before);
  const ScreenState state_after = console.screen().SaveState();
  EXPECT_EQ(state_after.window.left, state_before.window.left);
  EXPECT_EQ(state_after.window.bottom, state_before.window.bottom);
  EXPECT_EQ(state_after.text_attribute, state_before.text_attribute);
  EXPECT_EQ(state_after.cursor.column, state_before.cursor.column);
  EXPECT_EQ(state_after.cursor.row, state_before.cursor.row);
}

TEST_F(RunModalTest, EscClosesWithTheViewsValueOrReachesAViewThatKeepsIt) {
  CountingBox box;
  terminal.PushKeys({'a', keys::kEsc});
  EXPECT_EQ(RunModal(console, box), 7);
  EXPECT_EQ(box.keys.size(), 1u) << "Esc itself is not handed to the view";

  CountingBox keeper;
  keeper.keeps_escape = true;
  terminal.PushKeys({keys::kEsc});
  EXPECT_EQ(RunModal(console, keeper), -1);
  EXPECT_EQ(keeper.keys, std::vector<KeyCode>{keys::kEsc});
}

TEST_F(RunModalTest, AViewThatLeavesItsResultKeepsTheArea) {
  CountingBox box;
  terminal.PushKeys({'q'});
  RunModal(console, box, ModalOptions{.restore_area = false});
  // Index 5 * 80 + 12 is column 13 of row 6, inside the box and below the row that receives the
  // stars.
  EXPECT_EQ(console.screen().Cells()[static_cast<std::size_t>(5 * 80 + 12)].character, '#');
}

TEST_F(RunModalTest, KeysComeThroughTheConsolesKeySource) {
  std::vector<KeyCode> script{'x', 'q'};
  std::size_t next = 0;
  // at() throws when the script runs out, so a view that failed to close would end the test
  // instead of looping.
  console.SetKeySource([&] { return script.at(next++); });
  CountingBox box;
  EXPECT_EQ(RunModal(console, box), 'q');
  EXPECT_EQ(terminal.ReadCount(), 0);
}

// A view may keep the state it set (an entry form leaves the cursor in its
// last field) and leave the showing to its caller's next key read.
TEST_F(RunModalTest, AViewMayKeepItsStateAndLeaveTheShowingToItsCaller) {
  const CellGrid shown_before = terminal.Shown();
  CountingBox box;
  terminal.PushKeys({'a', 'q'});
  // With restore_state off, the window and attribute set in Draw stay in force; with show_on_close
  // off, the terminal keeps the picture from the last key read.
  RunModal(console, box, ModalOptions{.restore_area = false, .restore_state = false, .show_on_close = false});
  EXPECT_EQ(console.screen().Window(), (TextWindow{12, 6, 17, 6}));
  EXPECT_EQ(console.screen().TextAttribute(), 0x4E);
  EXPECT_NE(terminal.Shown(), shown_before) << "shown at the key reads";
  // Index 4 * 80 + 11 is column 12 of row 5, where the star for q goes. The last showing came
  // before q was handled, so the terminal still has the box's own character there while the
  // screen's cells already hold the star.
  EXPECT_EQ(terminal.Shown()[static_cast<std::size_t>(4 * 80 + 11)].character, '#') << "the second '*' not yet shown";
  EXPECT_EQ(console.screen().Cells()[static_cast<std::size_t>(4 * 80 + 11)].character, '*');
}

}  // namespace
}  // namespace radix::kit
