/*
 * Paints the chart list line by line: ListWindowBase picks the stretch of records in view, and
 * DrawList derives both the entry numbers and their rows from that base.
 */
#include "screens/chart_list_view.h"

#include "base/text.h"

namespace radix {

// Cursor 21 gives base 1 and records 3..21; cursor 22 gives base 2 and records 4..22. From 21 on
// the cursor line therefore stays on row 24.
int ListWindowBase(int list_cursor) { return list_cursor < 22 ? 1 : list_cursor - 20; }

std::string ListLineText(std::string_view text) {
  constexpr std::size_t kLongest = 78;
  // Exactly 78 characters pass uncut; of 79, the first 77 stay and the arrow follows.
  if (text.size() > kLongest) {
    std::string cut(text.substr(0, kLongest));
    cut[kLongest - 1] = '\x10';
    return cut;
  }
  return PadRight(text, kLongest);
}

namespace {

std::uint8_t EntryAttributeFor(const ChartList& list, int k) {
  const bool marked = list.Entry(k).marked;
  if (k == list.list_cursor) return marked ? kCursorMarkedAttribute : kCursorAttribute;
  return marked ? kMarkedAttribute : kEntryAttribute;
}

}  // namespace

void DrawList(const ChartList& list, kit::Screen& screen) {
  screen.WriteAt(kListColumn, kListFirstRow, ListLineText("R " + list.Entry(1).text), EntryAttributeFor(list, 1));
  screen.WriteAt(kListColumn, kListFirstRow + 1, ListLineText("T " + list.Entry(2).text), EntryAttributeFor(list, 2));
  const int q = ListWindowBase(list.list_cursor);
  for (int e = q + 2; e <= q + 20 && e <= kChartListSize; ++e) {
    if (!list.Occupied(e)) continue;
    const std::string line = FormatInteger(e) + " " + list.Entry(e).text;
    screen.WriteAt(kListColumn, e - q + kListFirstRow, ListLineText(line), EntryAttributeFor(list, e));
  }
}

}  // namespace radix
