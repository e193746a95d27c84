/*
 * Tests the key help from the name of one key up to the window that F1 opens. Key names and help
 * lines are checked first as plain data, then the breaking of long texts, and last the modal
 * windows. For these the fixture hooks the console's key source and stores the screen just before
 * a key is read, so seen[n] is what the user had in view when pressing key n, counted from 0.
 */
#include "kit/key_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/help_view.h"
#include "kit/scripted_terminal.h"
#include "kit/view.h"

namespace radix::kit {
namespace {

TEST(KeyName, NamesTheKeysAsTheHelpShowsThem) {
  struct Case {
    KeyCode key;
    std::string_view utf8;
  };
  const Case cases[] = {
      {keys::kF1, "F1"},
      {keys::kF12, "F12"},
      {keys::kAltF3, "Alt-F3"},
      {keys::kCtrlF7, "Ctrl-F7"},
      {keys::kShiftF1, "Shift-F1"},
      {keys::kAltF12, "Alt-F12"},
      {keys::kEnter, "Enter"},
      {keys::kCtrlEnter, "Ctrl-Enter"},
      {keys::kSpace, "Пробел"},
      {keys::kUp, "Вверх"},
      {MakeKey(0x48, 0xE0), "Вверх"},  // the grey arrow is the same key
      {keys::kPgDn, "PgDn"},
      {keys::kAltX, "Alt-X"},
      {0x1950, "P"},                   // a printable key is its character
      {0x0100, "0100h"},               // a code without a name
  };
  // KeyName returns CP866, so the name is converted before it is compared with the UTF-8 literal.
  for (const Case& c : cases) EXPECT_EQ(Cp866ToUtf8(KeyName(c.key)), c.utf8) << std::hex << c.key;
}

TEST(KeyHelp, KeysOfTheSameMeaningShareALine) {
  KeyHelp help;
  AddKeyLine(help, 0x1950, "one");
  AddKeyLine(help, 0x1970, "one");
  AddKeyLine(help, keys::kUp, "two");
  // Means the same as the first line, but "two" lies between, so it opens a third line instead of
  // joining.
  AddKeyLine(help, keys::kDown, "one");
  ASSERT_EQ(help.lines.size(), 3u);
  EXPECT_EQ(help.lines[0].keys, "P, p");
  EXPECT_EQ(help.lines[2].text, "one") << "only the line just before is joined";
}

TEST(HelpLayout, ALongTextBreaksAtBlanksWithTheKeysOnItsFirstLineOnly) {
  std::string text;
  // 30 words with single blanks make 199 characters. At 70 to a line that takes at least 3 lines,
  // and the Esc line brings the layout to the 4 asked for below.
  for (int i = 0; i < 30; ++i) text += (i ? " word" : "word") + std::to_string(i);
  const KeyHelp help{"T", {{"F1", text}, {"Esc", "short"}}};
  const std::vector<KeyHelpLine> layout = HelpLayout(help);
  ASSERT_GE(layout.size(), 4u);
  EXPECT_EQ(layout[0].keys, "F1");
  std::string joined;
  // Leaves out the last line, which belongs to Esc.
  for (std::size_t i = 0; i + 1 < layout.size(); ++i) {
    if (i > 0) {
      EXPECT_TRUE(layout[i].keys.empty());
    }
    // 80 columns less 10 for the frame, the margins, the key column (Esc, 3) and the dash with its
    // blanks leave 70.
    EXPECT_LE(layout[i].text.size(), 80u - 2 - 2 - 3 - 3);
    EXPECT_NE(layout[i].text.back(), ' ');
    // A break takes the place of one blank, so putting one back at each join must restore the
    // text.
    joined += (i ? " " : "") + layout[i].text;
  }
  EXPECT_EQ(joined, text) << "nothing is lost";
  EXPECT_EQ(layout.back().keys, "Esc");
}

// A view with a help of its own that records the keys it gets.
class HelpedBox final : public View {
 public:
  std::vector<KeyCode> keys;
  // With 0 the help has no lines, and F1 is then passed on to the view like an ordinary key.
  int lines = 2;
  TextWindow Area() const override { return {10, 5, 19, 7}; }
  void Draw(Console& console) override { console.screen().FillArea(Area(), Cell{'#', 0x4E}); }
  // Records the key before looking at it, so the closing q is in the list too. The 1 given to
  // Close is what RunModal returns.
  ViewOutcome HandleKey(Console&, KeyCode key) override {
    keys.push_back(key);
    return CharOf(key) == 'q' ? ViewOutcome::Close(1) : ViewOutcome::Continue();
  }
  KeyHelp Help() const override {
    KeyHelp help{std::string("Коробка"_cp), {}};
    for (int i = 1; i <= lines; ++i) help.lines.push_back({"q", std::string("строка "_cp) + std::to_string(i)});
    return help;
  }
};

// A row of the help inside its frame: the frame's edges and the trailing
// blanks taken off.
std::string Inside(const std::string& row) {
  // The edge takes 3 bytes in UTF-8, so the cuts go by its size and not by 1. A row must begin
  // with an edge; the one at the end is optional.
  const std::string edge = "│";
  std::string text = row.substr(edge.size());
  if (text.size() >= edge.size() && text.compare(text.size() - edge.size(), edge.size(), edge) == 0)
    text.resize(text.size() - edge.size());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class HelpViewTest : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  Console console{terminal};
  std::vector<std::vector<std::string>> seen;  // the screen each time a key was read

  void SetUp() override {
    console.screen().FillArea({1, 1, 80, 25}, Cell{'.', 0x17});
    // The screen has to be stored before the key is taken, or it would not belong to the same
    // index.
    console.SetKeySource([this] {
      seen.push_back(ScreenText(console.screen().Cells()));
      return console.ReadTerminalKey();
    });
  }
};

TEST_F(HelpViewTest, F1ShowsTheViewsHelpOverTheWholeScreenAndEscGoesBackToTheView) {
  HelpedBox box;
  // F1 opens the help, Esc closes it, and x and q go to the box.
  terminal.PushKeys({keys::kF1, keys::kEsc, 'x', 'q'});
  const CellGrid before = console.screen().Cells();
  EXPECT_EQ(RunModal(console, box), 1);
  ASSERT_EQ(seen.size(), 4u);
  const std::vector<std::string>& help = seen[1];
  EXPECT_NE(help[0].find("Справка: Коробка"), std::string::npos) << help[0];
  // Index 2 is screen row 3. The key column is as wide as its longest name, Esc, hence the two
  // extra blanks after q.
  EXPECT_EQ(Inside(help[2]), " q   - строка 1");
  EXPECT_EQ(Inside(help[3]), " q   - строка 2");
  EXPECT_EQ(Inside(help[4]), " Esc - закрыть окно") << "the loop's own keys are named too";
  EXPECT_EQ(Inside(help[5]), " F1  - эта справка");
  EXPECT_EQ(Inside(help[23]), " Esc - выход");
  EXPECT_EQ(seen[2], seen[0]) << "the view is back as it was";
  EXPECT_EQ(box.keys, (std::vector<KeyCode>{'x', 'q'})) << "F1 and the help's Esc never reach the view";
  EXPECT_EQ(console.screen().Cells(), before);
}

TEST_F(HelpViewTest, AViewWithoutHelpGetsF1) {
  HelpedBox box;
  box.lines = 0;
  terminal.PushKeys({keys::kF1, MakeKey(0x78, 0) /* not a key of any table */, 'q'});
  RunModal(console, box);
  EXPECT_EQ(box.keys.front(), keys::kF1);
}

TEST_F(HelpViewTest, ALongHelpTurnsItsPagesAndStopsAtTheEnds) {
  KeyHelp help{"Long", {}};
  for (int i = 1; i <= 30; ++i) help.lines.push_back({"k", "line " + std::to_string(i)});
  EXPECT_EQ(HelpPageCount(help), 2);
  HelpView view(help);
  // Five keys give five stored screens: the first page as opened, then one after each of the first
  // four keys.
  terminal.PushKeys({keys::kPgUp, keys::kPgDn, keys::kPgDn, keys::kPgUp, keys::kEsc});
  RunModal(console, view);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(Inside(seen[0][kHelpFirstRow - 1]), " k - line 1");
  EXPECT_EQ(Inside(seen[1][kHelpFirstRow - 1]), " k - line 1") << "PgUp on the first page stays";
  EXPECT_EQ(Inside(seen[2][kHelpFirstRow - 1]), " k - line 22");
  EXPECT_EQ(Inside(seen[2][24 - 1]).substr(0, 4), " Esc");
  EXPECT_NE(seen[2][24 - 1].find("2/2"), std::string::npos);
  EXPECT_EQ(Inside(seen[3][kHelpFirstRow - 1]), " k - line 22") << "PgDn on the last page stays";
  EXPECT_EQ(Inside(seen[4][kHelpFirstRow - 1]), " k - line 1");
}

}  // namespace
}  // namespace radix::kit
