// The chart list as the main screen draws it: the two slot lines on rows 4
// and 5 and a window of 19 numbered records below them, each line in the
// attribute of its mark and the cursor. When AppendEntry finds the list full
// the caller shows kListFullMessage in a message box without a title at
// column 15, row 10, attributes 0x4E and 0x4E.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chart/chart_list.h"
#include "kit/screen.h"

namespace radix {

// Screen rows and attributes of the list.
inline constexpr int kListFirstRow = 4;  // entry 1 ("R"), entry 2 ("T") on row 5
inline constexpr int kListWindowFirstRow = 6;
inline constexpr int kListWindowLastRow = 24;
inline constexpr int kListColumn = 3;
inline constexpr std::uint8_t kCursorMarkedAttribute = 94;
inline constexpr std::uint8_t kCursorAttribute = 79;
inline constexpr std::uint8_t kMarkedAttribute = 63;
inline constexpr std::uint8_t kEntryAttribute = 30;

// The first entry of the window of records for a cursor: rows 6..24 show
// entries q + 2 .. q + 20, q = 1 while the cursor is below 22, else cursor - 20.
int ListWindowBase(int list_cursor);
// One list line as drawn, always the 78 columns 3..80: padded with blanks, so
// that the arrow of a long line drawn there before never stays behind; a text
// longer than 78 is cut to 78 with the character 10h in place of the 78th.
std::string ListLineText(std::string_view text);
// Draws the list straight into the screen from column 3: "R " and "T " with
// entries 1 and 2 on rows 4 and 5, then the numbered window of the other
// entries on rows 6..24 (empty entries leave their rows alone).
void DrawList(const ChartList& list, kit::Screen& screen);

}  // namespace radix
