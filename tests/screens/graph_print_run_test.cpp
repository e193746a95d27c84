// The print runs and a printer that fails or takes nothing: the notice that
// End gives the report up, and the same answer from the graph, the
// progression table and the state matrix for a printer that cannot be
// opened.
#include "screens/graph_print_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/keys.h"
#include "kit/printer_device.h"
#include "kit/screen.h"
#include "kit/scripted_terminal.h"
#include "screens/main_loop.h"
#include "screens/printer_sink.h"
#include "screens/report_print_run.h"
#include "shell/compute.h"
#include "shell/startup.h"
#include "screens/report_runs.h"

namespace radix {
namespace {

// The print runs as F5 and the main loop start them.
using namespace radix::testing;  // NOLINT

constexpr int kNoticeColumn = 13;
constexpr int kNoticeRow = 12;

bool ShowsNotice(const kit::CellGrid& cells) {
  return kit::RowText(cells, kNoticeRow).find("Принтер не принимает данные. END - отказаться от печати") !=
         std::string::npos;
}

// A user at the terminal: every message box is answered with Enter, and,
// when asked to, End is pressed as soon as the notice is on the screen.
class UserTerminal final : public kit::Terminal {
 public:
  kit::ScriptedTerminal script;
  std::vector<kit::CellGrid> frames;
  bool end_on_notice = false;

  UserTerminal() { script.SetExhaustedKey(kit::keys::kEnter); }
  bool KeyWaiting() override { return script.KeyWaiting(); }
  kit::KeyCode ReadKey() override { return script.ReadKey(); }
  void Show(const kit::CellGrid& cells, const kit::CursorState& cursor) override {
    frames.push_back(cells);
    script.Show(cells, cursor);
    if (end_on_notice && ShowsNotice(cells)) {
      script.PushKey(kit::keys::kEnd);
      end_on_notice = false;
    }
  }
  kit::LocalDateTime Now() override { return script.Now(); }
  void Sleep(int milliseconds) override { script.Sleep(milliseconds); }
  void Tone(int hertz, int milliseconds) override { script.Tone(hertz, milliseconds); }

  bool Showed(std::string_view utf8) const {
    return std::any_of(frames.begin(), frames.end(), [utf8](const kit::CellGrid& frame) {
      const auto rows = kit::ScreenText(frame);
      return std::any_of(rows.begin(), rows.end(), [utf8](const std::string& row) { return row.find(utf8) != std::string::npos; });
    });
  }
  // The first frame with the notice, or -1.
  int FirstNoticeFrame() const {
    const auto found = std::find_if(frames.begin(), frames.end(), ShowsNotice);
    return found == frames.end() ? -1 : static_cast<int>(found - frames.begin());
  }
};

enum class Report { kGraph, kProgressionTable, kStateMatrix };

class PrintRuns : public ::testing::Test {
 protected:
  UserTerminal terminal;
  kit::Console console{terminal};
  ProgramState state;
  ReportSteps steps;

