// Console: the screen the widgets draw on, the terminal that shows it, and
// the key source the widgets read from. Widgets take it by reference; there
// is no global console.
#pragma once

#include <functional>

#include "kit/screen.h"
#include "kit/terminal.h"

namespace radix::kit {

// Where widgets get their keys. Empty means "straight from the terminal".
using KeySource = std::function<KeyCode()>;

class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Terminal& terminal() { return terminal_; }

  // Shows the screen's cells and cursor on the terminal; nothing is sent
  // when they have not changed since the last time they were shown.
  void Flush();

  // Flushes, then reads one key through the key source.
  KeyCode ReadKey();
  // Flushes, then reads one key from the terminal itself, past the key
  // source. A key source that polls with a clock reads its keys this way.
  KeyCode ReadTerminalKey();
  // True when the terminal has a key waiting; never blocks.
  bool KeyWaiting() { return terminal_.KeyWaiting(); }

  // Replaces the key source; an empty function restores the terminal's own.
  // A source reads its keys with ReadTerminalKey (ReadKey would call it
  // again).
  void SetKeySource(KeySource source) { key_source_ = std::move(source); }
  bool HasKeySource() const { return static_cast<bool>(key_source_); }

  void Delay(int milliseconds) { terminal_.Sleep(milliseconds); }
  void Tone(int hertz, int milliseconds) { terminal_.Tone(hertz, milliseconds); }
  LocalDateTime Now() { return terminal_.Now(); }

 private:
  Terminal& terminal_;
  Screen screen_;
  KeySource key_source_;
  bool shown_once_ = false;
  CellGrid shown_cells_{};
  CursorState shown_cursor_{};
};

}  // namespace radix::kit
