// F4: the chart under the list cursor on the screen, driven through the
// scripted terminal as a user would.
#include "screens/chart_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "aspects/chart_summary.h"
#include "kit/scripted_terminal.h"
#include "screens/screen_session.h"

namespace radix {
namespace {

using namespace kit::keys;

class ChartViewSession : public testing::ScreenSession {
 protected:
  // The frames of the view (its key line on row 25).
  std::vector<std::vector<std::string>> ViewFrames() const {
    // Frames are kept in the order shown. One whose row 25 has other text, as while the help is
    // open, is left out, so tests can count how often the view itself appeared. In the result,
    // screen row n is at index n - 1.
    std::vector<std::vector<std::string>> found;
    for (const auto& frame : terminal.frames)
      if (kit::RowText(frame, 25).find("Радикс/Транзит") != std::string::npos) found.push_back(kit::ScreenText(frame));
    return found;
  }
  // The text must lie within a single row; a phrase broken over two rows is not found.
  static bool Holds(const std::vector<std::string>& rows, std::string_view text) {
    for (const std::string& row : rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ChartViewSession, F4OnTheStartUpChartShowsItsPositionsHousesAndAspects) {
  Run({kF4, kPgDn, kEsc});
  const auto frames = ViewFrames();
  ASSERT_EQ(frames.size(), 2u);
  const std::vector<std::string>& positions = frames[0];
  EXPECT_EQ(positions[0], " Радикс: NonName  02.04.1963 01:30 Гр.  55°00' с.ш. 37°00' в.д.");
  EXPECT_EQ(positions[1].substr(0, positions[1].find("стр.") + 12), " Положения  стр. 1/4");
  // Each object with sign, degree, minute and house; beside them the cusps.
  EXPECT_EQ(positions[3], "  Солнце        11°35' Овен       1       1 Asc   9°31' Водолей");
  EXPECT_EQ(positions[4], "  Луна          22°52' Рак        6       2      16°46' Овен");
  EXPECT_EQ(positions[12], "  Плутон        10°17' Дева       7 R    10 MC   10°46' Стрелец");
  EXPECT_TRUE(Holds(positions, "Дома: ТОПОЦЕНТРИЧЕСКАЯ"));
  EXPECT_TRUE(Holds(positions, "Аспекты: 0 60 90 120 180"));
  EXPECT_TRUE(Holds(positions, "  Точка Счастья 28°14' Весы       8"));
  // The grid: Mercury on the Sun 2°15' off, Mars trine the Sun 4°44' off.
  const std::vector<std::string>& grid = frames[1];
  EXPECT_EQ(grid[2], "       СОЛ  ЛУН  МЕР  ВЕН  МАР  ЮП   САТ  УР   НЕП  ПЛ   ASC  DES  IC   MC");
  EXPECT_EQ(grid[5], " МЕР     0    .");
  EXPECT_EQ(grid[6], "       2°15");
  EXPECT_EQ(grid[9], " МАР   120    .    .    .");
  EXPECT_EQ(grid[10], "       4°44");
}

TEST_F(ChartViewSession, EscGoesBackToTheListAsItWasAndNoChartChanges) {
  // Copies, not references: compared after the run, a reference would only be compared with
  // itself.
  const ChartSlot natal = state.charts[kNatalSlot];
  const ChartSlot transit = state.charts[kTransitSlot];
  Run({kF4, kTab, kEsc});
  EXPECT_TRUE(SameButTheClock(Opening(), Closing()));
  EXPECT_EQ(state.charts[kNatalSlot].positions.longitudes, natal.positions.longitudes);
  EXPECT_EQ(state.charts[kNatalSlot].marks, natal.marks);
  EXPECT_EQ(state.charts[kTransitSlot].positions.longitudes, transit.positions.longitudes);
  EXPECT_EQ(state.charts[kTransitSlot].marks, transit.marks);
}

TEST_F(ChartViewSession, TabSwitchesToTheTransitInTheNatalHousesAndBack) {
  // The four frames are the natal first page, the transit first page, the transit grid and the
  // natal first page again. The second Tab is pressed on page 2, so it also shows that switching
  // returns to page 1.
  Run({kF4, kTab, kPgDn, kTab, kEsc});
  const auto frames = ViewFrames();
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_TRUE(frames[1][0].starts_with(" Транзит 20.11.1991 00:00 Гр.  55°00' с.ш. 37°00' в.д. к NonName"));
  EXPECT_TRUE(Holds(frames[1], "Дома радикса"));
  // The transit Sun at 27°09' Scorpio stands in natal house 9.
  EXPECT_TRUE(frames[1][3].starts_with("  Солнце        27°09' Скорпион   9      ")) << frames[1][3];
  // Transit rows against natal columns: the transit Sun trine the natal Moon.
  EXPECT_TRUE(frames[2][2].starts_with(" Тр\\Р  СОЛ  ЛУН")) << frames[2][2];
  // Transit and natal objects are different sets, so here the Sun does have a line, and its cell
  // against the natal Sun is filled too.
  EXPECT_TRUE(frames[2][3].starts_with(" СОЛ     .  120 ")) << frames[2][3];
  EXPECT_EQ(frames[3], frames[0]) << "Tab again: the chart's first page";
}

TEST_F(ChartViewSession, PagesTurnAndStopAtBothEnds) {
  // A frame is shown only when the screen changed: PgUp on the first page
  // and PgDn on the last show nothing new.
  Run({kF4, kPgUp, kPgDn, kPgDn, kPgDn, kPgDn, kHome, kEsc});
  std::vector<std::string> pages;
  for (const auto& frame : ViewFrames()) pages.push_back(frame[1].substr(0, frame[1].find('/') + 2));
  // Seven keys before Esc give only five frames: PgUp on page 1 and the fourth PgDn, on page 4,
  // change nothing, and Home goes straight back to page 1.
  EXPECT_EQ(pages, (std::vector<std::string>{" Положения  стр. 1/4", " Аспекты  стр. 2/4", " Аспекты  стр. 3/4",
                                             " Аспекты  стр. 4/4", " Положения  стр. 1/4"}));
}

TEST_F(ChartViewSession, TheEntryUnderTheCursorIsTheChartShown) {
  ChartSlot anna;
  anna.name = "Anna";
  // The hour is a decimal number, here 14:05:20; the heading shows 14:05, without the seconds.
  SetChartDate(anna, 1950, 7, 9, 14.0 + 5.0 / 60 + 20.0 / 3600);
  // Slots hold decimal degrees, negative for south and west: 0.3 of a degree is 18 minutes, so
  // -33.3 is shown as 33°18' south.
  anna.geo_latitude = -33.3;
  anna.geo_longitude = -70.4;
  ASSERT_TRUE(AppendEntry(state.chart_list, anna));
  const std::string natal_entry = state.chart_list.Entry(1).text;
  // The new record went to entry 3, the first free one, hence two steps down from entry 1.
  Run({kDown, kDown, kF4, kEsc});
  const auto frames = ViewFrames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][0], " Радикс: Anna  09.07.1950 14:05 Гр.  33°18' ю.ш. 70°24' з.д.");
  EXPECT_EQ(state.chart_list.Entry(1).text, natal_entry);
  EXPECT_EQ(state.charts[kNatalSlot].name, "NonName");
}

// With the atlas, each chart is shown in its own place's local time: a
// database entry as much as the natal chart, whatever the forms'
// correction.
class ChartViewWithAtlas : public ChartViewSession {
 protected:
  void SetUp() override {
    ChartViewSession::SetUp();
    AtlasLoad loaded = LoadAtlasFile(std::string(RADIX_SOURCE_DIR) + "/tests/atlas/data/places.dat");
    ASSERT_TRUE(loaded.atlas.has_value());
    state.atlas.tried = true;
    state.atlas.atlas = std::move(loaded.atlas);
  }
  void Add(const char* name, int year, int month, int day, double hour, double latitude, double longitude) {
    ChartSlot chart;
    chart.name = name;
    SetChartDate(chart, year, month, day, hour);
    chart.geo_latitude = latitude;
    chart.geo_longitude = longitude;
    ASSERT_TRUE(AppendEntry(state.chart_list, chart));
  }
};

TEST_F(ChartViewWithAtlas, EachChartTakesTheLocalTimeOfItsOwnPlace) {
  Add("Delhi", 1947, 8, 14, 13.0, 28.6519, 77.2315);
  Add("Anna", 1870, 9, 12, 8.25, 55.7558, 37.6183);
  std::vector<WheelJob> jobs;
  steps.write_wheel = [&jobs](const WheelJob& job) -> std::optional<std::string> {
    jobs.push_back(job);
    return std::nullopt;
  };
  Run({kDown, kDown, kF4, kF5, kEnter, kEsc, kDown, kF4, kEsc});
  const auto frames = ViewFrames();
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames.front()[0], " Радикс: Delhi  14.08.1947 18:30 (Гр. +5 ч 30 мин)");
  EXPECT_TRUE(Holds(frames.front(), "Гринвич: 14.08.1947 13:00"));
  EXPECT_TRUE(Holds(frames.front(), "Место: Дели"));
  EXPECT_TRUE(Holds(frames.front(), "28°39' с.ш. 77°14' в.д."));
  EXPECT_TRUE(Holds(frames.front(), "Пояс: Asia/Kolkata"));
  EXPECT_TRUE(Holds(frames.front(), "Поправка форм: 3 ч")) << "the forms' correction differs: said";
  EXPECT_EQ(frames.back()[0], " Радикс: Anna  12.09.1870 10:45 по местному ср. времени (Гр. +2 ч 30 мин 28 с)");
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].chart_zone, "Asia/Kolkata") << "the wheel takes the zone the view shows";
}

