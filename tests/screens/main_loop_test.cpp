// The print run of the transit graph: the printer test, the End hint, End
// between rows, the closing message, the screen put back, and the graph's
// bytes in a printer file.
#include "screens/main_loop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "base/cp866.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "reports/graph_run.h"
#include "screens/graph_print_run.h"
#include "shell/recording_terminal.h"
#include "shell/startup.h"
#include "sphere/calendar.h"
#include "screens/report_runs.h"

namespace radix {
namespace {

// The print runs as F5 and the main loop start them.
using namespace radix::testing;  // NOLINT

// Steps with only the transit graph's run.
template <class Run>
ReportSteps GraphOnly(Run run) {
  return testing::StepsRunning(std::move(run));
}

namespace fs = std::filesystem;

class PrintRun : public ::testing::Test {
 protected:
  testing::RecordingTerminal terminal;
  kit::Console console{terminal};
  ProgramState state;
  std::vector<int> rows;
  std::function<void(int)> on_row = [](int) {};
  // A graph of 701 rows that asks to stop between two rows, as the real one.
  ReportSteps steps = GraphOnly([this](ProgramState&, ByteSink&, ReportHost& host) {
    GraphRunResult result;
    for (int row = 0; row <= 700; ++row) {
      if (host.StopRequested()) {
        result.end = ReportEnd::kStopped;
        return result;
      }
      rows.push_back(row);
      on_row(row);
    }
    return result;
  });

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
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(Showed("Принтер не готов к работе"));
  EXPECT_EQ(kit::AttributeAt(terminal.frames.front(), 30, 10), 0x4A);
  EXPECT_EQ(console.screen().Cells(), before);
}

TEST_F(PrintRun, AWholeRunDrawsSevenHundredAndOneRows) {
  state.settings.printer_check = false;
  // The key that closes "Печать завершена"; one waiting during the rows would be dropped.
  on_row = [this](int row) {
    if (row == 700) terminal.script.PushKey(kit::keys::kEnter, 10);
  };
  const kit::CellGrid before = console.screen().Cells();
  PrintTransitGraph(console, state, steps);
  ASSERT_EQ(rows.size(), 701u);
  EXPECT_TRUE(Showed("END-принудительная остановка печати"));
  EXPECT_EQ(kit::AttributeAt(terminal.frames.front(), 24, 10), 0x4E);
  EXPECT_TRUE(Showed("Печать завершена"));
  EXPECT_EQ(console.screen().Cells(), before);
  EXPECT_EQ(terminal.script.Shown(), before);
}

// "Печать завершена" says where the printout went.
TEST(PrintDoneText, NamesThePrintersDestination) {
  EXPECT_EQ(Cp866ToUtf8(PrintDoneText(nullptr)), "Печать завершена");
  const std::string file = (std::filesystem::temp_directory_path() / ("radix_done_" + std::to_string(::getpid()))).string();
  {
    const kit::PrinterDevice printer(file);
    EXPECT_EQ(Cp866ToUtf8(PrintDoneText(&printer)), "Печать завершена\r\nв файл " + file);
  }
  std::filesystem::remove(file);
  const kit::PrinterDevice pipe("|cat >/dev/null");
  EXPECT_EQ(Cp866ToUtf8(PrintDoneText(&pipe)), "Печать завершена\r\nкоманде |cat >/dev/null");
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

// F5: the natal chart computed, then the graph type chosen.
void ComputeNatalAndSelect(ProgramState& state, int graph_type) {
  ChartSlot& natal = state.charts[kNatalSlot];
  ComputeSlotChart(natal, state.settings.chart, state.tables);
  SelectGraph(state, graph_type);
}

// The real graph into a printer file, as F5 and "Ближние планеты" start it.
class GraphPrintRun : public PrintRun {
 protected:
  void SetUp() override {
    PrintRun::SetUp();
    std::string pattern = (fs::temp_directory_path() / "radix-graph-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    printer_path_ = (dir_ / "LPT1.PRN").string();
    state.printer = std::make_unique<kit::PrinterDevice>(printer_path_);
    ComputeNatalAndSelect(state, 1);
    steps = testing::ProgramSteps();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Printed() const {
    std::ifstream in(printer_path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The same graph computed on its own into memory, as radix-tool does.
  std::string GraphInMemory() {
    ProgramState fresh;
    SetStartState(fresh, 0);
    ComputeNatalAndSelect(fresh, 1);
    MemorySink sink;
    ReportHost host;
    EXPECT_EQ(RunGraphReport(fresh, sink, host).end, ReportEnd::kCompleted);
    return sink.bytes();
  }

  fs::path dir_;
  std::string printer_path_;
};

TEST_F(GraphPrintRun, TheProgramsGraphIsTheReportOfItsCharts) {
  // What radix-tool computes for the natal chart of the start and the
  // transit start: the report on its own, from the same charts.
  ProgramState fresh;
  SetStartState(fresh, 0);
  ComputeNatalAndSelect(fresh, 1);
  GraphRunInput input;
  input.configuration = SelectGraphType(1, fresh.charts[kNatalSlot].marks);
  input.start_moment = MomentFromDate(1991, 11, 20, 0.0);
  const Chart natal = ChartOfSlot(fresh.charts[kNatalSlot]);
  GraphContext context{natal, fresh.settings.chart, fresh.settings.current_aspects, fresh.tables};
  MemorySink sink;
  ReportHost host;
  RunTransitGraph(input, context, sink, host);
  EXPECT_TRUE(sink.bytes() == GraphInMemory());
}

TEST_F(GraphPrintRun, PrintsTheGraphAndEndsWithTheMessage) {
  const double transit_moment = state.charts[kTransitSlot].moment;
  terminal.script.PushKey(kit::keys::kEnter, 1000);  // read by the closing message only
  const kit::CellGrid before = console.screen().Cells();
  PrintTransitGraph(console, state, steps);
  EXPECT_TRUE(Showed("Печать завершена"));
  EXPECT_EQ(console.screen().Cells(), before);
  const std::string printed = Printed();
  EXPECT_GT(printed.size(), 50000u);
  EXPECT_TRUE(printed == GraphInMemory());
  EXPECT_EQ(terminal.script.SleptMilliseconds() >= 100, true);  // the pause after the header
  // The transit chart of the program is not moved by the run.
  EXPECT_EQ(state.charts[kTransitSlot].moment, transit_moment);
}

// A host that lets End arrive after a number of questions, as a user would
// press it in the middle of a run.
class EndAfter : public ReportHost {
 public:
  EndAfter(ReportHost& inner, kit::ScriptedTerminal& script, int polls) : inner_(inner), script_(script), polls_(polls) {}
  bool StopRequested() override {
    if (--polls_ == 0) script_.PushKey(kit::keys::kEnd);
    return inner_.StopRequested();
  }
  bool PrinterReady() override { return inner_.PrinterReady(); }
  void Pause(int milliseconds) override { inner_.Pause(milliseconds); }

 private:
  ReportHost& inner_;
  kit::ScriptedTerminal& script_;
  int polls_;
};

TEST_F(GraphPrintRun, EndInTheMiddleStopsAndTheNextRunStartsClean) {
  ReportSteps stopping = GraphOnly([this](ProgramState& s, ByteSink& sink, ReportHost& host) {
    EndAfter end_after(host, terminal.script, 301);
    return RunGraphReport(s, sink, end_after);
  });
  const kit::CellGrid before = console.screen().Cells();
  PrintTransitGraph(console, state, stopping);
  EXPECT_FALSE(Showed("Печать завершена"));
  EXPECT_EQ(console.screen().Cells(), before);
  const std::string stopped = Printed();
  const std::string whole = GraphInMemory();
  // Rows 0..299 were drawn: 37 bands printed, the 38th dropped.
  ASSERT_LT(stopped.size(), whole.size());
  EXPECT_TRUE(whole.substr(0, stopped.size()) == stopped);
  EXPECT_EQ(whole.substr(stopped.size(), 3), "\x1B" "3\x18");

  terminal.script.PushKey(kit::keys::kEnter, 1000);
  PrintTransitGraph(console, state, steps);
  EXPECT_TRUE(Printed() == stopped + whole);
  EXPECT_TRUE(Showed("Печать завершена"));
}

TEST_F(PrintRun, EndGivesUpAPrinterThatTakesNothing) {
  // A printer whose command reads nothing: once the pipe is full the write
  // waits, asking between slices; End (already waiting) gives the report up
  // without a failure message.
  state.settings.printer_check = false;
  state.printer = std::make_unique<kit::PrinterDevice>("|sleep 2");
  steps = GraphOnly([](ProgramState&, ByteSink& sink, ReportHost&) {
    GraphRunResult result;
    if (!sink.Write(std::string(1 << 20, '\0'))) result.end = ReportEnd::kOutputFailed;
    return result;
  });
  terminal.script.PushKey(kit::keys::kEnd);
  const kit::CellGrid before = console.screen().Cells();
  PrintTransitGraph(console, state, steps);
  EXPECT_EQ(terminal.script.KeysLeft(), 0u);
  EXPECT_FALSE(Showed("Ошибка принтера"));
  EXPECT_FALSE(Showed("Печать завершена"));
  EXPECT_EQ(console.screen().Cells(), before);
}

TEST_F(PrintRun, APrinterThatFailsShowsWhyAndTheProgramGoesOn) {
  state.settings.printer_check = false;
  state.printer = std::make_unique<kit::PrinterDevice>("/nonexistent-dir/LPT1.PRN");
  SelectGraph(state, 2);
  steps = testing::ProgramSteps();
  terminal.script.PushKey(kit::keys::kEnter, 1000);
  const kit::CellGrid before = console.screen().Cells();
  PrintTransitGraph(console, state, steps);
  EXPECT_TRUE(Showed("Ошибка принтера"));
  EXPECT_TRUE(Showed("/nonexistent-dir/LPT1.PRN: открытие: нет такого файла или папки"));
  EXPECT_FALSE(Showed("Печать завершена"));
  EXPECT_EQ(console.screen().Cells(), before);
}

// A print command that fails is shown with its own words (what it wrote on
// its standard error, escaped), not only with its exit status.
TEST_F(PrintRun, APrintCommandThatFailsIsShownWithItsOwnMessage) {
  state.settings.printer_check = false;
  std::string folder = (fs::temp_directory_path() / "radix-cmd-XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  std::ofstream(folder + "/p") << "cat >/dev/null; echo 'render: note: a note' >&2\n"
                                  "printf 'render: prints/x.pdf: replace: File exists\\033[2J\\n' >&2; exit 1\n";
  state.printer = std::make_unique<kit::PrinterDevice>("|sh " + folder + "/p");
  SelectGraph(state, 2);
  steps = testing::ProgramSteps();
  terminal.script.PushKey(kit::keys::kEnter, 1000);
  const kit::CellGrid before = console.screen().Cells();
  PrintTransitGraph(console, state, steps);
  EXPECT_TRUE(Showed("Ошибка принтера"));
  EXPECT_TRUE(Showed("закрытие: команда завершилась с кодом 1"));
  EXPECT_TRUE(Showed("render: prints/x.pdf: replace: File exists\\x1B[2J"));
  EXPECT_FALSE(Showed("Печать завершена"));
  EXPECT_EQ(console.screen().Cells(), before);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace radix
