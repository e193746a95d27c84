/*
 * Checks the objects window, where each object of the natal chart carries a mark that says how it
 * is counted. The first tests call the mark and text functions directly; the others open the
 * window with F2 from the main screen, press keys, leave with Esc, and then compare the chart's
 * marks with what the frames showed. Changes are written to the state and stay after Esc, so a
 * later run in the same test starts from them.
 */
#include "screens/objects_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "chart/catalogue.h"
#include "screens/screen_session.h"

namespace radix {
namespace {

using namespace kit::keys;

TEST(ObjectMarks, SpaceStepsZeroOneNineSeventeenAndBack) {
  EXPECT_EQ(NextObjectMark(0), 1);
  EXPECT_EQ(NextObjectMark(1), 9);
  EXPECT_EQ(NextObjectMark(9), 17);
  EXPECT_EQ(NextObjectMark(17), 0);
  // The four values form one closed cycle, so four steps from any of them lead back to it.
  for (const ObjectMark start : {ObjectMark{0}, ObjectMark{1}, ObjectMark{9}, ObjectMark{17}}) {
    ObjectMark mark = start;
    for (int i = 0; i < 4; ++i) mark = NextObjectMark(mark);
    EXPECT_EQ(mark, start);
  }
}

TEST(ObjectItems, NamePaddedToThirteenThenTheLabel) {
  ObjectNames names;
  // CP866 has one byte per letter, so the padding counts columns: "Солнце" gets 6 + 7 = 13, and
  // "Точка Счастья" fills all 13 by itself.
  EXPECT_EQ(Cp866ToUtf8(ObjectItemText(kSun, 1, names)), "Солнце       -учит.");
  EXPECT_EQ(Cp866ToUtf8(ObjectItemText(kPartOfFortune, 9, names)), "Точка Счастья-не асп. ");
  EXPECT_EQ(Cp866ToUtf8(ObjectItemText(kPlanetNode, 0, names)), "Узлы ПЛАНЕТ      -нет ");
  Settings settings;
  // Choosing a planet changes both arguments: the setting, and the object's name in names. The new
  // name is 15 characters with its own blanks, so the label follows it directly.
  ChooseNodePlanet(settings, names, kMercury);
  EXPECT_EQ(settings.chart.node_planet, kMercury);
  EXPECT_EQ(Cp866ToUtf8(ObjectFullName(kPlanetNode, names)), "Восх У  МЕРК.  ");
  EXPECT_EQ(Cp866ToUtf8(ObjectItemText(kPlanetNode, 17, names)), "Восх У  МЕРК.  -соед.");
}

class ObjectsWindowTest : public testing::ScreenSession {
 protected:
  ObjectMarks& Marks() { return state.charts[kNatalSlot].marks; }
  // The keys that bring the bar from item 1 to the object (two columns).
  static std::vector<kit::KeyCode> BarTo(ObjectId id) {
    // Objects run left to right, two to a row, counted from 0: index 5 is two Downs and one Right,
    // and the Moon, index 1, is a single Right. This holds only from item 1, where the bar stands
    // when the window opens.
    const int object = Index(id);
    std::vector<kit::KeyCode> keys(static_cast<std::size_t>(object / 2), kDown);
    if (object % 2 == 1) keys.push_back(kRight);
    return keys;
  }
  // Callers give only the keys pressed inside the window. A menu opened there must be closed by
  // those keys, or the final Esc goes to the menu.
  void RunWindow(std::vector<kit::KeyCode> keys) {
    keys.insert(keys.begin(), kF2);
    keys.push_back(kEsc);
    Run(keys);
  }
};

TEST_F(ObjectsWindowTest, TwoColumnsOfTheNatalObjectsAndTheScreenComesBack) {
  RunWindow({});
  // Frame 0 is the main screen before F2; frame 1 is the first with the window.
  const kit::CellGrid& open = terminal.frames.at(1);
  const std::vector<std::string> rows = kit::ScreenText(open);
    EXPECT_NE(rows[2].find("│Солнце       -учит.      Луна         -учит."), std::string::npos) << rows[2];
  EXPECT_NE(rows[7].find("Асцeндент    -учит.      Десцендент   -не асп."), std::string::npos) << rows[7];
  EXPECT_NE(rows[17].find("Узлы ПЛАНЕТ      -нет "), std::string::npos) << rows[17];
  // The frame spans columns 5..57, rows 2..20; marked items in 31h, the bar on the Sun.
  EXPECT_EQ(kit::AttributeAt(open, 5, 20), 0x7E);
  EXPECT_EQ(kit::AttributeAt(open, 57, 3), 0x7E);
  EXPECT_EQ(kit::AttributeAt(open, 6, 3), 0x2F) << "the Sun under the bar, marked";
  // The right column starts 25 columns after the left one, at 6 + 25 = 31: 13 for the name, 6 for
  // "-учит." and 6 blanks.
  EXPECT_EQ(kit::AttributeAt(open, 31, 3), 0x31) << "the Moon, marked";
  EXPECT_EQ(kit::AttributeAt(open, 6, 15), 0x70) << "the White Moon, off";
  // The clock may tick while the window is open, so it is left out of the comparison.
  EXPECT_TRUE(SameButTheClock(Opening(), Closing()));
  EXPECT_EQ(Marks(), StandardObjectSet(1));
}

TEST_F(ObjectsWindowTest, SpaceStepsTheMarkUnderTheBarAndChironComesOn) {
  std::vector<kit::KeyCode> keys = BarTo(kChiron);
  keys.push_back(kSpace);
  RunWindow(keys);
  // One step gives the counted mark, so Chiron started from 0, off in standard set 1.
  EXPECT_EQ(Marks()[kChiron], kMarkCounted);
  ObjectMarks expected = StandardObjectSet(1);
  expected[kChiron] = kMarkCounted;
  EXPECT_EQ(Marks(), expected) << "only Chiron changed";
  EXPECT_TRUE(Showed("Хирон        -учит."));

  keys = BarTo(kMoon);
  // The Moon starts at 1, so three Spaces go 1, 9, 17, 0; the labels of 9 and 17 are found in the
  // frames between.
  keys.insert(keys.end(), {kSpace, kSpace, kSpace});
  RunWindow(keys);
  EXPECT_EQ(Marks()[kMoon], 0);
  EXPECT_TRUE(Showed("Луна         -не асп."));
  EXPECT_TRUE(Showed("Луна         -соед."));
  RunWindow({kRight, kSpace});
  EXPECT_EQ(Marks()[kMoon], 1) << "four steps bring a mark back";
}

TEST_F(ObjectsWindowTest, TheNodeObjectWaitsForItsPlanet) {
  std::vector<kit::KeyCode> keys = BarTo(kPlanetNode);
  keys.push_back(kSpace);
  RunWindow(keys);
  // While node_planet is empty, Space leaves the mark at 0 instead of stepping it to 1.
  EXPECT_EQ(Marks()[kPlanetNode], 0) << "no planet chosen yet";
  EXPECT_FALSE(state.settings.chart.node_planet.has_value());

  // F2, then Mars (the third planet).
  keys = BarTo(kPlanetNode);
  // The menu opens on Mercury, so two Downs reach Mars. Enter returns to the window with the bar
  // still on the node object, where Space now works.
  keys.insert(keys.end(), {kF2, kDown, kDown, kEnter, kSpace});
  RunWindow(keys);
  EXPECT_EQ(state.settings.chart.node_planet, kMars);
  EXPECT_EQ(Cp866ToUtf8(ObjectFullName(kPlanetNode, state.object_names)), "Восх У  МАРС   ");
  EXPECT_EQ(Marks()[kPlanetNode], kMarkCounted);
  EXPECT_TRUE(Showed("Восх У  МАРС   -учит."));
  const kit::CellGrid* menu = FrameShowing("║Меркурия║");
  ASSERT_NE(menu, nullptr);
  // Cells are counted from 0, row by row: row 11, column 20 is 10 * 80 + 19 = 819. BAh is the
  // double vertical line in CP866.
  EXPECT_EQ(menu->at((11 - 1) * 80 + 20 - 1).character, 0xBA) << "the menu's frame at column 20";
  EXPECT_NE(kit::RowText(*menu, 10).find("╔═ УЗЛЫ ═╗"), std::string::npos);
  EXPECT_EQ(kit::AttributeAt(*menu, 21, 11), 0x4F) << "the bar starts on Mercury";
  EXPECT_EQ(kit::AttributeAt(*menu, 21, 12), 0x1E);

  // Esc in the planet menu changes nothing.
  RunWindow({kF2, kEsc});
  EXPECT_EQ(state.settings.chart.node_planet, kMars);
}

TEST_F(ObjectsWindowTest, InsLoadsAStandardSet) {
  struct Case {
    std::vector<kit::KeyCode> menu_keys;
    ObjectMarks expected;
  };
  // The menu starts on set 1 and wraps: Up goes to set 5, three Downs to set 4. Esc keeps the
  // marks of the start state, which are set 1.
  const std::vector<Case> cases = {
      {{kUp, kEnter}, StandardObjectSet(5)},
      {{kDown, kEnter}, StandardObjectSet(2)},
      {{kDown, kDown, kDown, kEnter}, StandardObjectSet(4)},
      {{kEsc}, StandardObjectSet(1)},
  };
  for (const Case& c : cases) {
    // Each case starts again from set 1; otherwise the Esc case would find the set loaded before
    // it.
    SetStartState(state, 0);
    std::vector<kit::KeyCode> keys = {kIns};
    keys.insert(keys.end(), c.menu_keys.begin(), c.menu_keys.end());
    RunWindow(keys);
    EXPECT_EQ(Marks(), c.expected) << c.menu_keys.size();
    EXPECT_TRUE(Showed("║Стандартный набор - 5║"));
    EXPECT_TRUE(SameButTheClock(Opening(), Closing()));
  }
  EXPECT_TRUE(Showed("Солнце       -учит."));
  SetStartState(state, 0);
  RunWindow({kIns, kUp, kEnter});
  EXPECT_TRUE(Showed("Солнце       -нет ") && Showed("Зенит        -нет ")) << "set 5 switches everything off";
}

}  // namespace
}  // namespace radix