TEST_F(ChartViewSession, AnEntryThatDoesNotReadSaysSoAndOpensNothing) {
  // Written straight into the list, since the text has to be one that cannot be read as a record.
  state.chart_list.Entry(3).text = "Broken 99.99.1950.14:0520(xx)";
  Run({kDown, kDown, kF4, kEnter});
  EXPECT_TRUE(Showed("Запись под курсором не читается"));
  EXPECT_TRUE(ViewFrames().empty());
}

TEST_F(ChartViewSession, F1NamesTheViewsKeys) {
  // The first Esc closes the help and the second closes the view.
  Run({kF4, kF1, kEsc, kEsc});
  const kit::CellGrid* help = FrameWith(1, "Справка: Карта на экране");
  ASSERT_NE(help, nullptr);
  const std::vector<std::string> rows = kit::ScreenText(*help);
  EXPECT_TRUE(Holds(rows, "Tab  - радикс или транзит к нему"));
  EXPECT_TRUE(Holds(rows, "PgDn - следующая страница"));
  EXPECT_TRUE(Holds(rows, "Esc  - закрыть окно"));
  EXPECT_EQ(ViewFrames().size(), 2u) << "the view is there again after the help";
}

TEST_F(ChartViewSession, F5WritesTheWheelOfWhatIsShownAndSaysTheFilesName) {
  std::vector<WheelJob> jobs;
  // The job is recorded before the count is tested, so the first call succeeds, which an empty
  // result means, and the second fails with a message in the form the system gives.
  steps.write_wheel = [&jobs](const WheelJob& job) -> std::optional<std::string> {
    jobs.push_back(job);
    if (jobs.size() == 2) return "radix-tool wheel: cannot write out/NonName.tr.pdf: Permission denied";
    return std::nullopt;
  };
  state.settings.buffer_directory = "out/";
  // Each Enter closes the message that F5 brings up; Tab between the two makes the second wheel
  // one of the transit.
  Run({kF4, kF5, kEnter, kTab, kF5, kEnter, kEsc});
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].natal_line, "NonName 2.4.1963.1:3000(55.0000,37.0000)");
  EXPECT_FALSE(jobs[0].transit_line) << "the natal chart alone";
  EXPECT_EQ(jobs[0].file, "out/NonName.pdf");
  EXPECT_EQ(jobs[0].marks, state.charts[kNatalSlot].marks);
  EXPECT_EQ(jobs[0].aspects, state.settings.current_aspects);
  EXPECT_TRUE(Showed("Колесо карты записано в файл out/NonName.pdf"));
  // Stops the test here if there is no transit line, since the next check dereferences it.
  ASSERT_TRUE(jobs[1].transit_line);
  // The line is held in CP866, so it is converted before being compared with a UTF-8 literal.
  EXPECT_EQ(Cp866ToUtf8(*jobs[1].transit_line), "ТРАНЗИТ 20.11.1991.0:0000(55.0000,37.0000)");
  EXPECT_EQ(jobs[1].file, "out/NonName.tr.pdf");
  EXPECT_TRUE(Showed("Не могу записать колесо карты в файл out/NonName.tr.pdf"));
  EXPECT_TRUE(Showed("нет доступа")) << "the system's reason in the workstation's words";
  EXPECT_FALSE(Showed("Permission denied"));
}

