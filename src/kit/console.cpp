/*
 * Sends the screen to the terminal when its cells or cursor have changed, and does so before each
 * key is read, so that the user answers what is currently drawn.
 */
#include "kit/console.h"

namespace radix::kit {

void Console::Flush() {
  const CellGrid& cells = screen_.Cells();
  const CursorState& cursor = screen_.Cursor();
  // Without shown_once_ a first screen equal to the initial copies would never be sent.
  if (shown_once_ && cells == shown_cells_ && cursor.column == shown_cursor_.column &&
      cursor.row == shown_cursor_.row && cursor.visible == shown_cursor_.visible)
    return;
  terminal_.Show(cells, cursor);
  shown_cells_ = cells;
  shown_cursor_ = cursor;
  shown_once_ = true;
}

KeyCode Console::ReadKey() {
  Flush();
  if (key_source_) return key_source_();
  return terminal_.ReadKey();
}

KeyCode Console::ReadTerminalKey() {
  Flush();
  return terminal_.ReadKey();
}

}  // namespace radix::kit
