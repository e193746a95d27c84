#include "screens/main_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "shell/recording_terminal.h"
#include "shell/startup.h"

namespace radix {
namespace {

TEST(GraphHeader, NameDateAndPackedPlace) {
  ProgramState state;
  SetStartState(state, 0);
  EXPECT_EQ(GraphHeaderLine(state.charts[kNatalSlot]),
            "  Name: NonName  02.04.1963 01:30 GMT    Lat=55.0000 Long=37.0000");
  ChartSlot south = state.charts[kNatalSlot];
  south.geo_latitude = -(33.0 + 30.0 / 60);
  south.geo_longitude = 7.5;
  EXPECT_EQ(GraphHeaderLine(south), "  Name: NonName  02.04.1963 01:30 GMT    Lat=-33.3000 Long= 7.3000");
}

class PrintRun : public ::testing::Test {
 protected:
  testing::RecordingTerminal terminal;
  kit::Console console{terminal};
  ProgramState state;
  std::vector<double> steps_at;
  std::vector<std::string> headers;
  std::vector<int> rows;
  std::function<void(int)> on_row = [](int) {};
  ReportSteps steps{
      [this](ProgramState&, double moment) { steps_at.push_back(moment); },
      [this](ProgramState&, std::string_view header) { headers.emplace_back(header); },
      [this](ProgramState&, int row) {
        rows.push_back(row);
        on_row(row);
      },
  };

  void SetUp() override {
    SetStartState(state, 0);
    console.screen().FillArea({1, 1, 80, 25}, kit::Cell{'.', 0x1E});
  }
  bool Showed(std::string_view utf8) const {
    for (const auto& frame : terminal.frames)
      for (const auto& row : kit::ScreenText(frame))
        if (row.find(utf8) != std::string::npos) return true;
    return false;
  }
};

TEST_F(PrintRun, PrinterNotReadyPrintsNothing) {
  state.settings.printer_check = true;  // and no printer at all
  terminal.script.PushKey(kit::keys::kEnter);
  const kit::CellGrid before = console.screen().Cells();
  PrintTransitGraph(console, state, steps);
  EXPECT_EQ(steps_at, std::vector<double>{state.graph_moment});
  EXPECT_TRUE(headers.empty());
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(Showed("Принтер не готов к работе"));
  EXPECT_EQ(kit::AttributeAt(terminal.frames.front(), 30, 10), 0x4A);
  EXPECT_EQ(console.screen().Cells(), before);
}

TEST_F(PrintRun, AWholeRunDrawsSevenHundredAndOneRows) {
  state.settings.printer_check = false;
  // The key that closes "Печать завершена"; one waiting during the rows would be dropped.
  on_row = [this](int row) {
    if (row == 700) terminal.script.PushKey(kit::keys::kEnter);
  };
  const kit::CellGrid before = console.screen().Cells();
  PrintTransitGraph(console, state, steps);
  ASSERT_EQ(rows.size(), 701u);
  EXPECT_EQ(rows.front(), 0);
  EXPECT_EQ(rows.back(), 700);
  EXPECT_EQ(headers, std::vector<std::string>{GraphHeaderLine(state.charts[kNatalSlot])});
  EXPECT_TRUE(Showed("END-принудительная остановка печати"));
  EXPECT_EQ(kit::AttributeAt(terminal.frames.front(), 24, 10), 0x4E);
  EXPECT_TRUE(Showed("Печать завершена"));
  EXPECT_EQ(terminal.script.SleptMilliseconds(), 100);
  EXPECT_EQ(console.screen().Cells(), before);
  EXPECT_EQ(terminal.script.Shown(), before);
}

TEST_F(PrintRun, EndStopsBetweenRowsOtherKeysAreDropped) {
  state.settings.printer_check = false;
  on_row = [this](int row) {
    if (row == 50) terminal.script.PushKey('x');
    if (row == 100) terminal.script.PushKey(kit::keys::kEnd);
  };
  const kit::CellGrid before = console.screen().Cells();
  PrintTransitGraph(console, state, steps);
  EXPECT_EQ(rows.size(), 101u);
  EXPECT_EQ(terminal.script.KeysLeft(), 0u);
  EXPECT_FALSE(Showed("Печать завершена"));
  EXPECT_EQ(console.screen().Cells(), before);
}

}  // namespace
}  // namespace radix