// The wheel's file is named by the whole name made safe, and one already
// there is replaced only when the user says so.
TEST_F(ChartViewSession, TheWheelsFileKeepsTheWholeNameAndIsReplacedOnlyWhenAsked) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("radix_wheel_name_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  state.settings.buffer_directory = dir.string() + "/";
  std::vector<WheelJob> jobs;
  steps.write_wheel = [&jobs](const WheelJob& job) -> std::optional<std::string> {
    jobs.push_back(job);
    std::ofstream(Cp866ToUtf8(job.file)) << "pdf";
    return std::nullopt;
  };
  state.charts[kNatalSlot].name = Cp866FromUtf8("Иванова_Анна");
  Run({kF4, kF5, kEnter, kEsc});
  state.charts[kNatalSlot].name = Cp866FromUtf8("Иванова_Мария,\"2\"");
  Run({kF4, kF5, kEnter, kEsc});
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(Cp866ToUtf8(jobs[0].file), dir.string() + "/Иванова_Анна.pdf");
  EXPECT_EQ(Cp866ToUtf8(jobs[1].file), dir.string() + "/Иванова_Мария__2_.pdf");
  // Again: asked, and "Оставить старый файл" (the first offered) keeps it.
  Run({kF4, kF5, kEnter, kEnter, kEsc});
  EXPECT_TRUE(Showed("Файл уже есть"));
  EXPECT_TRUE(Showed("Оставить старый файл"));
  EXPECT_TRUE(Showed("Колесо карты не записано, оставлен файл"));
  EXPECT_EQ(jobs.size(), 2u);
  Run({kF4, kF5, kUp, kEnter, kEnter, kEsc});
  EXPECT_EQ(jobs.size(), 3u) << "replaced when asked to";
  fs::remove_all(dir);
}

