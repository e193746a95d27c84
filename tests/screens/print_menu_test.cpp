#include "screens/print_menu.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screens/screen_session.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

using namespace kit::keys;
using testing::ScreenSession;

// The reports as F5 calls them, recorded.
class PrintMenu : public ScreenSession {
 protected:
  // Counts reports of any kind but the state matrix; tables_printed tells which they were.
  int progression_tables = 0;
  std::vector<std::string_view> tables_printed;  // the commands of their rows
  struct Matrix {
    bool to_printer;
    std::string file_name;
  };
  std::vector<Matrix> matrices;
  bool natal_computed_before_report = false;

  void SetUp() override {
    ScreenSession::SetUp();
    steps.print_report = [this](kit::Console&, ProgramState& s, const ReportSteps&, const ReportParameters& p,
                                std::string_view file) {
      natal_computed_before_report = s.charts[kNatalSlot].positions[kSun].computed();
      if (const auto* matrix = std::get_if<StateMatrixParameters>(&p.value)) {
        EXPECT_EQ(matrix->target == StateMatrixTarget::kPrinter, file.empty());
        // The name is copied into a string because file is only a view, good for the length of
        // this call.
        matrices.push_back({file.empty(), std::string(file)});
      } else {
        ++progression_tables;
        tables_printed.push_back(ReportRecordOf(p).command);
      }
    };
  }
};

TEST_F(PrintMenu, TheTableTypeMenuOverTheComputedNatalChart) {
  // Date fields changed without their moments: F5 makes the moments again.
  state.charts[kNatalSlot].day = 3;
  state.charts[kTransitSlot].year = 1995;
  Run({kF5, kEsc});
  const kit::CellGrid* menu = FrameWith(9, "Ближние планеты");
  ASSERT_NE(menu, nullptr);
  // The box covers columns 30 to 49: a corner, 18 glyphs from column 31, and a corner. Its top
  // edge is row 8, so item 1 is on row 9.
  EXPECT_EQ(TextAt(*menu, 30, 8, 20), "╔═══Тип таблицы════╗");
  EXPECT_EQ(TextAt(*menu, 31, 9, 18), " Ближние планеты  ");
  EXPECT_EQ(TextAt(*menu, 31, 10, 18), " Дальние планеты  ");
  EXPECT_EQ(TextAt(*menu, 31, 11, 18), " Прогрессии       ");
  EXPECT_EQ(TextAt(*menu, 31, 12, 18), " Матрица состояния");
  EXPECT_EQ(kit::AttributeAt(*menu, 31, 9), 0x47) << "the bar on item 1";
  EXPECT_EQ(kit::AttributeAt(*menu, 31, 10), 0x30);
  EXPECT_EQ(kit::AttributeAt(*menu, 30, 8), 0x30);
  // The test sets only the day 3 and the year 1995; the other parts of both dates come from the
  // start state.
  EXPECT_DOUBLE_EQ(state.charts[kNatalSlot].moment, MomentFromDate(1963, 4, 3, 1.5));
  EXPECT_DOUBLE_EQ(state.charts[kTransitSlot].moment, MomentFromDate(1995, 11, 20, 0.0));
  EXPECT_FALSE(state.pending_report);
  EXPECT_TRUE(state.charts[kNatalSlot].positions[kSun].computed());
  // Esc: nothing printed, the screen as it was.
  EXPECT_FALSE(state.pending_report);
  EXPECT_EQ(progression_tables, 0);
  EXPECT_TRUE(matrices.empty());
  EXPECT_TRUE(SameButTheClock(Opening(), Closing()));
}

TEST_F(PrintMenu, ItemsOneAndTwoReturnForTheGraph) {
  // The bar wraps at the top: three Ups from item 1 go to 4, 3 and 2, so the last case chooses
  // type 2.
  const struct {
    std::vector<kit::KeyCode> keys;
    int type;
  } cases[] = {{{kF5, kEnter}, 1}, {{kF5, kDown, kEnter}, 2}, {{kF5, kUp, kUp, kUp, kEnter}, 2}};
  for (const auto& c : cases) {
    // Cleared for each case, or the graph left by the case before could satisfy the assertion
    // below.
    state.pending_report.reset();
    EXPECT_EQ(RunUntilExit(c.keys), MainScreenExit::kPrintGraph);
    ASSERT_TRUE(state.pending_report);
    const auto& graph = std::get<TransitGraphParameters>(state.pending_report->value);
    EXPECT_EQ(graph.graph_type, c.type);
    EXPECT_DOUBLE_EQ(graph.start_moment, state.charts[kTransitSlot].moment);
    EXPECT_TRUE(state.charts[kNatalSlot].positions[kSun].computed());
  }
}

