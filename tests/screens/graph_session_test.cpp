// A session at the workstation: F5 and "Ближние планеты" print the transit
// graph to a printer file; End in the middle stops it and the next run
// starts clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/signals.h"
#include "screens/graph_print_run.h"
#include "screens/main_loop.h"
#include "screen_session.h"
#include "screens/report_runs.h"

namespace radix {
namespace {

// The print runs as F5 and the main loop start them.
using namespace radix::testing;  // NOLINT

namespace fs = std::filesystem;
using namespace kit::keys;

class GraphSession : public testing::ScreenSession {
 protected:
  void SetUp() override {
    ScreenSession::SetUp();
    std::string pattern = (fs::temp_directory_path() / "radix-session-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    printer_path_ = (dir_ / "LPT1.PRN").string();
    state.printer = std::make_unique<kit::PrinterDevice>(printer_path_);
    steps = testing::ProgramSteps();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Printed() const {
    std::ifstream in(printer_path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The near-planets graph of the start charts, computed on its own.
  static std::string NearGraphOfTheStart() {
    ProgramState fresh;
    SetStartState(fresh, 0);
    ComputeSlotChart(fresh.charts[kNatalSlot], fresh.settings.chart, fresh.tables);
    SelectGraph(fresh, 1);
    MemorySink sink;
    ReportHost host;
    RunGraphReport(fresh, sink, host);
    return sink.bytes();
  }

  fs::path dir_;
  std::string printer_path_;
};

TEST_F(GraphSession, FiveAndNearPlanetsPrintTheGraph) {
  terminal.script.PushKeys({kF5, kEnter});
  // Read by "Печать завершена" only: a key waiting during the rows is dropped.
  terminal.script.PushKey(kEnter, 1000);
  terminal.script.PushKey(kAltX, 100);
  EXPECT_EQ(RunWorkstation(console, state, steps), 0);
  EXPECT_TRUE(Showed("END-принудительная остановка печати"));
  EXPECT_TRUE(Showed("Печать завершена"));
  const std::string printed = Printed();
  EXPECT_GT(printed.size(), 50000u);
  EXPECT_TRUE(printed == NearGraphOfTheStart());
}

TEST_F(GraphSession, EndInTheMiddleStopsAndTheNextRunStartsClean) {
  // End comes while row 300 is being drawn; the keys after it come once the
  // main screen is back.
  int polls = 0;
  const auto run = steps.run_report;
  class Pressing : public ReportHost {
   public:
    Pressing(ReportHost& inner, std::function<void()> at_row_300, int& polls)
        : inner_(inner), at_row_300_(std::move(at_row_300)), polls_(polls) {}
    bool StopRequested() override {
      if (++polls_ == 301) at_row_300_();
      return inner_.StopRequested();
    }
    bool PrinterReady() override { return inner_.PrinterReady(); }
    void Pause(int milliseconds) override { inner_.Pause(milliseconds); }

   private:
    ReportHost& inner_;
    std::function<void()> at_row_300_;
    int& polls_;
  };
  steps.run_report = [&](ProgramState& s, const ReportParameters& parameters, ByteSink& sink, ReportHost& host) {
    Pressing pressing(host, [this] {
      terminal.script.PushKey(kEnd);
      terminal.script.PushKey(kF5, 1000);
      terminal.script.PushKey(kEnter);
      terminal.script.PushKey(kEnter, 1000);
      terminal.script.PushKey(kAltX, 100);
    }, polls);
    return run(s, parameters, sink, pressing);
  };
  terminal.script.PushKeys({kF5, kEnter});
  EXPECT_EQ(RunWorkstation(console, state, steps), 0);
  EXPECT_GT(polls, 701);  // both runs asked
  const std::string whole = NearGraphOfTheStart();
  const std::string printed = Printed();
  ASSERT_GT(printed.size(), whole.size());
  const std::string stopped = printed.substr(0, printed.size() - whole.size());
  EXPECT_TRUE(printed.substr(stopped.size()) == whole);
  EXPECT_TRUE(whole.compare(0, stopped.size(), stopped) == 0);
  EXPECT_EQ(whole.substr(stopped.size(), 3), "\x1B" "3\x18");  // the partly drawn band is not printed
}

// A graph printed to a file that cannot take it (here the file-size limit,
// as a full disk): the program is not killed, says why, and the file keeps
// what it had, without a fragment of the graph. The program's own signal
// setting is the one that lets the write fail.
TEST_F(GraphSession, AGraphThatDoesNotFitInTheFileLeavesItAsItWas) {
  { std::ofstream(printer_path_, std::ios::binary) << "earlier report\r\n"; }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    IgnoreFileSizeSignal();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 20000;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
    terminal.script.PushKeys({kF5, kEnter});
    terminal.script.PushKey(kEnter, 1000);  // the failure's message
    terminal.script.PushKey(kAltX, 100);
    const int status = RunWorkstation(console, state, steps);
    const bool said = Showed("Ошибка принтера") && Showed("запись: файл слишком велик") && !Showed("Печать завершена");
    std::_Exit(status == 0 && said ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Printed(), "earlier report\r\n");
}

}  // namespace
}  // namespace radix