  void SetUp() override {
    SetStartState(state, 0);
    ChartSlot& natal = state.charts[kNatalSlot];
    ComputeSlotChart(natal, state.settings.chart, state.tables);
    SelectGraph(state, 1);
    steps = testing::ProgramSteps();
    console.screen().FillArea({1, 1, 80, 25}, kit::Cell{'.', 0x1E});
  }
  void Start(Report run) {
    switch (run) {
      case Report::kGraph:
        PrintTransitGraph(console, state, steps);
        break;
      case Report::kProgressionTable:
        PrintProgressionTableRun(console, state);
        break;
      case Report::kStateMatrix:
        BuildStateMatrixRun(console, state, true, "");
        break;
    }
  }
};

TEST_F(PrintRuns, TheNoticeComesAfterAFewSecondsWithoutProgressAndGoesAgain) {
  PrintRunHost host(console, state);
  const kit::PrinterWait keep_waiting = host.KeepWaiting();
  const kit::CellGrid before = console.screen().Cells();
  EXPECT_TRUE(keep_waiting(kPrinterStalledNoticeDelay - 100));
  EXPECT_FALSE(ShowsNotice(terminal.script.Shown()));
  EXPECT_TRUE(keep_waiting(kPrinterStalledNoticeDelay));
  ASSERT_TRUE(ShowsNotice(terminal.script.Shown()));
  EXPECT_EQ(kit::AttributeAt(terminal.script.Shown(), kNoticeColumn, kNoticeRow), 0x4E);
  EXPECT_TRUE(keep_waiting(kPrinterStalledNoticeDelay + 100));  // shown once: what it covers is kept once
  // A wait that starts again: the printer took bytes meanwhile.
  EXPECT_TRUE(keep_waiting(100));
  EXPECT_EQ(terminal.script.Shown(), before);
  EXPECT_EQ(console.screen().Cells(), before);
}

TEST_F(PrintRuns, AWriteThePrinterTakesTakesTheNoticeAway) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("radix_notice_" + std::to_string(::getpid()) + ".prn");
  state.printer = std::make_unique<kit::PrinterDevice>(path.string());
  PrintRunHost host(console, state);
  PrinterSink sink = host.PrinterOutput();
  const kit::CellGrid before = console.screen().Cells();
  sink.KeepWaiting()(kPrinterStalledNoticeDelay);
  ASSERT_TRUE(ShowsNotice(terminal.script.Shown()));
  EXPECT_TRUE(sink.Write("x"));
  EXPECT_EQ(terminal.script.Shown(), before);
  state.printer.reset();
  std::filesystem::remove(path);
}

TEST_F(PrintRuns, TheNoticeGoesWhenTheCommandStartsReading) {
  state.settings.printer_check = false;
  state.printer = std::make_unique<kit::PrinterDevice>("|sleep 5; cat >/dev/null");
  steps = testing::StepsRunning([](ProgramState&, ByteSink& sink, ReportHost&) {
    GraphRunResult result;
    for (int k = 0; k < 16 && result.end == ReportEnd::kCompleted; ++k)
      if (!sink.Write(std::string(1 << 16, '\0'))) result.end = ReportEnd::kOutputFailed;
    return result;
  });
  const kit::CellGrid before = console.screen().Cells();
  PrintTransitGraph(console, state, steps);
  const int notice = terminal.FirstNoticeFrame();
  ASSERT_GE(notice, 0);
  // Still in the run, with the End hint: the notice is gone.
  const auto after = std::find_if(terminal.frames.begin() + notice, terminal.frames.end(), [](const kit::CellGrid& frame) {
    return !ShowsNotice(frame) && kit::RowText(frame, 10).find("END-принудительная остановка печати") != std::string::npos;
  });
  EXPECT_NE(after, terminal.frames.end());
  EXPECT_TRUE(terminal.Showed("Печать завершена"));
  EXPECT_FALSE(terminal.Showed("Ошибка принтера"));
  EXPECT_EQ(console.screen().Cells(), before);
}

class EachPrintRun : public PrintRuns, public ::testing::WithParamInterface<Report> {};

// The graph fits in a pipe and waits for the command's end; the progression
// table fills the pipe and waits in a write.
TEST_P(EachPrintRun, APrinterThatTakesNothingIsNoticedAndEndGivesTheReportUp) {
  state.settings.printer_check = false;
  state.printer = std::make_unique<kit::PrinterDevice>("|exec sleep 5");
  terminal.end_on_notice = true;
  const kit::CellGrid before = console.screen().Cells();
  Start(GetParam());
  const int notice = terminal.FirstNoticeFrame();
  ASSERT_GE(notice, 0);
  EXPECT_EQ(kit::AttributeAt(terminal.frames[static_cast<std::size_t>(notice)], kNoticeColumn, kNoticeRow), 0x4E);
  EXPECT_EQ(terminal.script.KeysLeft(), 0u);  // End was read
  EXPECT_FALSE(terminal.Showed("Ошибка принтера"));
  EXPECT_FALSE(terminal.Showed("Печать завершена"));
  EXPECT_FALSE(ShowsNotice(terminal.script.Shown()));
  EXPECT_EQ(console.screen().Cells(), before);
}

// A printer that could not be opened: with the printer test the report is
// refused as not ready; without it the failure names the open.
TEST_P(EachPrintRun, APrinterThatCouldNotBeOpenedGivesTheSameAnswer) {
  const std::string destination = "/nonexistent-dir/x.prn";
  state.printer = std::make_unique<kit::PrinterDevice>(destination);
  const kit::CellGrid before = console.screen().Cells();
  for (const bool printer_check : {true, false}) {
    SCOPED_TRACE(printer_check);
    state.settings.printer_check = printer_check;
    terminal.frames.clear();
    Start(GetParam());
    EXPECT_EQ(terminal.Showed("Принтер не готов к работе"), printer_check);
    EXPECT_EQ(terminal.Showed("Ошибка принтера"), !printer_check);
    EXPECT_EQ(terminal.Showed(destination + ": открытие: нет такого файла или папки"), !printer_check);
    EXPECT_FALSE(terminal.Showed("Печать завершена"));
    EXPECT_EQ(console.screen().Cells(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, EachPrintRun,
                         ::testing::Values(Report::kGraph, Report::kProgressionTable, Report::kStateMatrix));

}  // namespace
}  // namespace radix
