// A scripted session of the main screen for the tests of its windows and
// flows: the start-up state, keys pushed into the scripted terminal, every
// frame kept, and questions about what was shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_list.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "screens/main_screen.h"
#include "shell/program_state.h"
#include "shell/recording_terminal.h"
#include "shell/startup.h"

namespace radix::testing {

class ScreenSession : public ::testing::Test {
 protected:
  RecordingTerminal terminal;
  kit::Console console{terminal};
  ProgramState state;

  void SetUp() override {
    SetStartState(state, 0);
    terminal.script.SetStartTime({1995, 5, 7, 9, 5, 7});
  }

  // Runs the main screen over the keys and Alt-X after them.
  void Run(const std::vector<kit::KeyCode>& keys) {
    terminal.frames.clear();
    terminal.script.PushKeys(keys);
    terminal.script.PushKey(kit::keys::kAltX);
    ASSERT_EQ(MainScreen(console, state), MainScreenExit::kQuit);
  }
  // The first frame of the last run, and the last one before Alt-X cleared it.
  const kit::CellGrid& Opening() const { return terminal.frames.front(); }
  const kit::CellGrid& Closing() const { return terminal.frames.at(terminal.frames.size() - 2); }

  // True when some frame of the last run showed the UTF-8 text.
  bool Showed(std::string_view utf8) const { return FrameShowing(utf8) != nullptr; }
  const kit::CellGrid* FrameShowing(std::string_view utf8) const {
    for (const auto& frame : terminal.frames)
      for (const auto& row : kit::ScreenText(frame))
        if (row.find(utf8) != std::string::npos) return &frame;
    return nullptr;
  }
  // Every cell of two frames alike but those of the clock on row 2.
  static bool SameButTheClock(const kit::CellGrid& a, const kit::CellGrid& b) {
    for (int row = 1; row <= kit::kScreenRows; ++row) {
      if (row == 2) continue;
      for (int column = 1; column <= kit::kScreenColumns; ++column) {
        const std::size_t i = static_cast<std::size_t>((row - 1) * kit::kScreenColumns + column - 1);
        if (!(a[i] == b[i])) return false;
      }
    }
    return true;
  }
};

}  // namespace radix::testing
