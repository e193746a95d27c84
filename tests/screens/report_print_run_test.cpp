/*
 * Takes the print runs from start to finish on a scripted terminal and checks the bytes written,
 * the boxes shown and the screen left behind. The printer is a device on an ordinary file path
 * inside a temporary folder. Where whole outputs are compared, the expected bytes come from
 * calling the report's writer directly into a MemorySink. One fixture calls the runs without the
 * main screen, the other reaches them by F5. The timing of keys matters: a key already waiting may
 * be read by a run's poll for End, so answers to boxes in the middle of a run are pushed with a
 * delay.
 */
#include "screens/report_print_run.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "ephemeris/chart_driver.h"
#include "kit/keys.h"
#include "kit/printer_device.h"
#include "kit/screen.h"
#include "reports/progression_table.h"
#include "reports/state_matrix.h"
#include "screens/screen_session.h"
#include "shell/recording_terminal.h"
#include "shell/startup.h"
#include "sphere/house_system.h"
#include "screens/report_runs.h"

namespace radix {
namespace {

// The print runs as F5 and the main loop start them.
using namespace radix::testing;  // NOLINT

// Binary mode keeps the bytes as they were written. A file that cannot be opened gives an empty
// string, so a missing file and an empty one look alike here.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TablePrintRun : public ::testing::Test {
 protected:
  // Declared before console, which is built on it, so that it is also destroyed after it.
  testing::RecordingTerminal terminal;
  kit::Console console{terminal};
  ProgramState state;
  std::filesystem::path directory;

