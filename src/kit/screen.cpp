/*
 * Keeps a text screen in memory as a grid of character and attribute cells, addressed from column
 * 1, row 1. Direct drawing takes screen coordinates and drops what falls outside, while Write runs
 * text through a cursor confined to the current window, wrapping and scrolling there. A framed
 * window saves the cells beneath it and the window, colours and cursor in force, paints itself,
 * and puts all that back on closing, so nested ones must close in reverse order. The functions at
 * the end turn a grid into plain text or hex for inspection.
 */
#include "kit/screen.h"

#include <algorithm>
#include <cstdio>

#include "base/cp866.h"

namespace radix::kit {

namespace {

constexpr bool OnScreen(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

// Row by row from zero: column 1, row 1 gives 0, and column 1, row 2 gives kScreenColumns. It
// checks nothing, so callers must test OnScreen or clip first.
constexpr std::size_t IndexOf(int column, int row) {
  return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

// The rectangle cut down to the screen; may come out empty.
TextWindow ClipToScreen(const TextWindow& area) {
  // An area wholly off the screen comes out with right before left or bottom before top, so loops
  // over it run zero times.
  return {std::max(area.left, 1), std::max(area.top, 1), std::min(area.right, kScreenColumns),
          std::min(area.bottom, kScreenRows)};
}

constexpr bool IsEmpty(const TextWindow& area) { return area.right < area.left || area.bottom < area.top; }

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kBackspaceCharacter = 0x08;
constexpr std::uint8_t kBell = 0x07;

}  // namespace

Screen::Screen() { cells_.fill(Cell{}); }

Cell Screen::At(int column, int row) const {
  return OnScreen(column, row) ? cells_[IndexOf(column, row)] : Cell{};
}

void Screen::Put(int column, int row, Cell cell) {
  if (OnScreen(column, row)) cells_[IndexOf(column, row)] = cell;
}

// Draws without wrapping and leaves the cursor alone; control codes are stored as characters. Text
// may start left of the screen: "ABCD" at column -1 shows "CD" in columns 1 and 2.
void Screen::WriteAt(int column, int row, std::string_view text, std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i)
    Put(column + static_cast<int>(i), row, Cell{static_cast<std::uint8_t>(text[i]), attribute});
}

// Replaces the characters and keeps the colours already there; SetAttributeAt does the reverse.
void Screen::WriteCharactersAt(int column, int row, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    int c = column + static_cast<int>(i);
    if (OnScreen(c, row)) cells_[IndexOf(c, row)].character = static_cast<std::uint8_t>(text[i]);
  }
}

void Screen::SetAttributeAt(int column, int row, int count, std::uint8_t attribute) {
  for (int i = 0; i < count; ++i)
    if (OnScreen(column + i, row)) cells_[IndexOf(column + i, row)].attribute = attribute;
}

void Screen::FillArea(const TextWindow& area, Cell cell) {
  TextWindow a = ClipToScreen(area);
  for (int row = a.top; row <= a.bottom; ++row)
    for (int column = a.left; column <= a.right; ++column) cells_[IndexOf(column, row)] = cell;
}

// A rectangle that is empty or not wholly on the screen is ignored, leaving the old window and
// cursor. An accepted one moves the cursor to its top left corner.
void Screen::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || right < left || bottom < top)
    return;
  window_ = {left, top, right, bottom};
  cursor_.column = left;
  cursor_.row = top;
}

// Takes screen coordinates and may leave the cursor outside the window; PutAtCursor pulls it back
// in before drawing.
void Screen::SetCursor(int column, int row) {
  cursor_.column = std::clamp(column, 1, kScreenColumns);
  cursor_.row = std::clamp(row, 1, kScreenRows);
}

// Counts from the window's corner: with the window's left at 10 and top at 5, GotoXY(3, 2) puts
// the cursor at column 12, row 6. A position outside the window is ignored, not clamped.
void Screen::GotoXY(int column, int row) {
  if (column < 1 || row < 1 || column > window_.Width() || row > window_.Height()) return;
  cursor_.column = window_.left + column - 1;
  cursor_.row = window_.top + row - 1;
}

void Screen::ScrollWindowUp() {
  // Top to bottom, so that each row is copied up before it is itself overwritten.
  for (int row = window_.top; row < window_.bottom; ++row)
    for (int column = window_.left; column <= window_.right; ++column)
      cells_[IndexOf(column, row)] = cells_[IndexOf(column, row + 1)];
  for (int column = window_.left; column <= window_.right; ++column)
    cells_[IndexOf(column, window_.bottom)] = Cell{fill_character_, text_attribute_};
}