TEST_F(ChartViewSession, WithoutAWheelWriterF5SaysWheelsAreNotAvailable) {
  Run({kF4, kF5, kEnter, kEsc});
  EXPECT_TRUE(Showed("Колесо карты пока недоступно"));
}

TEST_F(ChartViewSession, AChartWithoutHousesSaysSoAndGivesNoHouseToAnyObject) {
  // At the pole the houses are not computed.
  ChartSlot polar = state.charts[kNatalSlot];
  polar.name = "Polar";
  polar.geo_latitude = 90.0;
  ASSERT_TRUE(AppendEntry(state.chart_list, polar));
  Run({kDown, kDown, kF4, kEnter, kEsc});  // Enter: the note that the houses were left out
  const auto frames = ViewFrames();
  ASSERT_FALSE(frames.empty());
  // The last frame is the view after the note has been closed.
  const std::vector<std::string>& page = frames.back();
  EXPECT_TRUE(Holds(page, "Дома не вычислены"));
  // The colon matters: the line saying that the houses are not computed begins with the same word
  // but has none.
  EXPECT_FALSE(Holds(page, "Дома: ")) << "no house system is named";
  EXPECT_TRUE(page[3].starts_with("  Солнце        11°35' Овен       -")) << page[3];
}

// The motion marks after the house: "R" for a body moving backwards, "ст."
// for one standing at its station, nothing for one moving on or for the
// points that do not move.
TEST_F(ChartViewSession, RetrogradeAndStationaryBodiesAreMarked) {
  kit::ScriptedTerminal quiet;
  quiet.SetExhaustedKey(kEnter);
  kit::Console console_for_charts(quiet);
  std::optional<ChartViewCharts> charts = ChartViewChartsAt(console_for_charts, state, 1);
  ASSERT_TRUE(charts && charts->natal_motion);
  EXPECT_LT((*charts->natal_motion)[kPluto], 0);  // 2 April 1963: Pluto retrograde
  (*charts->natal_motion)[kMercury] = 0.01;         // within a tenth of its mean motion
  (*charts->natal_motion)[kMars] = -0.3;
  (*charts->natal_motion)[kJupiter] = 0.2;
  const std::vector<std::string> lines = ChartPages(*charts, ChartShown::kNatal)[0].lines;
  const auto line_of = [&lines](std::string_view name) {
    for (const std::string& line : lines)
      if (line.starts_with(" " + std::string(name))) {
        std::string left = line.substr(0, 40);
        return left.erase(left.find_last_not_of(' ') + 1);
      }
    return std::string();
  };
  EXPECT_TRUE(line_of("Меркурий"_cp).ends_with(" ст."_cp)) << line_of("Меркурий"_cp);
  EXPECT_TRUE(line_of("Марс"_cp).ends_with(" R")) << line_of("Марс"_cp);
  EXPECT_EQ(line_of("Юпитер"_cp).find(" R"), std::string::npos);
  EXPECT_EQ(line_of("Юпитер"_cp).find(" ст."_cp), std::string::npos);
  EXPECT_EQ(line_of("Асцендент"_cp).find(" R"), std::string::npos);
}

