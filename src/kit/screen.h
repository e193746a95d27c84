// Screen: the DOS text screen as data. 80 x 25 cells of (CP866 character,
// attribute), the active text window, the text attribute, the fill
// character, the cursor and the current set of frame characters. Widgets
// draw here; only the Console shows the cells on a terminal.
//
// Columns and rows are 1-based everywhere. Direct writes (WriteAt and
// friends) take screen positions and ignore the window; Write, GotoXY and
// ClearWindow work inside the window, as on a DOS text window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/terminal.h"

namespace radix::kit {

// The six characters of a frame, in the order top-left, bottom-left,
// top-right, bottom-right, horizontal, vertical (CP866 codes).
struct FrameChars {
  std::uint8_t top_left;
  std::uint8_t bottom_left;
  std::uint8_t top_right;
  std::uint8_t bottom_right;
  std::uint8_t horizontal;
  std::uint8_t vertical;
  constexpr bool operator==(const FrameChars&) const = default;
};

// "╒╘╕╛═│": the set in force when the program starts.
inline constexpr FrameChars kStartFrame{0xD5, 0xD4, 0xB8, 0xBE, 0xCD, 0xB3};
// "╔╚╗╝═║": the double-line set the pop-up menus switch to.
inline constexpr FrameChars kDoubleFrame{0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA};

// A rectangle of the screen, 1-based and inclusive.
struct TextWindow {
  int left = 1;
  int top = 1;
  int right = kScreenColumns;
  int bottom = kScreenRows;
  constexpr int Width() const { return right - left + 1; }
  constexpr int Height() const { return bottom - top + 1; }
  constexpr bool operator==(const TextWindow&) const = default;
};

// A saved screen region: a value that holds its own copy of the cells.
// Regions are clipped to the screen when saved.
struct SavedRegion {
  TextWindow area{1, 1, 0, 0};  // empty until saved
  std::vector<Cell> cells;      // row-major, area.Width() x area.Height()
};

// What a window or a menu puts back when it closes.
struct ScreenState {
  TextWindow window;
  std::uint8_t text_attribute = 0x07;
  std::uint8_t fill_character = ' ';
  CursorState cursor;
};

class Screen {
 public:
  // Blank cells in attribute 07h, the full screen as the window, text
  // attribute 07h, blank fill, cursor at 1,1, the start frame set.
  Screen();

  const CellGrid& Cells() const { return cells_; }
  // The cell at a screen position; a blank 07h cell outside the screen.
  Cell At(int column, int row) const;
  // Sets one cell; positions outside the screen are ignored.
  void Put(int column, int row, Cell cell);

  // --- direct writes: screen positions, no window, no cursor movement ---
  // Text from (column, row) in the attribute; what passes column 80 is cut.
  void WriteAt(int column, int row, std::string_view text, std::uint8_t attribute);
  // Text from (column, row) keeping the attributes already there.
  void WriteCharactersAt(int column, int row, std::string_view text);
  // Gives count cells from (column, row) on that row the attribute,
  // keeping their characters.
  void SetAttributeAt(int column, int row, int count, std::uint8_t attribute);
  // Fills a rectangle (clipped to the screen) with one cell.
  void FillArea(const TextWindow& area, Cell cell);

  // --- the text window ---
  // Makes the rectangle the active window and puts the cursor at its top
  // left. A rectangle that is empty or not inside the screen is ignored.
  void SetWindow(int left, int top, int right, int bottom);
  void SetWindow(const TextWindow& window) { SetWindow(window.left, window.top, window.right, window.bottom); }
  void FullWindow() { SetWindow(1, 1, kScreenColumns, kScreenRows); }
  const TextWindow& Window() const { return window_; }

  std::uint8_t TextAttribute() const { return text_attribute_; }
  void SetTextAttribute(std::uint8_t attribute) { text_attribute_ = attribute; }
  std::uint8_t FillCharacter() const { return fill_character_; }
  void SetFillCharacter(std::uint8_t character) { fill_character_ = character; }

  // --- the cursor ---
  const CursorState& Cursor() const { return cursor_; }
  // Screen position; clipped to the screen.
  void SetCursor(int column, int row);
  void SetCursorVisible(bool visible) { cursor_.visible = visible; }
  // Window-relative position; a position outside the window is ignored.
  void GotoXY(int column, int row);
  int WhereX() const { return cursor_.column - window_.left + 1; }
  int WhereY() const { return cursor_.row - window_.top + 1; }

  // --- writes through the window, at the cursor, in the text attribute ---
  // Carriage return, line feed and the pair CR LF each make one line break
  // (the cursor goes to the start of the next row). A character written in
  // the last column of the window moves the cursor to the next row; past
  // the bottom row the window scrolls up one row and the new row is filled
  // with the fill character. Backspace moves the cursor one column left
  // within its row; the bell character writes nothing.
  void Write(std::string_view text);
  // The window filled with the fill character in the text attribute; the
  // cursor at its top left.
  void ClearWindow();
  // The window's rows move up by one; the bottom row becomes fill.
  void ScrollWindowUp();