void Screen::NewLine() {
  cursor_.column = window_.left;
  if (cursor_.row >= window_.bottom) {
    cursor_.row = window_.bottom;
    ScrollWindowUp();
  } else {
    ++cursor_.row;
  }
}

void Screen::PutAtCursor(std::uint8_t character) {
  // A cursor left outside the window (by SetCursor) writes from the window's
  // nearest edge, as the window is all that Write may touch.
  cursor_.column = std::clamp(cursor_.column, window_.left, window_.right);
  cursor_.row = std::clamp(cursor_.row, window_.top, window_.bottom);
  // Filling the last column wraps at once, not at the next character. In a window of columns 1 to
  // 10 and rows 1 to 3, a character at (10, 3) scrolls the window and leaves the cursor at (1, 3).
  cells_[IndexOf(cursor_.column, cursor_.row)] = Cell{character, text_attribute_};
  if (cursor_.column >= window_.right)
    NewLine();
  else
    ++cursor_.column;
}

void Screen::Write(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<std::uint8_t>(text[i]);
    if (c == kCarriageReturn) {
      NewLine();
      // A carriage return already starts a new line, so a line feed right after it is swallowed.
      // The pair must come in one call: split over two, it moves down twice.
      if (i + 1 < text.size() && static_cast<std::uint8_t>(text[i + 1]) == kLineFeed) ++i;
    } else if (c == kLineFeed) {
      NewLine();
    } else if (c == kBackspaceCharacter) {
      // Moves back without erasing, and stops at the window's left edge.
      if (cursor_.column > window_.left) --cursor_.column;
    } else if (c == kBell) {
      // nothing to draw
    } else {
      PutAtCursor(c);
    }
  }
}

void Screen::ClearWindow() {
  FillArea(window_, Cell{fill_character_, text_attribute_});
  cursor_.column = window_.left;
  cursor_.row = window_.top;
}

SavedRegion Screen::SaveRegion(int left, int top, int right, int bottom) const {
  SavedRegion region;
  TextWindow a = ClipToScreen({left, top, right, bottom});
  if (IsEmpty(a)) return region;
  // The clipped area is stored, so that its size matches the number of cells kept.
  region.area = a;
  region.cells.reserve(static_cast<std::size_t>(a.Width() * a.Height()));
  for (int row = a.top; row <= a.bottom; ++row)
    for (int column = a.left; column <= a.right; ++column) region.cells.push_back(cells_[IndexOf(column, row)]);
  return region;
}

void Screen::RestoreRegion(const SavedRegion& region) {
  const TextWindow& a = region.area;
  // A region saved from nothing holds no cells and fails this test, so restoring it changes
  // nothing.
  if (IsEmpty(a) || region.cells.size() != static_cast<std::size_t>(a.Width() * a.Height())) return;
  std::size_t k = 0;
  for (int row = a.top; row <= a.bottom; ++row)
    for (int column = a.left; column <= a.right; ++column) Put(column, row, region.cells[k++]);
}

ScreenState Screen::SaveState() const { return {window_, text_attribute_, fill_character_, cursor_}; }

void Screen::RestoreState(const ScreenState& state) {
  // The window goes first because setting it moves the cursor; the saved cursor is put back last.
  SetWindow(state.window);
  text_attribute_ = state.text_attribute;
  fill_character_ = state.fill_character;
  cursor_ = state.cursor;
}

void Screen::DrawFrame(const TextWindow& area, std::uint8_t frame_attribute, std::string_view title,
                       std::uint8_t title_attribute) {
  if (area.Width() < 2 || area.Height() < 2) return;
  const int l = area.left, t = area.top, r = area.right, b = area.bottom;
  Put(l, t, {frame_.top_left, frame_attribute});
  Put(l, b, {frame_.bottom_left, frame_attribute});
  Put(r, t, {frame_.top_right, frame_attribute});
  Put(r, b, {frame_.bottom_right, frame_attribute});
  for (int column = l + 1; column < r; ++column) {
    Put(column, t, {frame_.horizontal, frame_attribute});
    Put(column, b, {frame_.horizontal, frame_attribute});
  }
  for (int row = t + 1; row < b; ++row) {
    Put(l, row, {frame_.vertical, frame_attribute});
    Put(r, row, {frame_.vertical, frame_attribute});
  }
  const int inner = area.Width() - 2;
  if (title.empty() || inner <= 0) return;
  // A title too long for the space between the corners loses its end.
  std::string_view shown = title.substr(0, static_cast<std::size_t>(inner));
  // Centred, with an odd spare column left on the right: for columns 10 to 19, inner is 8, and a
  // title of 5 starts at 10 + 1 + 3 / 2 = 12.
  const int start = l + 1 + (inner - static_cast<int>(shown.size())) / 2;
  WriteAt(start, t, shown, title_attribute);
}