  void SetUp() override {
    SetStartState(state, 0);
    // F5 computes the natal chart before it starts a report. No main screen runs in this fixture,
    // so it is done here.
    ComputeSlotChart(state.charts[kNatalSlot], state.settings.chart, state.tables);
    // The test's name in the path gives each test a folder of its own; removing it first clears
    // what an interrupted run may have left.
    directory = std::filesystem::temp_directory_path() /
                ("radix_table_run_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    // A pattern no box would leave behind, so comparing the cells before and after a run shows
    // whether the screen was put back.
    console.screen().FillArea({1, 1, 80, 25}, kit::Cell{'.', 0x1E});
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  // Points state.printer at a file and returns its path. The device still exists when the tests
  // read the file, so they rely on the run having written everything out before it returns.
  std::filesystem::path UseFilePrinter() {
    const std::filesystem::path path = directory / "LPT1.PRN";
    state.printer = std::make_unique<kit::PrinterDevice>(path.string());
    return path;
  }
  // Looks at every frame kept so far, across several runs in one test. The text must stand within
  // a single row; one broken over two rows is not found.
  bool Showed(std::string_view utf8) const {
    for (const auto& frame : terminal.frames)
      for (const auto& row : kit::ScreenText(frame))
        if (row.find(utf8) != std::string::npos) return true;
    return false;
  }
  // A key that only comes once the program waits for one: the runs poll for
  // End without sleeping, so it is never waiting while they poll.
  void PushLateKey() { terminal.script.PushKey(kit::keys::kEnter, 1000); }
};

TEST_F(TablePrintRun, ProgressionsPrinterNotReadyPrintsNothing) {
  state.settings.printer_check = true;
  // The parent folders were never made, so the device cannot create its file.
  state.printer = std::make_unique<kit::PrinterDevice>((directory / "no" / "such" / "printer").string());
  terminal.script.PushKey(kit::keys::kEnter);
  const kit::CellGrid before = console.screen().Cells();
  PrintProgressionTableRun(console, state);
  EXPECT_TRUE(Showed("Принтер не готов к работе"));
  EXPECT_EQ(kit::AttributeAt(terminal.frames.front(), 30, 10), 0x4A);
  EXPECT_EQ(console.screen().Cells(), before);
}

TEST_F(TablePrintRun, ProgressionsPrintTheTableAndLeaveTheTransitStartAlone) {
  state.settings.printer_check = false;
  const std::filesystem::path printer = UseFilePrinter();
  for (int k = 0; k < 5; ++k) PushLateKey();  // page messages
  const kit::CellGrid before = console.screen().Cells();
  // A copy, since the comparison below needs the values from before the run.
  const ChartSlot transit = state.charts[kTransitSlot];
  PrintProgressionTableRun(console, state);

  // The same writer with the same chart and settings, but with a plain host that has no console.
  // Equal bytes show that the messages and pauses of the run leave no trace in the print.
  MemorySink expected;
  ReportHost batch;
  PrintProgressionTable(ChartOfSlot(state.charts[kNatalSlot]), ChartRecord{}, state.settings.chart,
                        state.settings.current_aspects, state.tables, expected, batch);
  EXPECT_EQ(ReadFile(printer), expected.bytes());
  const ChartSlot& after = state.charts[kTransitSlot];
  EXPECT_EQ(after.moment, transit.moment);
  EXPECT_EQ(after.year, transit.year);
  EXPECT_EQ(after.month, transit.month);
  EXPECT_EQ(after.day, transit.day);
  EXPECT_EQ(after.time_of_day, transit.time_of_day);
  EXPECT_TRUE(Showed("END-принудительная остановка печати"));
  EXPECT_TRUE(Showed("Нажите любую клавишу для продолжения печати"));
  EXPECT_EQ(console.screen().Cells(), before);
}

TEST_F(TablePrintRun, ProgressionsEndStopsBeforeTheFirstYear) {
  state.settings.printer_check = false;
  const std::filesystem::path printer = UseFilePrinter();
  // Pushed without a delay, so that it is already waiting at the run's first poll.
  terminal.script.PushKey(kit::keys::kEnd);
  PrintProgressionTableRun(console, state);
  const std::string bytes = ReadFile(printer);
  // The header text, the top rule, the heading and its rule, the closing rule.
  const std::string header = ProgressionHeaderText(ChartOfSlot(state.charts[kNatalSlot])) + "\r\n";
  // Four lines of 614 bytes, 2456 in all, follow the header text; even one year's row would make
  // the file longer.
  EXPECT_EQ(bytes.size(), header.size() + 4 * 614);
  EXPECT_EQ(bytes.substr(0, header.size()), header);
}

TEST_F(TablePrintRun, APrinterFailureIsShownAndTheProgramGoesOn) {
  // With the check off the run goes ahead, and the bad path is met only when it prints.
  state.settings.printer_check = false;
  state.printer = std::make_unique<kit::PrinterDevice>((directory / "no" / "such" / "printer").string());
  PushLateKey();
  BuildStateMatrixRun(console, state, true, "");
  EXPECT_TRUE(Showed("Ошибка принтера"));
  EXPECT_FALSE(Showed("Поменяйте бумагу"));
}

TEST_F(TablePrintRun, MatrixToTheFileNamedForTheChart) {
  // The folder is given without a slash at its end, yet the file is expected inside it: the
  // function puts the separator in.
  const std::string name = StateMatrixFileName(Cp866FromUtf8(directory.string()), state.charts[kNatalSlot].name);
  BuildStateMatrixRun(console, state, false, name);
  const std::filesystem::path file = directory / "NonName.grd";
  ASSERT_TRUE(std::filesystem::exists(file));
  const Chart natal = ChartOfSlot(state.charts[kNatalSlot]);
  MemorySink expected;
  ReportHost batch;
  // The target changes the bytes: the matrix for the printer opens with a control sequence, the
  // one for a file with its title.
  WriteStateMatrix(natal, StateMatrixDegreeLines(natal), StateMatrixTarget::kFile, expected, batch);
  EXPECT_EQ(ReadFile(file), expected.bytes());
  EXPECT_EQ(terminal.script.KeysLeft(), 0u);

  // Made again, the file is replaced, not appended to.
  BuildStateMatrixRun(console, state, false, name);
  EXPECT_EQ(ReadFile(file), expected.bytes());
}

TEST_F(TablePrintRun, AFileThatCannotBeCreatedIsShownWithTheAdvice) {
  const std::string name = "no-such-directory-here/NonName.grd";
  PushLateKey();
  const kit::CellGrid before = console.screen().Cells();
  BuildStateMatrixRun(console, state, false, name);
  EXPECT_TRUE(Showed("Не могу создать файл с именем:"));
  EXPECT_TRUE(Showed("Измените имя карты (ОСНОВНОЕ МЕНЮ F3)"));
  EXPECT_EQ(kit::AttributeAt(terminal.frames.front(), 10, 10), 0x4F);
  EXPECT_TRUE(Showed("(нет такого файла или папки)"));
  // The run must not make the missing folder itself. The path is relative, so this looks in the
  // working folder.
  EXPECT_FALSE(std::filesystem::exists("no-such-directory-here"));
  EXPECT_EQ(console.screen().Cells(), before);
}

// The .grd file is replaced whole or not at all: a link in its place is
// refused (nothing outside the buffer folder is written), and a write that
// fails half-way (a size limit, as a full disk) leaves the old file whole.
TEST_F(TablePrintRun, MatrixFileIsNeverWrittenThroughALinkNorLeftHalfWritten) {
  const std::string name = StateMatrixFileName(Cp866FromUtf8(directory.string()), state.charts[kNatalSlot].name);
  const std::filesystem::path file = directory / "NonName.grd";
  std::ofstream(directory / "victim.txt") << "keep me";
  // A relative target is resolved from the link's own folder, so the link leads to the victim.txt
  // beside it.
  std::filesystem::create_symlink("victim.txt", file);
  PushLateKey();
  BuildStateMatrixRun(console, state, false, name);
  EXPECT_TRUE(Showed("Не могу создать файл с именем:"));
  EXPECT_TRUE(Showed("(символическая ссылка, не заменена)"));
  EXPECT_EQ(ReadFile(directory / "victim.txt"), "keep me");
  EXPECT_TRUE(std::filesystem::is_symlink(file));

  std::filesystem::remove(file);
  // Old content unlike any matrix, so a file cut short or partly overwritten would differ from it.
  const std::string old_content(20000, 'o');
  std::ofstream(file, std::ios::binary) << old_content;
  // The size limit holds for a whole process, and a lowered hard limit cannot be raised again
  // without privilege, so only a child takes it on.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child answers by its exit status alone: 0 when the failure was shown, 5 when not. Leaving
  // by _exit skips TearDown, which would delete the folder the parent has yet to check.
  if (child == 0) {
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // run can show.
    std::signal(SIGXFSZ, SIG_IGN);
    // The matrix must be longer than these 8192 bytes for its write to fail; if it became shorter,
    // the child would return 5.
    const rlimit limit{8192, 8192};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    PushLateKey();
    BuildStateMatrixRun(console, state, false, name);
    ::_exit(Showed("запись: файл слишком велик") ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure is shown";
  EXPECT_EQ(ReadFile(file), old_content);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  // directory_iterator gives the entries in no set order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"NonName.grd", "victim.txt"})) << "no temporary file left";
}

TEST(CannotCreateFileText, NameAdviceAndReasonOnLinesOfTheirOwn) {
  // Adjacent literals are joined before the _cp suffix applies, so it covers both pieces.
  EXPECT_EQ(CannotCreateFileText("OUT/NonName.grd", "No such file or directory"),
            std::string("Не могу создать файл с именем:\r\nOUT/NonName.grd\r\n"
                        "Измените имя карты (ОСНОВНОЕ МЕНЮ F3)\r\n(No such file or directory)"_cp));
  // An empty reason drops the last line whole, with its parentheses and the line break before it.
  EXPECT_EQ(CannotCreateFileText("X.grd", ""),
            std::string("Не могу создать файл с именем:\r\nX.grd\r\nИзмените имя карты (ОСНОВНОЕ МЕНЮ F3)"_cp));
}

TEST_F(TablePrintRun, MatrixToThePrinterAsksForPaperTwice) {
  const std::filesystem::path printer = UseFilePrinter();
  PushLateKey();
  PushLateKey();
  BuildStateMatrixRun(console, state, true, "");
  const std::string bytes = ReadFile(printer);
  // Two literals, because in "\x1B2" the 2 would be read as a further hex digit of the escape.
  EXPECT_EQ(bytes.substr(0, 2), "\x1B" "2");
  EXPECT_EQ(bytes.find('\f'), std::string::npos);
  EXPECT_TRUE(Showed("Поменяйте бумагу и нажмите любую клавишу"));
  // Both keys are used up, which shows that the run waited twice; the text check alone would pass
  // with one message.
  EXPECT_EQ(terminal.script.KeysLeft(), 0u);
}

// As a new user tries it: F5, "Матрица состояния", "  Создание файла" writes
// NonName.grd into the buffer directory; F5, "Прогрессии" prints the table.
class TablesFromTheMainScreen : public testing::ScreenSession {
 protected:
  std::filesystem::path directory;
  void SetUp() override {
    // The base goes first: it sets the start state, whose settings are then changed below.
    ScreenSession::SetUp();
        steps = testing::ProgramSteps();
    directory = std::filesystem::temp_directory_path() /
                ("radix_tables_main_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    // Settings hold their text in CP866, so the path is converted from UTF-8.
    state.settings.buffer_directory = Cp866FromUtf8(directory.string()) + "/";
    state.settings.printer_check = false;
    state.printer = std::make_unique<kit::PrinterDevice>((directory / "LPT1.PRN").string());
  }
  void TearDown() override { std::filesystem::remove_all(directory); }
};

TEST_F(TablesFromTheMainScreen, StateMatrixFileAndProgressionTable) {
  using namespace kit::keys;
  // Three Downs from item 1 reach item 4, the matrix; one more Down in the output menu reaches the
  // file.
  Run({kF5, kDown, kDown, kDown, kEnter, kDown, kEnter});
  const std::string grd = ReadFile(directory / "NonName.grd");
  ASSERT_FALSE(grd.empty());
  EXPECT_EQ(Cp866FromUtf8(Cp866ToUtf8(grd)), grd) << "clean CP866 text";
  // CP866 has one byte for each character: 2 spaces, 7 letters, a space, 9 letters, 2 spaces, 7
  // letters and the line end make 30.
  EXPECT_EQ(grd.substr(0, 30), std::string("  МАТРИЦА СОСТОЯНИЯ  NonName\r\n"_cp));

  // Run is not used here: it pushes Alt-X without a delay, so that key would already be waiting
  // while the table is printed.
  terminal.script.PushKeys({kF5, kDown, kDown, kEnter});
  // The two page messages, each key coming only when the box waits for it.
  terminal.script.PushKey(kSpace, 1000);
  terminal.script.PushKey(kSpace, 1000);
  terminal.script.PushKey(kAltX, 1000);
  ASSERT_EQ(MainScreen(console, state, steps), MainScreenExit::kQuit);
  EXPECT_TRUE(Showed("Нажите любую клавишу для продолжения печати"));
  const std::string printed = ReadFile(directory / "LPT1.PRN");
  EXPECT_EQ(printed.substr(0, 8), "  Name: ");
  // A lower bound far above the header and four lines that a run stopped at once leaves, so the
  // table went on past its start.
  EXPECT_GT(printed.size(), 100000u);
}

// Beyond the polar circle Placidus falls back to Topocentric: F5 tells the
// natal chart's note once, and the state matrix made after it does not
// tell it again.
TEST_F(TablesFromTheMainScreen, TheStateMatrixTellsTheNatalChartsNoteOnce) {
  using namespace kit::keys;
  state.charts[kNatalSlot].geo_latitude = 69.39;
  state.settings.chart.house_system = kPlacidus;
  terminal.frames.clear();
  terminal.script.PushKey(kF5);
  // The first Enter closes the note. Three Downs and Enter choose the matrix, then Down and Enter
  // choose the file.
  for (const kit::KeyCode key : {kEnter, kDown, kDown, kDown, kEnter, kDown, kEnter, kEnter, kAltX})
    terminal.script.PushKey(key, 1000);  // each when the program waits for it
  ASSERT_EQ(MainScreen(console, state, steps), MainScreenExit::kQuit);
  // Without this check, a session that never got as far as the matrix could also count one note.
  EXPECT_FALSE(ReadFile(directory / "NonName.grd").empty());
  // Counts appearances, not frames: a note in frames 2, 3 and 5 but not in 4 counts as two, since
  // only a change from absent to present adds one.
  int shown = 0;
  bool showing = false;
  for (const auto& frame : terminal.frames) {
    bool now = false;
    for (const auto& row : kit::ScreenText(frame)) now = now || row.find("взята ТОПОЦЕНТРИЧЕСКАЯ") != std::string::npos;
    if (now && !showing) ++shown;
    showing = now;
  }
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace radix
