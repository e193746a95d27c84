/*
 * Checks an 80 x 25 cell screen by writing to it and comparing the glyphs, attributes and cursor
 * that result. Positions are one-based, and rectangles are left, top, right, bottom with both ends
 * included. Two coordinate systems run side by side: Write, GotoXY, WhereX and WhereY work inside
 * the current window, while WriteAt, At, FillArea and Cursor use whole-screen positions. Opening a
 * framed window changes cells, window and attribute together, so those tests take snapshots first
 * and compare after closing. Each test builds its own Screen and shares no state with the others.
 */
#include "kit/screen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "base/cp866.h"

namespace radix::kit {
namespace {

// Rows count from 1 here, while the vector from ScreenText counts from 0: row 1 is its entry 0.
std::string Row(const Screen& screen, int row) { return RowText(screen.Cells(), row); }

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The glyphs of one row between two columns (inclusive).
std::string Span(const Screen& screen, int row, int left, int right) {
  // A rectangle one row high yields one line, hence front(). Blanks at the end are kept, so
  // expected strings must have the full width, right - left + 1 glyphs.
  return RegionText(screen.Cells(), {left, row, right, row}).front();
}

TEST(ScreenStart, IsBlankFullWindowWithTheStartFrame) {
  Screen screen;
  EXPECT_EQ(screen.Window(), (TextWindow{1, 1, 80, 25}));
  EXPECT_EQ(screen.TextAttribute(), 0x07);
  EXPECT_EQ(screen.FillCharacter(), ' ');
  EXPECT_EQ(screen.Frame(), kStartFrame);
  // The corners go in as top left, bottom left, top right, bottom right, then the two edges; the
  // expected literal must follow the same order. Converting to UTF-8 lets it be compared with
  // readable glyphs.
  EXPECT_EQ(Cp866GlyphsToUtf8(std::string{static_cast<char>(kStartFrame.top_left),
                                          static_cast<char>(kStartFrame.bottom_left),
                                          static_cast<char>(kStartFrame.top_right),
                                          static_cast<char>(kStartFrame.bottom_right),
                                          static_cast<char>(kStartFrame.horizontal),
                                          static_cast<char>(kStartFrame.vertical)}),
            "╒╘╕╛═│");
  EXPECT_EQ(Cp866GlyphsToUtf8(std::string{static_cast<char>(kDoubleFrame.top_left),
                                          static_cast<char>(kDoubleFrame.bottom_left),
                                          static_cast<char>(kDoubleFrame.top_right),
                                          static_cast<char>(kDoubleFrame.bottom_right),
                                          static_cast<char>(kDoubleFrame.horizontal),
                                          static_cast<char>(kDoubleFrame.vertical)}),
            "╔╚╗╝═║");
  // ScreenText drops the blanks at the end of a line, so an untouched row is an empty string and
  // not 80 spaces.
  for (const std::string& line : ScreenText(screen.Cells())) EXPECT_EQ(line, "");
}

// Line breaks through the window: CR, LF and CR LF are each one break.
struct BreakCase {
  const char* name;
  std::string text;
  std::vector<std::string> rows;  // rows 1.. of a 10 x 4 window at (5, 3)
  // Counted from the window's corner, not the screen's: 3, 2 in the window at (5, 3) is screen
  // column 7, row 4.
  int cursor_x, cursor_y;
};

class ScreenBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(ScreenBreaks, EachBreakStartsTheNextRow) {
  const BreakCase& c = GetParam();
  Screen screen;
  screen.SetWindow(5, 3, 14, 6);
  screen.Write(c.text);
  // Only the listed rows are compared. The backspace case lists one, the others three of the
  // window's four.
  for (std::size_t i = 0; i < c.rows.size(); ++i)
    EXPECT_EQ(Span(screen, 3 + static_cast<int>(i), 5, 14), c.rows[i]) << c.name << " row " << i + 1;
  EXPECT_EQ(screen.WhereX(), c.cursor_x) << c.name;
  EXPECT_EQ(screen.WhereY(), c.cursor_y) << c.name;
}

// In "wrap at edge" ten digits fill columns 1 to 10, so A and B land on row 2 and the cursor stops
// at column 3. In "backspace" the cursor stands at 4 after "abc", steps back to 3, and Z replaces
// the c and moves it to 4 again. LF CR counts as two breaks because only CR followed by LF is
// joined into one.
INSTANTIATE_TEST_SUITE_P(
    Breaks, ScreenBreaks,
    ::testing::Values(
        BreakCase{"crlf", "ab\r\ncd", {"ab        ", "cd        ", "          "}, 3, 2},
        BreakCase{"cr", "ab\rcd", {"ab        ", "cd        ", "          "}, 3, 2},
        BreakCase{"lf", "ab\ncd", {"ab        ", "cd        ", "          "}, 3, 2},
        BreakCase{"lfcr is two", "ab\n\rcd", {"ab        ", "          ", "cd        "}, 3, 3},
        BreakCase{"crlf twice", "ab\r\n\r\ncd", {"ab        ", "          ", "cd        "}, 3, 3},
        BreakCase{"wrap at edge", "0123456789AB", {"0123456789", "AB        "}, 3, 2},
        // A full row moves the cursor down at once, so a break after it
        // leaves a blank row (why boxes are one column wider than their text).
        BreakCase{"full row then crlf", "0123456789\r\nX", {"0123456789", "          ", "X         "}, 2, 3},
        BreakCase{"backspace", "abc\bZ", {"abZ       "}, 4, 1}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "lfcr is
      // two" becomes lfcr_is_two. Names must still differ after this replacement. The cast is
      // needed because isalnum is undefined for negative char values.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(ScreenWrite, ScrollsTheWindowOnlyWithFillInTheTextAttribute) {
  Screen screen;
  screen.WriteAt(1, 2, "outside", 0x1F);
  // Four columns by two rows: the second line break already needs a third row and forces one
  // scroll.
  screen.SetWindow(3, 3, 6, 4);
  screen.SetTextAttribute(0x2A);
  screen.SetFillCharacter(0xB0);
  screen.Write("ab\r\ncd\r\nef");
  EXPECT_EQ(Span(screen, 3, 3, 6), "cd  ");  // "ab" scrolled away, the row below moved up
  // The row that scrolling brings in is filled with 0xB0 first, then "ef" covers its first two
  // cells. Row 3 above ends in spaces because setting the fill character does not repaint existing
  // cells.
  EXPECT_EQ(Span(screen, 4, 3, 6), "ef░░");
  // Column 3 was written and column 6 only filled, so the pair shows that both ways of reaching a
  // cell use the text attribute.
  EXPECT_EQ(screen.At(3, 4).attribute, 0x2A);
  EXPECT_EQ(screen.At(6, 4).attribute, 0x2A);
  // This text lies directly above the window and spans its columns 3 to 6, so a scroll that moved
  // one row too many would overwrite it.
  EXPECT_EQ(Span(screen, 2, 1, 7), "outside");
  EXPECT_EQ(screen.At(2, 3).character, ' ');  // left of the window untouched
  EXPECT_EQ(screen.At(7, 3).character, ' ');
}

TEST(ScreenWrite, DirectWritesIgnoreTheWindowAndAreCutAtTheEdge) {
  Screen screen;
  screen.SetWindow(10, 10, 20, 12);
  // Puts the cursor at screen position (11, 11), away from the places written below, so that a
  // direct write moving it would be noticed.
  screen.GotoXY(2, 2);
  const CursorState before = screen.Cursor();
  screen.WriteAt(75, 1, "0123456789", 0x4E);
  // Columns 75 to 80 hold six of the ten characters; the other four are dropped.
  EXPECT_EQ(Span(screen, 1, 75, 80), "012345");
  EXPECT_EQ(screen.At(1, 2).character, ' ');  // nothing wrapped
  EXPECT_EQ(screen.At(80, 1).attribute, 0x4E);
  screen.WriteAt(0, 3, "xy", 0x4E);  // column 0 is off the screen
  // The character for column 0 is lost but still uses up its position: y stays at column 1 and x
  // is not shifted into view.
  EXPECT_EQ(screen.At(1, 3).character, 'y');
  EXPECT_EQ(screen.Cursor().column, before.column);
  EXPECT_EQ(screen.Cursor().row, before.row);

  screen.WriteAt(30, 2, "abc", 0x1E);
  // This form carries no attribute: it replaces two glyphs, and the cells keep the 0x1E they had.
  screen.WriteCharactersAt(30, 2, "XY");
  EXPECT_EQ(Span(screen, 2, 30, 32), "XYc");
  EXPECT_EQ(screen.At(30, 2).attribute, 0x1E);
  // The counterpart: five cells, columns 31 to 35, change colour and keep their glyphs. Column 36
  // still has the start attribute 0x07.
  screen.SetAttributeAt(31, 2, 5, 0x47);
  EXPECT_EQ(screen.At(30, 2).attribute, 0x1E);
  EXPECT_EQ(screen.At(31, 2).attribute, 0x47);
  EXPECT_EQ(screen.At(35, 2).attribute, 0x47);
  EXPECT_EQ(screen.At(36, 2).attribute, 0x07);
  EXPECT_EQ(Span(screen, 2, 30, 32), "XYc");
}

TEST(ScreenWindow, ClearFillsOnlyTheWindowAndRejectsBadRectangles) {
  Screen screen;
  // Leaves a border one cell wide around the window, so the checks at (1, 1), (80, 25) and (1, 2)
  // can tell clearing the window from clearing the screen.
  screen.SetWindow(2, 2, 79, 24);
  screen.SetFillCharacter(0xB0);
  screen.SetTextAttribute(0x12);
  screen.ClearWindow();
  EXPECT_TRUE(AreaHasAttribute(screen.Cells(), {2, 2, 79, 24}, 0x12));
  EXPECT_EQ(screen.At(1, 1).attribute, 0x07);
  EXPECT_EQ(screen.At(80, 25).attribute, 0x07);
  EXPECT_EQ(screen.At(2, 2).character, 0xB0);
  EXPECT_EQ(screen.At(79, 24).character, 0xB0);
  EXPECT_EQ(screen.At(1, 2).character, ' ');
  // Clearing also sends the cursor home. Home is 1, 1 within the window, which is column 2 on the
  // screen.
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 1);
  EXPECT_EQ(screen.Cursor().column, 2);

  // Each rectangle breaks one rule: left below 1, right above 80, left past right, top past
  // bottom, bottom above 25.
  for (TextWindow bad : {TextWindow{0, 1, 10, 10}, TextWindow{1, 1, 81, 10}, TextWindow{5, 5, 4, 10},
                         TextWindow{1, 10, 10, 9}, TextWindow{1, 1, 10, 26}}) {
    screen.SetWindow(bad);
    // A refused rectangle leaves the earlier window in force; it is neither clipped nor reset to
    // the full screen.
    EXPECT_EQ(screen.Window(), (TextWindow{2, 2, 79, 24}));
  }
  screen.GotoXY(79, 1);  // beyond the window's 78 columns: ignored
  EXPECT_EQ(screen.WhereX(), 1);
  // The last cell of the window is accepted: 2 + 78 - 1 = 79 and 2 + 23 - 1 = 24.
  screen.GotoXY(78, 23);
  EXPECT_EQ(screen.Cursor().column, 79);
  EXPECT_EQ(screen.Cursor().row, 24);
}

TEST(ScreenRegions, RestoreBringsBackExactlyTheSavedCells) {
  Screen screen;
  // Gives each row its own letter and attribute, from B with 1 to Z with 25, so a region put back
  // on the wrong row would not match.
  for (int row = 1; row <= 25; ++row)
    screen.WriteAt(1, row, std::string(80, static_cast<char>('A' + row % 26)), static_cast<std::uint8_t>(row));
  const CellGrid original = screen.Cells();
  SavedRegion region = screen.SaveRegion(30, 10, 57, 14);
  EXPECT_EQ(region.area, (TextWindow{30, 10, 57, 14}));
  // Both ends count: 57 - 30 + 1 = 28 columns and 14 - 10 + 1 = 5 rows.
  EXPECT_EQ(region.cells.size(), 28u * 5u);
  screen.FillArea({1, 1, 80, 25}, Cell{'x', 0x70});
  screen.RestoreRegion(region);
  // Looks at the whole screen, since the restore must also leave the x cells outside the region
  // alone.
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const bool inside = column >= 30 && column <= 57 && row >= 10 && row <= 14;
      // The grid is stored row by row from index 0, so (30, 10) is at 9 * 80 + 29 = 749.
      const Cell expected = inside ? original[static_cast<std::size_t>((row - 1) * 80 + column - 1)]
                                   : Cell{'x', 0x70};
      // ASSERT stops at the first wrong cell; EXPECT could report up to 2000 of them.
      ASSERT_EQ(screen.At(column, row), expected) << column << "," << row;
    }

