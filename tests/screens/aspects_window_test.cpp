/*
 * Drives the aspect window with scripted keys and checks both the frames it draws and the aspect
 * set it leaves in the settings. Each run wraps a test's keys between the one that opens the
 * window and the one that closes it, so the stored set is read only after closing. The settings
 * live in the fixture's state and carry over from one run to the next within a test, which some of
 * the checks rely on.
 */
#include "screens/aspects_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aspects/aspect_catalogue.h"
#include "screens/screen_session.h"

namespace radix {
namespace {

using namespace kit::keys;

class AspectsWindowTest : public testing::ScreenSession {
 protected:
  AspectSet& Current() { return state.settings.current_aspects; }
  void RunWindow(std::vector<kit::KeyCode> keys) {
    keys.insert(keys.begin(), kAltF2);
    keys.push_back(kEsc);
    Run(keys);
  }
  // The bar from aspect 1 to aspect n: four columns, across then down.
  static std::vector<kit::KeyCode> BarTo(AspectNumber n) {
    // Aspect 14 takes 13 / 4 = 3 steps down and 13 % 4 = 1 step right. The path is right only from
    // aspect 1, where the bar stands when the window opens.
    std::vector<kit::KeyCode> keys(static_cast<std::size_t>((n - 1) / 4), kDown);
    keys.insert(keys.end(), static_cast<std::size_t>((n - 1) % 4), kRight);
    return keys;
  }
};

TEST_F(AspectsWindowTest, FourColumnsTheSelectionMarkedAndTheScreenBack) {
  RunWindow({});
  const kit::CellGrid& open = terminal.frames.at(1);
  EXPECT_NE(kit::RowText(open, 9).find("АСПЕКТЫ (Ins-Набор Space-Инверсия)"), std::string::npos);
  EXPECT_EQ(kit::RowText(open, 10).find("│0-Град.    60-Град.   90-Град.   120-Град.    │"), 17u);
  EXPECT_EQ(kit::RowText(open, 14).find("│20-Град.   100-Град.  Антис.     КнтрАнтис    │"), 17u);
  EXPECT_EQ(kit::AttributeAt(open, 18, 15), 0x7E) << "frame to row 15";
  EXPECT_EQ(kit::AttributeAt(open, 65, 10), 0x7E) << "frame to column 65";
  // Cells start at column 19 and row 10 and are 11 columns apart, so aspect 6, second in the
  // second line, is at column 30, row 11.
  EXPECT_EQ(kit::AttributeAt(open, 19, 10), 0x2F) << "aspect 1: selected, under the bar";
  EXPECT_EQ(kit::AttributeAt(open, 30, 10), 0x31) << "aspect 2: selected";
  EXPECT_EQ(kit::AttributeAt(open, 30, 11), 0x70) << "aspect 6: not selected";
  EXPECT_TRUE(SameButTheClock(Opening(), Closing()));
  EXPECT_EQ(Current(), (AspectSet{1, 2, 3, 4, 5}));
}

TEST_F(AspectsWindowTest, SpaceSwitchesTheAspectUnderTheBar) {
  RunWindow({kRight, kSpace});
  EXPECT_EQ(Current(), (AspectSet{1, 3, 4, 5}));
  // The same keys undo the first run, because the bar is back on aspect 1 at each opening.
  RunWindow({kRight, kSpace});
  EXPECT_EQ(Current(), (AspectSet{1, 2, 3, 4, 5}));
  std::vector<kit::KeyCode> keys = BarTo(14);
  keys.push_back(kSpace);
  RunWindow(keys);
  EXPECT_EQ(Current(), (AspectSet{1, 2, 3, 4, 5, 14}));
}

TEST_F(AspectsWindowTest, TheAntisciaAreTakenOutWhenTheWindowCloses) {
  std::vector<kit::KeyCode> keys = BarTo(19);
  keys.insert(keys.end(), {kSpace, kRight, kSpace});
  RunWindow(keys);
  EXPECT_EQ(Current(), (AspectSet{1, 2, 3, 4, 5}));
  // While the window was open, both were on.
  const kit::CellGrid& last_in_window = terminal.frames.at(terminal.frames.size() - 3);
  EXPECT_EQ(kit::AttributeAt(last_in_window, 41, 14), 0x31) << "19 marked";
  EXPECT_EQ(kit::AttributeAt(last_in_window, 52, 14), 0x2F) << "20 marked, under the bar";
}

TEST_F(AspectsWindowTest, InsLoadsAPredefinedSetAndRemembersIt) {
  // Up from set 1 reaches set 12, "Все".
  RunWindow({kIns, kUp, kEnter});
  AspectSet all;
  for (int n = 1; n <= 18; ++n) all.Add(n);
  EXPECT_EQ(Current(), all);
  const kit::CellGrid* menu = FrameShowing("║Maж+Септиль Нонаген║");
  ASSERT_NE(menu, nullptr);
  // Cells are stored row by row, 80 to a row, from index 0: row 11, column 57 is 10 * 80 + 56 =
  // 856.
  EXPECT_EQ(menu->at((11 - 1) * 80 + 57 - 1).attribute, 0x47) << "the bar starts on set 1 at row 11";

  // Within one opening the menu opens on the set chosen last (Enter takes
  // it again), after Esc on set 1; every opening starts on set 1.
  struct Case {
    std::vector<kit::KeyCode> keys;
    AspectSet expected;
  };
  const std::vector<Case> cases = {
      {{kIns, kDown, kDown, kEnter, kIns, kEnter}, PredefinedAspectSet(3)},
      {{kIns, kDown, kDown, kEnter, kIns, kDown, kEnter}, PredefinedAspectSet(4)},
      {{kIns, kDown, kDown, kEnter, kIns, kEsc}, PredefinedAspectSet(3)},
      {{kIns, kDown, kDown, kEnter, kIns, kEsc, kIns, kEnter}, PredefinedAspectSet(1)},
      {{kIns, kEsc}, AspectSet{1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    // Set afresh for each case, so that none sees what the one before loaded and the Esc case has
    // a known set to keep.
    Current() = AspectSet{1, 2, 3, 4, 5, 6};
    RunWindow(c.keys);
    EXPECT_EQ(Current(), c.expected) << c.keys.size();
  }
  RunWindow({kIns, kDown, kDown, kEnter});
  RunWindow({kIns, kEnter});
  EXPECT_EQ(Current(), PredefinedAspectSet(1)) << "a new opening starts on set 1";
}

}  // namespace
}  // namespace radix
