// A scripted session of the main screen for the tests of its windows and
// flows: the start-up state, keys pushed into the scripted terminal, every
// frame kept, and questions about what was shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/cp866.h"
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
  ReportSteps steps;  // empty: F5's reports do nothing

  void SetUp() override {
    SetStartState(state, 0);
    terminal.script.SetStartTime({1995, 5, 7, 9, 5, 7});
  }

  // Runs the main screen over the keys and Alt-X after them.
  void Run(const std::vector<kit::KeyCode>& keys) {
    terminal.frames.clear();
    terminal.script.PushKeys(keys);
    terminal.script.PushKey(kit::keys::kAltX);
    ASSERT_EQ(MainScreen(console, state, steps), MainScreenExit::kQuit);
  }
  // Runs the main screen over the keys until it returns by itself.
  MainScreenExit RunUntilExit(const std::vector<kit::KeyCode>& keys) {
    terminal.frames.clear();
    terminal.script.PushKeys(keys);
    return MainScreen(console, state, steps);
  }
  // CP866 text typed key by key, as a list of keys.
  static std::vector<kit::KeyCode> Typed(std::string_view utf8) {
    std::vector<kit::KeyCode> keys;
    for (const char c : Cp866FromUtf8(utf8)) keys.push_back(static_cast<std::uint8_t>(c));
    return keys;
  }
  static std::vector<kit::KeyCode> Join(std::initializer_list<std::vector<kit::KeyCode>> parts) {
    std::vector<kit::KeyCode> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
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
  // The first (last) frame in which row `row` holds the UTF-8 text.
  const kit::CellGrid* FrameWith(int row, std::string_view utf8) const {
    for (const auto& frame : terminal.frames)
      if (kit::RowText(frame, row).find(utf8) != std::string::npos) return &frame;
    return nullptr;
  }
  const kit::CellGrid* LastFrameWith(int row, std::string_view utf8) const {
    for (auto it = terminal.frames.rbegin(); it != terminal.frames.rend(); ++it)
      if (kit::RowText(*it, row).find(utf8) != std::string::npos) return &*it;
    return nullptr;
  }
  // `count` glyphs of a row from a column, as UTF-8.
  static std::string TextAt(const kit::CellGrid& frame, int column, int row, int count) {
    return kit::RegionText(frame, {column, row, column + count - 1, row}).front();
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