  // A region hanging over the edge is clipped; the whole screen round-trips.
  SavedRegion edge = screen.SaveRegion(75, 24, 90, 30);
  EXPECT_EQ(edge.area, (TextWindow{75, 24, 80, 25}));
  // Clipping leaves columns 75 to 80 and rows 24 to 25, 6 * 2 cells.
  EXPECT_EQ(edge.cells.size(), 12u);
  SavedRegion whole = screen.SaveWholeScreen();
  const CellGrid before = screen.Cells();
  screen.FillArea({1, 1, 80, 25}, Cell{});
  screen.RestoreRegion(whole);
  EXPECT_EQ(screen.Cells(), before);
  // An empty region restores nothing.
  screen.RestoreRegion(SavedRegion{});
  EXPECT_EQ(screen.Cells(), before);
}

TEST(ScreenFrames, FrameAndCentredTitleInTheCurrentSet) {
  Screen screen;
  screen.DrawFrame({5, 3, 16, 6}, 0x74, "AB"_cp, 0x7F);
  // The box is 12 wide with 10 columns inside. The title takes 2 of them and the remaining 8 are
  // split evenly, which puts A at column 10.
  EXPECT_EQ(Span(screen, 3, 5, 16), "╒════AB════╕");
  EXPECT_EQ(Span(screen, 4, 5, 16), "│          │");
  EXPECT_EQ(Span(screen, 6, 5, 16), "╘══════════╛");
  EXPECT_EQ(screen.At(5, 3).attribute, 0x74);
  // Columns 9 and 12 are the edge cells next to the title: the title's attribute 0x7F must cover
  // its own two letters and no more.
  EXPECT_EQ(screen.At(9, 3).attribute, 0x74);
  EXPECT_EQ(screen.At(10, 3).attribute, 0x7F);
  EXPECT_EQ(screen.At(11, 3).attribute, 0x7F);
  EXPECT_EQ(screen.At(12, 3).attribute, 0x74);

  // The set is part of the screen's state and is read when a frame is drawn, so this affects the
  // next frame and not the one already there.
  screen.SetFrame(kDoubleFrame);
  screen.DrawFrame({1, 10, 6, 12}, 0x30, "Длинный заголовок"_cp, 0x31);
  EXPECT_EQ(Span(screen, 10, 1, 6), "╔Длин╗");  // cut to the inner width
  EXPECT_EQ(Span(screen, 11, 1, 6), "║    ║");
  EXPECT_EQ(Span(screen, 12, 1, 6), "╚════╝");
}

TEST(FramedWindowTest, OpensClearedFramedAndClosesAsItWas) {
  Screen screen;
  screen.WriteAt(1, 10, std::string(80, '.'), 0x1E);
  screen.SetWindow(1, 2, 80, 24);
  screen.SetTextAttribute(0x0F);
  screen.SetFillCharacter(0xB0);  // a box is cleared to blanks all the same
  screen.GotoXY(3, 4);
  // Cells and state are kept apart: the grid holds what is visible, the state holds the window,
  // attribute and cursor.
  const ScreenState before_state = screen.SaveState();
  const CellGrid before = screen.Cells();
  {
    // The box of two lines of 10 and 25 characters at column 30, row 10.
    FramedWindow box(screen, {30, 10, 57, 14}, 0x4E, 0x4E, 0x4A, " Сообщение"_cp);
    // The text area lies one cell inside the frame: 26 columns by 3 rows, one column more than the
    // longest line of 25.
    EXPECT_EQ(screen.Window(), (TextWindow{31, 11, 56, 13}));
    EXPECT_EQ(screen.TextAttribute(), 0x4E);
    EXPECT_TRUE(AreaHasAttribute(screen.Cells(), {31, 11, 56, 13}, 0x4E));
    for (const std::string& line : RegionText(screen.Cells(), {31, 11, 56, 13})) EXPECT_EQ(line, std::string(26, ' '));
    // The title has 10 characters with its leading space, so 26 - 10 = 16 edge glyphs remain, 8 on
    // each side. The dots at both ends show that the frame stays within its rectangle.
    EXPECT_EQ(Span(screen, 10, 29, 58), ".╒" + Repeat("═", 8) + " Сообщение" + Repeat("═", 8) + "╕.");
    EXPECT_EQ(Span(screen, 14, 29, 58), " ╘" + Repeat("═", 26) + "╛ ");
    screen.Write("0123456789\r\n"_cp);
    // Fills 25 of 26 columns, so the cursor stays on this row and nothing wraps into the third.
    screen.Write(std::string(25, 'x'));
    EXPECT_EQ(Span(screen, 11, 31, 56), "0123456789                ");
    EXPECT_EQ(Span(screen, 12, 31, 56), std::string(25, 'x') + " ");
    EXPECT_EQ(Span(screen, 13, 31, 56), std::string(26, ' '));
    EXPECT_EQ(screen.At(29, 10).attribute, 0x1E);
    EXPECT_EQ(screen.At(58, 10).attribute, 0x1E);
    box.Close();
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(screen.Cells(), before);
    screen.WriteAt(1, 1, "after", 0x07);
  }  // a second close (the destructor) changes nothing
  EXPECT_EQ(Span(screen, 1, 1, 5), "after");
  EXPECT_EQ(screen.Window(), before_state.window);
  EXPECT_EQ(screen.TextAttribute(), 0x0F);
  EXPECT_EQ(screen.FillCharacter(), 0xB0);
  EXPECT_EQ(screen.WhereX(), 3);
  EXPECT_EQ(screen.WhereY(), 4);
}

TEST(FramedWindowTest, NestedWindowsCloseInTurn) {
  Screen screen;
  screen.FillArea({1, 1, 80, 25}, Cell{0xB1, 0x0F});
  const CellGrid start = screen.Cells();
  // Held by pointer so that the test can close it at a chosen point, after the inner window has
  // gone.
  auto outer = std::make_unique<FramedWindow>(screen, TextWindow{10, 5, 40, 15}, 0x70, 0x7E, 0x7E, "A"_cp);
  const CellGrid with_outer = screen.Cells();
  {
    // Overlaps the outer window and also reaches past its right and bottom edges, so closing must
    // bring back outer cells and background alike.
    FramedWindow inner(screen, {20, 8, 60, 20}, 0x30, 0x30, 0x30, ""_cp);
    EXPECT_EQ(Span(screen, 8, 20, 22), "╒══");
    inner.SetTitle("T"_cp);
    // The inner width is 39, so one letter leaves 19 edge glyphs on each side and stands at 20 +
    // 19 + 1 = 40.
    EXPECT_EQ(Span(screen, 8, 39, 41), "═T═");
  }
  EXPECT_EQ(screen.Cells(), with_outer);
  // Closing the inner window returns to the outer one's text area, not to the full screen.
  EXPECT_EQ(screen.Window(), (TextWindow{11, 6, 39, 14}));
  outer.reset();
  EXPECT_EQ(screen.Cells(), start);
  EXPECT_EQ(screen.Window(), (TextWindow{1, 1, 80, 25}));
}

// The open windows the clock keeps off: a framed window counts while it is
// open, a cover for its lifetime, in any order of closing; an empty area
// covers nothing.
TEST(WindowCoverTest, CellsCountAsCoveredWhileTheirWindowIsOpen) {
  Screen screen;
  EXPECT_FALSE(screen.InOpenWindow(40, 2));
  {
    FramedWindow list(screen, {2, 2, 78, 24}, 0x1F, 0x1E, 0x1E, "T");
    auto small = std::make_unique<WindowCover>(screen, TextWindow{30, 10, 40, 12});
    // Right and bottom lie before left and top, so it contains no cell, not even (1, 1), which is
    // checked below.
    const WindowCover empty(screen, {1, 1, 0, 0});
    // The frame belongs to the covered area: both corners count, and the columns just outside, 1
    // and 79, do not.
    EXPECT_TRUE(screen.InOpenWindow(2, 2));
    EXPECT_TRUE(screen.InOpenWindow(78, 24));
    EXPECT_FALSE(screen.InOpenWindow(1, 2));
    EXPECT_FALSE(screen.InOpenWindow(79, 2));
    EXPECT_FALSE(screen.InOpenWindow(1, 1));
    list.Close();  // the outer one first
    EXPECT_FALSE(screen.InOpenWindow(40, 2));
    // The cover lies inside the closed window but is registered on its own, so it still counts.
    EXPECT_TRUE(screen.InOpenWindow(35, 11));
    small.reset();
    EXPECT_FALSE(screen.InOpenWindow(35, 11));
  }
  EXPECT_FALSE(screen.InOpenWindow(40, 2));
}

TEST(ScreenSnapshots, GlyphsAndAttributes) {
  Screen screen;
  screen.WriteAt(1, 1, "R Имя\x10"_cp, 0x4F);
  EXPECT_EQ(ScreenText(screen.Cells())[0], "R Имя►");
  // The 11 is in bytes, not glyphs: R and the space take 1 each, the three Cyrillic letters 2 each
  // and the arrow 3.
  EXPECT_EQ(Row(screen, 1).substr(0, 11), "R Имя►");
  std::vector<std::string> map = AttributeMap(screen.Cells());
  ASSERT_EQ(map.size(), 25u);
  EXPECT_EQ(map[0].size(), 160u);
  // Two hex digits stand for each cell, so a row has 160. Six written cells give twelve digits,
  // and the seventh cell shows the untouched 07.
  EXPECT_EQ(map[0].substr(0, 14), "4F4F4F4F4F4F07");
  EXPECT_EQ(AttributeAt(screen.Cells(), 6, 1), 0x4F);
  // Column 0 is off the screen; the answer there is the attribute 0x07.
  EXPECT_EQ(AttributeAt(screen.Cells(), 0, 1), 0x07);
}

}  // namespace
}  // namespace radix::kit