TEST_F(PrintMenu, ProgressionsAndTheStateMatrixStayOnTheMainScreen) {
  state.charts[kNatalSlot].name = "Ivanov";
  state.settings.buffer_directory = "out/";
  Run({kF5, kDown, kDown, kEnter});
  EXPECT_EQ(progression_tables, 1);

  // Three passes, each reaching item 4 by one Up from item 1. Enter then takes the printer, Down
  // and Enter take the file, and Esc leaves the output menu.
  Run({kF5, kUp, kEnter, kEnter, kF5, kUp, kEnter, kDown, kEnter, kF5, kUp, kEnter, kEsc});
  const kit::CellGrid* menu = FrameWith(11, "Вывод матрицы состояния на печать");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(TextAt(*menu, 25, 10, 35), "╔═════════════════════════════════╗");
  EXPECT_EQ(TextAt(*menu, 26, 12, 33), "  Создание файла                 ");
  ASSERT_EQ(matrices.size(), 2u) << "Esc on the output menu does nothing";
  EXPECT_TRUE(matrices[0].to_printer);
  EXPECT_FALSE(matrices[1].to_printer);
  EXPECT_EQ(matrices[1].file_name, "out/Ivanov.grd");
  EXPECT_FALSE(state.pending_report);
  EXPECT_TRUE(SameButTheClock(Opening(), Closing()));
}

// The menu is the report table's: a table of other rows offers their items
// and runs the row chosen.
TEST_F(PrintMenu, TheMenuOffersTheRowsOfTheReportTable) {
  static constexpr ReportMenuItem kItems[] = {{" Первый "_cp, 0}, {" Второй "_cp, 0}};
  // Copies, so that giving them other items leaves the program's own table unchanged for the last
  // check.
  ReportRecord first = ReportRecordOf(ReportId::kProgressionTable);
  ReportRecord second = ReportRecordOf(ReportId::kStateMatrix);
  first.menu_items = std::span(kItems, 1);
  second.menu_items = std::span(kItems + 1, 1);
  const ReportRecord kRows[] = {first, second};
  steps.reports = kRows;
  // '&' separates the items and '@' ends the text; the spaces belong to the items themselves.
  EXPECT_EQ(ReportMenuText(kRows), std::string(" Первый & Второй @"_cp));
  // Down moves to the second row. Its items are new but its report is still the state matrix, so a
  // second Enter is needed to answer the output menu.
  Run({kF5, kDown, kEnter, kEnter});
  EXPECT_TRUE(tables_printed.empty());
  ASSERT_EQ(matrices.size(), 1u) << "the second row's report, to the printer";
  EXPECT_TRUE(matrices[0].to_printer);
  EXPECT_FALSE(state.pending_report);
  EXPECT_EQ(ReportMenuText(ReportTable()),
            std::string(" Ближние планеты & Дальние планеты & Прогрессии & Матрица состояния@"_cp));
}

TEST_F(PrintMenu, TheFileNeverLeavesTheBufferDirectory) {
  state.charts[kNatalSlot].name = "../../etc/passwd";
  state.settings.buffer_directory = "out/";
  Run({kF5, kUp, kEnter, kDown, kEnter});
  ASSERT_EQ(matrices.size(), 1u);
  EXPECT_EQ(matrices[0].file_name.rfind("out/", 0), 0u) << matrices[0].file_name;
  EXPECT_EQ(matrices[0].file_name.find(".."), std::string::npos) << matrices[0].file_name;
  // "out/" is four characters long, so a search from index 4 finds only a slash inside the file
  // name itself.
  EXPECT_EQ(matrices[0].file_name.find('/', 4), std::string::npos) << matrices[0].file_name;
}

TEST_F(PrintMenu, WithoutReportsEveryItemReturnsQuietly) {
  steps = {};
  Run({kF5, kDown, kDown, kEnter, kF5, kUp, kEnter, kEnter, kF5, kUp, kEnter, kDown, kEnter});
  EXPECT_EQ(RunUntilExit({kF5, kEnter}), MainScreenExit::kPrintGraph);
  ASSERT_TRUE(state.pending_report);
  EXPECT_EQ(std::get<TransitGraphParameters>(state.pending_report->value).graph_type, 1);
}

}  // namespace
}  // namespace radix
