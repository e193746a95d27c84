// Terminal: what the kit needs of the outside world, behind one interface.
// Back ends: the ncurses one for people, the scripted one for tests. Nothing
// outside src/kit knows which one runs.
#pragma once

#include <array>
#include <cstdint>

namespace radix::kit {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// One text-mode cell: a CP866 character and an attribute byte (background
// in the high nibble, foreground in the low; bit 7 is the blink bit, shown
// as a bright background).
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  constexpr bool operator==(const Cell&) const = default;
};

using CellGrid = std::array<Cell, kScreenColumns * kScreenRows>;  // row-major, row 1 first

// A 16-bit BIOS key code: scan code in the high byte, character in the low.
using KeyCode = std::uint16_t;

struct LocalDateTime {
  int year = 1995, month = 5, day = 7;
  int hour = 9, minute = 5, second = 7;
};

struct CursorState {
  int column = 1;  // 1-based
  int row = 1;     // 1-based
  bool visible = true;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // True when a key can be read without waiting. Never blocks.
  virtual bool KeyWaiting() = 0;
  // The next key; waits for it.
  virtual KeyCode ReadKey() = 0;
  // Brings the terminal up to date with the cells and the cursor.
  virtual void Show(const CellGrid& cells, const CursorState& cursor) = 0;
  // The machine's local date and time.
  virtual LocalDateTime Now() = 0;
  virtual void Sleep(int milliseconds) = 0;
  // Starts a tone of the given pitch and length (may be silent) and returns
  // at once: a tone never holds up the keys.
  virtual void Tone(int hertz, int milliseconds) = 0;
};

}  // namespace radix::kit
