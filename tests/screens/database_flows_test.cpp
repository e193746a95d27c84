#include "screens/database_flows.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "chart/record_line.h"
#include "screens/screen_session.h"

namespace radix {
namespace {

using namespace kit::keys;

const std::string kAnna = "Anna 9.7.1950.14:0520(-33.3000,-70.4000)";
const std::string kNatalLine = "NonName 2.4.1963.1:3000(55.0000,37.0000)";

// A session in a folder of its own, which is the current folder meanwhile
// (the database file is named without a folder, as the program names it).
class DatabaseFlows : public testing::ScreenSession {
 protected:
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
  void SetUp() override {
    ScreenSession::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "radix-flows-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_dir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string Bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> EntryTexts() const {
    std::vector<std::string> texts;
    for (int k = 1; state.chart_list.Occupied(k); ++k) texts.push_back(state.chart_list.Entry(k).text);
    return texts;
  }
  // The list and the natal and transit charts, to see that nothing changed.
  struct Kept {
    std::vector<std::string> entries;
    std::string natal;
    std::string transit;
    double natal_moment;
    bool operator==(const Kept&) const = default;
  };
  Kept Keep() const {
    return {EntryTexts(), WholeRecordLine(state.charts[kNatalSlot]), WholeRecordLine(state.charts[kTransitSlot]),
            state.charts[kNatalSlot].moment};
  }
};

TEST_F(DatabaseFlows, F7OnAMissingFileSaysSoAndChangesNothing) {
  const Kept before = Keep();
  Run({kF7, kEnter});
  const kit::CellGrid* box = FrameShowing("Нет файла - FAST.ddd");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(kit::AttributeAt(*box, 30, 10), 0x40);
  EXPECT_NE(kit::RowText(*box, 11).find("│Нет файла - FAST.ddd │"), std::string::npos) << kit::RowText(*box, 11);
  EXPECT_EQ(Keep(), before);
  EXPECT_TRUE(SameButTheClock(Opening(), Closing()));
}

TEST_F(DatabaseFlows, F7PlacesAPickedLineOfAnLfFileAndStartsThereNextTime) {
  Write("FAST.ddd", "C 3.3.2000\n" + kAnna + "\nLast 1.1.2000");
  Run({kF7, kDown, kEnter, kEnter});
  EXPECT_TRUE(Showed("│C 3.3.2000"));
  EXPECT_TRUE(Showed("║ПОМЕСТИЬ ЗАПИСЬ НА 1-Е МЕСТО║"));
  const ChartSlot& natal = state.charts[kNatalSlot];
  EXPECT_EQ(natal.name, "Anna");
  EXPECT_EQ(natal.year, 1950);
  EXPECT_NEAR(natal.geo_latitude, -33.5, 1e-9);
  EXPECT_EQ(state.chart_list.Entry(1).text, kAnna);
  EXPECT_EQ(state.database_file_line, 2);
  EXPECT_EQ(natal.marks, StandardObjectSet(1)) << "marks stay";
  EXPECT_NE(kit::RowText(Closing(), 4).find("R " + kAnna), std::string::npos);

  // The bar starts on line 2; the second item of the menu places it as the transit chart.
  Run({kF7, kEnter, kDown, kEnter});
  EXPECT_EQ(state.charts[kTransitSlot].name, "Anna");
  EXPECT_EQ(state.chart_list.Entry(2).text, kAnna);
  // The third line, without a line end, reads like the others; the third item adds it to the list.
  Run({kF7, kDown, kEnter, kUp, kEnter});
  EXPECT_EQ(EntryTexts(), (std::vector<std::string>{kAnna, kAnna, "Last 1.1.2000.12:0000"}));
  EXPECT_EQ(state.charts[kBufferSlot].name, "Last");
}

TEST_F(DatabaseFlows, F7OnABadLineShowsItAndPlacesNothing) {
  Write("FAST.ddd", "Bad 9.7.19x0.14:0520(-33.3000,-70.4000)\r\n");
  for (const std::vector<kit::KeyCode>& menu : {std::vector<kit::KeyCode>{kEnter}, {kUp, kEnter}}) {
    const Kept before = Keep();
    std::vector<kit::KeyCode> keys = {kF7, kEnter};
    keys.insert(keys.end(), menu.begin(), menu.end());
    keys.push_back(kEnter);  // the message
    Run(keys);
    const kit::CellGrid* box = FrameShowing("║Ошибка в строке -");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(kit::RowText(*box, 12).find("║Bad 9.7.19x0.14:0520(-33.3000,-70.4000)"), std::string::npos);
    EXPECT_EQ(Keep(), before);
    EXPECT_EQ(state.charts[kNatalSlot].name, "NonName");
    EXPECT_TRUE(SameButTheClock(Opening(), Closing()));
  }
}

TEST_F(DatabaseFlows, EscInTheListOrTheMenuLeavesEverything) {
  Write("FAST.ddd", kAnna + "\r\n");
  const Kept before = Keep();
  Run({kF7, kEsc});
  Run({kF7, kEnter, kEsc});
  EXPECT_EQ(Keep(), before);
  EXPECT_TRUE(SameButTheClock(Opening(), Closing()));
}

TEST_F(DatabaseFlows, AddingToAFullListSaysSo) {
  Write("FAST.ddd", kAnna + "\r\n");
  ChartSlot slot;
  SetChartDate(slot, 2000, 1, 1, 12.0);
  for (int k = 3; k <= kChartListSize; ++k) {
    slot.name = "N" + std::to_string(k);
    ASSERT_TRUE(AppendEntry(state.chart_list, slot));
  }
  Run({kF7, kEnter, kUp, kEnter, kEnter});
  const kit::CellGrid* box = FrameShowing("Количество карт не должно превышать 200");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(kit::AttributeAt(*box, 15, 10), 0x4E);
  EXPECT_EQ(CountEntries(state.chart_list), kChartListSize);
  EXPECT_EQ(state.chart_list.Entry(kChartListSize).text, "N200 1.1.2000.12:0000");
}

TEST_F(DatabaseFlows, AFolderInPlaceOfTheFileIsReportedByF7AndAltF7) {
  std::filesystem::create_directory("FAST.ddd");
  const Kept before = Keep();
  Run({kF7, kEnter, kAltF7, kEnter});
  EXPECT_TRUE(Showed("FAST.ddd: чтение: это папка"));
  EXPECT_TRUE(Showed("FAST.ddd: открытие: это папка"));
  EXPECT_FALSE(Showed("ЗАНЕСЕНА ЗАПИСЬ"));
  EXPECT_EQ(Keep(), before);
  EXPECT_TRUE(SameButTheClock(Opening(), Closing()));
}

TEST_F(DatabaseFlows, CtrlF7ChoosesTheFileAndMayLoadAllOfIt) {
  std::string many;
  for (int i = 1; i <= 250; ++i) many += "M" + std::to_string(i) + " 1.1.2000\r\n";
  Write("a.dd", many);
  Write("b.ddd", kAnna + "\r\n");
  Write("c.txt", "C 1.1.2000\r\n");
  state.database_file_line = 5;

  // Esc in the file list: nothing.
  Run({kCtrlF7, kEsc});
  EXPECT_EQ(state.settings.database_file, "FAST.ddd");
  EXPECT_EQ(state.database_file_line, 5);
  EXPECT_TRUE(Showed(" a.dd") && Showed(" b.ddd"));
  EXPECT_FALSE(Showed("c.txt"));

  // b.ddd, then the first item: the file is used, nothing is loaded.
  Run({kCtrlF7, kRight, kEnter, kEnter});
  EXPECT_EQ(state.settings.database_file, "b.ddd");
  EXPECT_EQ(state.database_file_line, 1);
  EXPECT_EQ(CountEntries(state.chart_list), 2);
  EXPECT_TRUE(Showed("║ ИСПОЛЬЗОВАТЬ ЭТУ БАЗУ ДАННЫХ В ПРОЦЕССЕ РАБОТЫ║"));
  Run({kF7, kEnter, kEnter});
  EXPECT_EQ(state.charts[kNatalSlot].name, "Anna") << "F7 reads the chosen file";

  // A name the code page cannot hold is refused: F7 could not find it again.
  Write("\u65e5\u672c.ddd", kAnna + "\r\n");
  Run({kCtrlF7, kEnter, kEnter});  // its "?" sorts first
  EXPECT_EQ(state.settings.database_file, "b.ddd");
  EXPECT_TRUE(Showed(": открытие: в имени есть знаки, которых нет в CP866"));
  std::filesystem::remove("\u65e5\u672c.ddd");

  // a.dd loaded whole: more lines than free entries fill the list to 200.
  Run({kCtrlF7, kEnter, kDown, kEnter});
  EXPECT_EQ(state.settings.database_file, "a.dd");
  EXPECT_EQ(CountEntries(state.chart_list), kChartListSize);
  EXPECT_EQ(state.chart_list.Entry(3).text, "M1 1.1.2000");
  EXPECT_EQ(state.chart_list.Entry(kChartListSize).text, "M198 1.1.2000");
}

TEST_F(DatabaseFlows, F7SaysWhenTheFileHasMoreLinesThanTheListShows) {
  std::string many;
  for (int i = 1; i <= 300000; ++i) many += "R" + std::to_string(i) + " 1.1.2000\r\n";
  Write("FAST.ddd", many);
  Run({kF7, kEnter, kEnd, kEnter, kEsc});
  const kit::CellGrid* box = FrameShowing("В файле больше 65535 строк; показаны первые 65535");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(kit::AttributeAt(*box, 30, 10), 0x40);
  EXPECT_TRUE(Showed("│R65535 1.1.2000"));
  EXPECT_EQ(state.database_file_line, 65535);

  // A file of exactly 65535 lines says nothing.
  many.resize(many.find("R65536 "));
  Write("FAST.ddd", many);
  Run({kF7, kEsc});
  EXPECT_FALSE(Showed("В файле больше"));
}

// 1 GiB (sparse): refused by its size at once, by F7 and by Ctrl-F7's load.
TEST_F(DatabaseFlows, AFileLargerThanAnyDatabaseIsRefusedAndEverythingStays) {
  Write("FAST.ddd", kAnna + "\r\n");
  std::filesystem::resize_file("FAST.ddd", std::uintmax_t{1} << 30);
  const Kept before = Keep();
  Run({kF7, kEnter});
  EXPECT_TRUE(Showed("FAST.ddd: чтение: слишком велик для базы карт (больше 16 МиБ)"));
  EXPECT_FALSE(Showed("БАЗА ДАННЫХ ИЗ ФАЙЛА"));
  Run({kCtrlF7, kEnter, kDown, kEnter, kEnter});
  EXPECT_TRUE(Showed("FAST.ddd: чтение: слишком велик для базы карт (больше 16 МиБ)"));
  EXPECT_EQ(Keep(), before);
  EXPECT_EQ(std::filesystem::file_size("FAST.ddd"), std::uintmax_t{1} << 30);
}

TEST_F(DatabaseFlows, AltF7AppendsTheNatalChartAfterALineWithoutAnEnd) {
  Write("FAST.ddd", "A 1.1.2000");
  const Kept before = Keep();
  Run({kAltF7, kEnter});
  EXPECT_EQ(Bytes("FAST.ddd"), "A 1.1.2000\r\n" + kNatalLine + "\r\n");
  const kit::CellGrid* box = FrameShowing("ЗАНЕСЕНА ЗАПИСЬ");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(kit::RowText(*box, 10).find("╒════════════ ЗАНЕСЕНА ЗАПИСЬ═════════════╕"), std::string::npos)
      << kit::RowText(*box, 10);
  EXPECT_NE(kit::RowText(*box, 11).find("│" + kNatalLine + " │"), std::string::npos);
  EXPECT_EQ(kit::AttributeAt(*box, 5, 10), 0x30);
  EXPECT_EQ(Keep(), before);
  EXPECT_TRUE(SameButTheClock(Opening(), Closing()));

  // A missing file is made.
  std::filesystem::remove("FAST.ddd");
  Run({kAltF7, kEnter});
  EXPECT_EQ(Bytes("FAST.ddd"), kNatalLine + "\r\n");
}

// A database file that is a link to a device would swallow the line (or,
// for /dev/full, refuse it): neither is recorded, the workstation says why
// and never shows " ЗАНЕСЕНА ЗАПИСЬ".
TEST_F(DatabaseFlows, AltF7ToADeviceSaysWhyAndTheListStays) {
  for (const char* device : {"/dev/null", "/dev/full"}) {
    std::filesystem::remove("FAST.ddd");
    std::filesystem::create_symlink(device, "FAST.ddd");
    const Kept before = Keep();
    terminal.frames.clear();
    Run({kAltF7, kEnter});
    EXPECT_TRUE(Showed("FAST.ddd: открытие: не обычный файл")) << device;
    EXPECT_FALSE(Showed("ЗАНЕСЕНА ЗАПИСЬ")) << device;
    EXPECT_EQ(Keep(), before);
  }
}

// A read-only file, also when the tests run as root: the session runs in a
// child that gives up root first and says by its exit code what it saw.
TEST_F(DatabaseFlows, AltF7OnAReadOnlyFileSaysWhyAndLeavesIt) {
  Write("FAST.ddd", "A 1.1.2000");
  ASSERT_EQ(::chmod("FAST.ddd", 0444), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        terminal.script.PushKeys({kAltF7, kEnter, kAltX});
        MainScreen(console, state);
        const bool said = Showed("FAST.ddd: открытие: нет доступа") && !Showed("ЗАНЕСЕНА ЗАПИСЬ");
        std::_Exit(said && state.chart_list.Occupied(1) && !state.chart_list.Occupied(3) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Bytes("FAST.ddd"), "A 1.1.2000");
}

// The clock of row 2 stops while an open window covers its place: the F7
// list's title (the file the user works on), the objects window's frame and
// the setup screen's frame stay whole while the window waits for keys; on
// the main screen after, the clock runs again.
TEST_F(DatabaseFlows, TheClockLeavesTheWindowsOnRowTwoAlone) {
  struct Case {
    kit::KeyCode key;
    std::string marker;  // shown only while the window is open
    std::string row_two;  // what row 2 shows of the window, whole
  };
  const Case cases[] = {
      {kF7, kAnna, "БАЗА ДАННЫХ ИЗ ФАЙЛА FAST.ddd"},
      {kF2, "Луна", ""},
      {kF6, "Буфферная директория", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    Write("FAST.ddd", kAnna + "\r\n");
    terminal.frames.clear();
    terminal.script.PushKey(kEsc, 3000);  // no key: the wait before it runs the clock
    terminal.script.PushKey(c.key);
    terminal.script.PushKey(kEsc, 3000);
    terminal.script.PushKey(kAltX, 3000);
    MainScreen(console, state);
    std::set<std::string> open_rows, main_clocks_after;
    std::string opened_row;
    bool seen_window = false;
    for (const auto& frame : terminal.frames) {
      const std::vector<std::string> rows = kit::ScreenText(frame);
      const bool open = std::any_of(rows.begin() + 2, rows.end(),
                                    [&](const std::string& row) { return row.find(c.marker) != std::string::npos; });
      const std::string row_two = kit::RowText(frame, 2);
      if (open) {
        if (!seen_window) opened_row = row_two;
        seen_window = true;
        open_rows.insert(row_two);
      } else if (seen_window) {
        main_clocks_after.insert(row_two.substr(30));
      }
    }
    ASSERT_TRUE(seen_window);
    EXPECT_EQ(open_rows.size(), 1u) << *open_rows.rbegin();
    EXPECT_NE(opened_row.find(c.row_two), std::string::npos) << opened_row;
    EXPECT_GE(main_clocks_after.size(), 3u);  // the clock runs again on the main screen
  }
}

}  // namespace
}  // namespace radix
