/*
 * Checks how the chart list is painted on an 80-column screen: which entry lands on which row,
 * which attribute it gets, and how its text is padded or cut. The tests build a list, draw it into
 * the fixture's screen and read the cells back by column and row, both counted from 1. Drawing
 * twice on one screen shows what a later draw replaces.
 */
#include "screens/chart_list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/screen.h"

namespace radix {
namespace {

// Entries 1 and 2 as at start-up, then records named A3, A4, ... up to `last`.
ChartList ListUpTo(int last) {
  ChartList list;
  list.Entry(1).text = "NonName 2.4.1963.1:3000(55.0000,37.0000)";
  list.Entry(2).text = "T 20.11.1991.0:0000(55.0000,37.0000)";
  // With `last` below 3 the loop adds nothing, so ListUpTo(2) leaves entry 3 free for a test to
  // fill.
  for (int k = 3; k <= last; ++k) list.Entry(k).text = "A" + std::to_string(k) + " 1.1.2000.12:0000(55.0000,37.0000)";
  return list;
}

class DrawListTest : public ::testing::Test {
 protected:
  kit::Screen screen;
  std::string Row(int row) { return kit::RowText(screen.Cells(), row); }
  std::uint8_t Attribute(int column, int row) { return kit::AttributeAt(screen.Cells(), column, row); }
};

TEST_F(DrawListTest, SlotsOnRowsFourAndFiveAndTheWindowBelow) {
  ChartList list = ListUpTo(30);
  list.list_cursor = 25;
  list.Entry(10).marked = true;
  list.Entry(25).marked = true;
  list.Entry(2).marked = true;
  DrawList(list, screen);
  EXPECT_EQ(Row(4).substr(0, 46), "  R NonName 2.4.1963.1:3000(55.0000,37.0000)  ");
  EXPECT_EQ(Row(5).substr(0, 4), "  T ");
  for (int row = 6; row <= 24; ++row) {
    const int entry = row + 1;  // cursor 25: entries 7..25 on rows 6..24
    const std::string expected = "  " + std::to_string(entry) + " A" + std::to_string(entry) + " ";
    EXPECT_EQ(Row(row).substr(0, expected.size()), expected) << row;
  }
  EXPECT_EQ(Attribute(3, 4), kEntryAttribute);
  EXPECT_EQ(Attribute(3, 5), kMarkedAttribute);
  EXPECT_EQ(Attribute(3, 24), kCursorMarkedAttribute);
  EXPECT_EQ(Attribute(80, 24), kCursorMarkedAttribute) << "padded to column 80";
  EXPECT_EQ(Attribute(3, 9), kMarkedAttribute) << "entry 10";
  EXPECT_EQ(Attribute(3, 10), kEntryAttribute);
  EXPECT_EQ(Attribute(2, 10), 0x07);

  list.list_cursor = 24;
  list.Entry(25).marked = false;
  DrawList(list, screen);
  EXPECT_EQ(Attribute(3, 24), kCursorAttribute) << "cursor 24: entries 6..24 on rows 6..24";
  EXPECT_EQ(Row(6).substr(0, 7), "  6 A6 ");
}

TEST_F(DrawListTest, WindowBaseFollowsTheCursor) {
  // The base is the entry that would fall on row 4, with the cursor at most 20 rows lower, on row
  // 24: cursor 25 gives base 5, and up to 21 the base stays 1. Rows 4 and 5 keep entries 1 and 2,
  // so with base 5 the first entry seen below them is 7, on row 6.
  const std::vector<std::pair<int, int>> cases = {{1, 1}, {21, 1}, {22, 2}, {25, 5}, {200, 180}};
  for (auto [cursor, base] : cases) EXPECT_EQ(ListWindowBase(cursor), base) << cursor;
}

TEST_F(DrawListTest, EmptyEntriesLeaveTheirRowsAlone) {
  // Entries 3 and 4 take rows 6 and 7; row 8 would be entry 5, which is empty, so this filler must
  // survive there.
  screen.FillArea({1, 6, 80, 24}, kit::Cell{0xB1, 0x0F});
  ChartList list = ListUpTo(4);
  DrawList(list, screen);
  EXPECT_EQ(Attribute(3, 7), kEntryAttribute);
  EXPECT_EQ(screen.At(3, 8).character, 0xB1);
  EXPECT_EQ(Attribute(3, 8), 0x0F);
}

TEST_F(DrawListTest, LongLinesAreCutAtSeventyEightWithAnArrow) {
  struct Case {
    std::size_t text_length;  // length of the record text of entry 3 (line = "3 " + text)
    std::size_t drawn;
    bool arrow;
  };
  // The number and its space add 2 characters: a text of 76 makes a line of exactly 78, which
  // fits, while 77 makes 79 and is cut. Shorter lines are padded to 78.
  const std::vector<Case> cases = {{10, 78, false}, {75, 78, false}, {76, 78, false}, {77, 78, true}, {200, 78, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text_length);
    std::string text = "N " + std::string(c.text_length - 2, 'x');
    const std::string line = ListLineText("3 " + text);
    EXPECT_EQ(line.size(), c.drawn);
    EXPECT_EQ(line.back() == '\x10', c.arrow);
  }
  ChartList list = ListUpTo(2);
  list.Entry(3).text = "N " + std::string(100, 'x');
  DrawList(list, screen);
  EXPECT_EQ(screen.At(80, 6).character, 0x10);
  EXPECT_EQ(screen.At(79, 6).character, 'x');

  // A short record in its place (exchanged with Enter, or the list read
  // anew) takes the arrow away: it is not cut.
  list.Entry(3).text = "N 1.1.2000.12:0000";
  // A line starts at column 3, so its 78 characters end at column 80 and the padding of the short
  // record overwrites the arrow.
  DrawList(list, screen);
  EXPECT_EQ(screen.At(80, 6).character, ' ');
}

}  // namespace
}  // namespace radix
