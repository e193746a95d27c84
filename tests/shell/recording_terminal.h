// A terminal for the shell's tests: the scripted terminal underneath, with
// every screen it is shown kept in order, so that a test can look at a box
// or a dark screen that was on the terminal only for a while.
#pragma once

#include <algorithm>
#include <vector>

#include "kit/screen.h"
#include "kit/scripted_terminal.h"

namespace radix::testing {

class RecordingTerminal final : public kit::Terminal {
 public:
  kit::ScriptedTerminal script;
  std::vector<kit::CellGrid> frames;

  bool KeyWaiting() override { return script.KeyWaiting(); }
  kit::KeyCode ReadKey() override { return script.ReadKey(); }
  void Show(const kit::CellGrid& cells, const kit::CursorState& cursor) override {
    frames.push_back(cells);
    script.Show(cells, cursor);
  }
  kit::LocalDateTime Now() override { return script.Now(); }
  void Sleep(int milliseconds) override { script.Sleep(milliseconds); }
  void Tone(int hertz, int milliseconds) override { script.Tone(hertz, milliseconds); }

  // True when some frame shown was blanks in one attribute all over.
  bool ShowedBlankScreen(std::uint8_t attribute) const {
    return std::any_of(frames.begin(), frames.end(), [attribute](const kit::CellGrid& grid) {
      return std::all_of(grid.begin(), grid.end(),
                         [attribute](const kit::Cell& c) { return c.character == ' ' && c.attribute == attribute; });
    });
  }
};

}  // namespace radix::testing