// S puts the solar return of the transit chart's year in the transit
// chart's place, L the next lunar return: the Sun (the Moon) on its natal
// degree and minute.
TEST_F(ChartViewSession, SAndLShowTheReturnsInTheTransitChartsPlace) {
  Run({kF4, kit::MakeKey(0x1F, 'S'), kEsc});
  const auto solar = ViewFrames();
  ASSERT_FALSE(solar.empty());
  EXPECT_TRUE(solar.back()[0].starts_with(" Соляр ")) << solar.back()[0];
  EXPECT_TRUE(solar.back()[3].starts_with("  Солнце        11°35' Овен")) << solar.back()[3];
}

TEST_F(ChartViewSession, LShowsTheNextLunarReturn) {
  Run({kF4, kit::MakeKey(0x26, 'l'), kEsc});
  const auto lunar = ViewFrames();
  ASSERT_FALSE(lunar.empty());
  EXPECT_TRUE(lunar.back()[0].starts_with(" Лунар ")) << lunar.back()[0];
  EXPECT_TRUE(lunar.back()[4].starts_with("  Луна          22°52' Рак")) << lunar.back()[4];
}

TEST_F(ChartViewSession, EveryPairOfObjectsHasOneCellAcrossTheGridPages) {
  // Every object on: more columns than a page holds.
  state.charts[kNatalSlot].marks.fill(kMarkCounted);
  kit::ScriptedTerminal quiet;
  quiet.SetExhaustedKey(kEnter);  // the notes of the tables not loaded
  kit::Console console_for_charts(quiet);
  const std::optional<ChartViewCharts> charts = ChartViewChartsAt(console_for_charts, state, 1);
  ASSERT_TRUE(charts);
  std::size_t cells = 0, pages_of_grid = 0;
  for (const ChartPage& page : ChartPages(*charts, ChartShown::kNatal)) {
    if (page.name != std::string("Аспекты"_cp)) continue;
    ++pages_of_grid;
    const std::size_t columns = (page.heading.size() - 6 + 4) / 5;
    EXPECT_LE(columns, static_cast<std::size_t>(kGridColumnsPerPage));
    EXPECT_LE(page.lines.size(), static_cast<std::size_t>(2 * kGridRowsPerPage));
    for (std::size_t line = 0; line < page.lines.size(); line += 2) {
      // A searched cell shows "." or an aspect: count the cells of the row.
      const std::string& row = page.lines[line];
      for (std::size_t c = 0; c < columns; ++c) {
        const std::size_t at = 6 + c * 5;
        if (at < row.size() && row.substr(at, 4).find_first_not_of(' ') != std::string::npos) ++cells;
      }
    }
  }
  const std::size_t objects = PlaceObjects(charts->natal.positions, charts->natal.positions, charts->options.cusp_orb).size();
  EXPECT_GT(objects, static_cast<std::size_t>(kGridColumnsPerPage) + 1);
  EXPECT_GT(pages_of_grid, 2u);
  EXPECT_EQ(cells, objects * (objects - 1) / 2) << "each pair once, in the triangle left of the diagonal";
}

}  // namespace
}  // namespace radix