// The initialisers save the cells and the screen state before the body paints over them. The
// screen is used again on closing, so it must outlive this object.
FramedWindow::FramedWindow(Screen& screen, const TextWindow& area, std::uint8_t window_attribute,
                           std::uint8_t frame_attribute, std::uint8_t title_attribute, std::string_view title)
    : screen_(screen),
      area_(area),
      frame_attribute_(frame_attribute),
      title_attribute_(title_attribute),
      saved_(screen.SaveRegion(area)),
      state_(screen.SaveState()),
      cover_(std::in_place, screen, area) {
  screen_.FillArea(area_, Cell{' ', window_attribute});
  screen_.DrawFrame(area_, frame_attribute_, title, title_attribute_);
  screen_.SetTextAttribute(window_attribute);
  TextWindow inside = Inside();
  // SetWindow would ignore an empty rectangle and leave the previous window in force, so an area
  // with no interior is used whole.
  if (IsEmpty(inside)) inside = area_;
  screen_.SetWindow(inside);
}

FramedWindow::~FramedWindow() { Close(); }

bool Screen::InOpenWindow(int column, int row) const {
  return std::any_of(open_windows_.begin(), open_windows_.end(), [&](const OpenWindow& w) {
    return column >= w.area.left && column <= w.area.right && row >= w.area.top && row <= w.area.bottom;
  });
}

// Registers the area for InOpenWindow under a fresh token, so that covers of the same area stay
// distinct and can be removed in any order.
WindowCover::WindowCover(Screen& screen, const TextWindow& area) : screen_(screen), token_(++screen.next_window_token_) {
  screen_.open_windows_.push_back({token_, area});
}

WindowCover::~WindowCover() {
  auto& open = screen_.open_windows_;
  open.erase(std::remove_if(open.begin(), open.end(), [&](const Screen::OpenWindow& w) { return w.token == token_; }),
             open.end());
}

// Redraws the whole top edge, so nothing of a longer old title remains. Does nothing once the
// window is closed.
void FramedWindow::SetTitle(std::string_view title) {
  if (open_) screen_.DrawFrame(area_, frame_attribute_, title, title_attribute_);
}

void FramedWindow::Close() {
  if (!open_) return;
  // Cleared first, so a second call, such as the destructor's after an explicit Close, does not
  // restore old cells over newer drawing.
  open_ = false;
  screen_.RestoreRegion(saved_);
  screen_.RestoreState(state_);
  cover_.reset();
}

// One character per cell, trailing blanks included, but in UTF-8 the string can be longer in bytes
// than the row has columns. A row off the screen gives an empty string.
std::string RowText(const CellGrid& cells, int row) {
  std::string out;
  if (row < 1 || row > kScreenRows) return out;
  for (int column = 1; column <= kScreenColumns; ++column)
    AppendUtf8(out, Cp866GlyphToUnicode(cells[IndexOf(column, row)].character));
  return out;
}

std::vector<std::string> ScreenText(const CellGrid& cells) {
  std::vector<std::string> rows;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line = RowText(cells, row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    rows.push_back(std::move(line));
  }
  return rows;
}

// Unlike ScreenText, keeps trailing blanks. The part of the area off the screen is left out, so
// there may be fewer or shorter rows than asked for.
std::vector<std::string> RegionText(const CellGrid& cells, const TextWindow& area) {
  std::vector<std::string> rows;
  TextWindow a = ClipToScreen(area);
  for (int row = a.top; row <= a.bottom; ++row) {
    std::string line;
    for (int column = a.left; column <= a.right; ++column)
      AppendUtf8(line, Cp866GlyphToUnicode(cells[IndexOf(column, row)].character));
    rows.push_back(std::move(line));
  }
  return rows;
}

std::vector<std::string> AttributeMap(const CellGrid& cells) {
  std::vector<std::string> rows;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line;
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Two digits and the terminating null; the attribute of column c therefore starts at offset
      // (c - 1) * 2 of its line.
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", cells[IndexOf(column, row)].attribute);
      line += hex;
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

std::uint8_t AttributeAt(const CellGrid& cells, int column, int row) {
  return OnScreen(column, row) ? cells[IndexOf(column, row)].attribute : Cell{}.attribute;
}

// The area is not clipped: cells off the screen count with a default cell's attribute. An empty
// area gives true.
bool AreaHasAttribute(const CellGrid& cells, const TextWindow& area, std::uint8_t attribute) {
  for (int row = area.top; row <= area.bottom; ++row)
    for (int column = area.left; column <= area.right; ++column)
      if (AttributeAt(cells, column, row) != attribute) return false;
  return true;
}

}  // namespace radix::kit