  // --- saved regions ---
  SavedRegion SaveRegion(int left, int top, int right, int bottom) const;
  SavedRegion SaveRegion(const TextWindow& area) const {
    return SaveRegion(area.left, area.top, area.right, area.bottom);
  }
  SavedRegion SaveWholeScreen() const { return SaveRegion(1, 1, kScreenColumns, kScreenRows); }
  void RestoreRegion(const SavedRegion& region);

  ScreenState SaveState() const;
  void RestoreState(const ScreenState& state);

  // --- frames ---
  const FrameChars& Frame() const { return frame_; }
  void SetFrame(const FrameChars& frame) { frame_ = frame; }
  // The frame on the outer edge of the rectangle in the current frame
  // characters, with the title centred in the top edge (cut to the inner
  // width; an empty title leaves the edge plain). The inside is not touched.
  // Rectangles narrower or lower than 2 cells draw nothing.
  void DrawFrame(const TextWindow& area, std::uint8_t frame_attribute, std::string_view title,
                 std::uint8_t title_attribute);

  // --- the windows open over the screen ---
  // The areas of the windows open now (through WindowCover). The clock line
  // of row 2 writes only cells that no open window covers.
  bool InOpenWindow(int column, int row) const;

 private:
  friend class WindowCover;
  void NewLine();
  void PutAtCursor(std::uint8_t character);

  CellGrid cells_{};
  TextWindow window_{};
  std::uint8_t text_attribute_ = 0x07;
  std::uint8_t fill_character_ = ' ';
  CursorState cursor_{};
  FrameChars frame_ = kStartFrame;
  struct OpenWindow {
    long token;
    TextWindow area;
  };
  std::vector<OpenWindow> open_windows_;
  long next_window_token_ = 0;
};

// An area counted as an open window of the screen from construction to
// destruction (windows close in any order). An empty area counts nothing.
class WindowCover {
 public:
  WindowCover(Screen& screen, const TextWindow& area);
  ~WindowCover();
  WindowCover(const WindowCover&) = delete;
  WindowCover& operator=(const WindowCover&) = delete;

 private:
  Screen& screen_;
  long token_;
};

// A framed window: while it is open, the region under it is saved, the area
// is cleared to blanks in the window attribute (whatever the fill character
// is, so a box never shows a background pattern left set), the frame and
// the title are drawn, the inside is the active window (cursor at its top
// left) and the window attribute is the text attribute. Close (or the end of
// the object) puts back the cells and the caller's window, text attribute
// and cursor.
class FramedWindow {
 public:
  FramedWindow(Screen& screen, const TextWindow& area, std::uint8_t window_attribute,
               std::uint8_t frame_attribute, std::uint8_t title_attribute, std::string_view title);
  ~FramedWindow();
  FramedWindow(const FramedWindow&) = delete;
  FramedWindow& operator=(const FramedWindow&) = delete;

  // Draws the frame again with another title.
  void SetTitle(std::string_view title);
  const TextWindow& Area() const { return area_; }
  TextWindow Inside() const { return {area_.left + 1, area_.top + 1, area_.right - 1, area_.bottom - 1}; }
  bool IsOpen() const { return open_; }
  // Restores the screen; a second call does nothing.
  void Close();

 private:
  Screen& screen_;
  TextWindow area_;
  std::uint8_t frame_attribute_;
  std::uint8_t title_attribute_;
  SavedRegion saved_;
  ScreenState state_;
  std::optional<WindowCover> cover_;
  bool open_ = true;
};

// --- snapshots of a cell grid, for tests and diagnostics ---
// Row `row` (1..25) as UTF-8, every cell shown as its screen glyph, 80
// glyphs long.
std::string RowText(const CellGrid& cells, int row);
// The 25 rows as UTF-8 glyphs with the trailing blanks removed.
std::vector<std::string> ScreenText(const CellGrid& cells);
// The glyphs of a rectangle, one string per row, blanks kept.
std::vector<std::string> RegionText(const CellGrid& cells, const TextWindow& area);
// The attributes of the 25 rows, two upper-case hex digits per cell.
std::vector<std::string> AttributeMap(const CellGrid& cells);
// The attribute at a screen position (07h outside the screen).
std::uint8_t AttributeAt(const CellGrid& cells, int column, int row);
// True when every cell of the rectangle has the attribute.
bool AreaHasAttribute(const CellGrid& cells, const TextWindow& area, std::uint8_t attribute);

}  // namespace radix::kit
