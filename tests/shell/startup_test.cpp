/*
 * Checks how the program starts: what it takes from the command line, the state it begins with,
 * and what the user sees first. The command line tests are plain tables of arguments and results.
 * SetStartState is run on a state that has been altered beforehand, and StartUp on a
 * RecordingTerminal, which keeps the frames shown so that the opening box can be examined after
 * the screen has been cleared.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "chart/catalogue.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "shell/recording_terminal.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

// Blanks before or after the number and a plus sign are accepted, but the rest of the text must be
// the number. Anything else, a value too large for an int included, counts as 0 rather than as an
// error.
TEST(CommandLine, OneSignedWholeNumber) {
  struct Case {
    const char* argument;
    int extra;
  };
  const std::vector<Case> cases = {{"5", 5},     {"-3", -3}, {"abc", 0}, {"+7", 7},   {"12 ", 12}, {" 4", 4},
                                   {"12abc", 0}, {"", 0},    {"1.5", 0}, {"99999999999", 0}, {"--foo", 0}};
  for (const Case& c : cases) EXPECT_EQ(ColumnLabelExtraFromArgument(c.argument), c.extra) << c.argument;
}

TEST(CommandLine, TheFirstArgumentDecides) {
  struct Case {
    std::vector<std::string> arguments;
    CommandLineAction action;
    int extra;
  };
  // Later arguments are ignored even when they would mean something alone: "abc" followed by
  // --help runs the program with 0.
  const std::vector<Case> cases = {
      {{}, CommandLineAction::kRun, 0},
      {{"5"}, CommandLineAction::kRun, 5},
      {{"-3", "9"}, CommandLineAction::kRun, -3},
      {{"--help"}, CommandLineAction::kHelp, 0},
      {{"--version", "5"}, CommandLineAction::kVersion, 0},
      {{"abc", "--help"}, CommandLineAction::kRun, 0},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << c.arguments.size();
    EXPECT_EQ(line.column_label_extra, c.extra);
  }
  EXPECT_NE(UsageText().find("radix"), std::string::npos);
  // In the workstation's language, and in English for those who read that.
  EXPECT_EQ(UsageText().rfind("Вызов: radix [N]\n", 0), 0u);
  EXPECT_NE(UsageText().find("Usage: radix [N]\n"), std::string::npos);
  EXPECT_EQ(VersionText(), "Версия " RADIX_VERSION "\n");
}

TEST(StartState, NatalTransitAndTheirEntries) {
  // Settings and list are altered first, so that the checks below show them being replaced and not
  // merely left at their defaults.
  ProgramState state;
  state.settings.printer_check = false;
  state.settings.column_label_extra = 99;
  state.chart_list.Entry(7).text = "Old 1.1.2000";
  state.chart_list.list_cursor = 7;
  SetStartState(state, -3);

  EXPECT_EQ(state.settings.column_label_extra, -3);
  EXPECT_TRUE(state.settings.printer_check) << "every setting takes its start value";
  EXPECT_EQ(state.settings.database_file, "FAST.ddd");

  const ChartSlot& natal = state.charts[kNatalSlot];
  EXPECT_EQ(natal.name, "NonName");
  EXPECT_EQ(natal.year, 1963);
  EXPECT_EQ(natal.month, 4);
  EXPECT_EQ(natal.day, 2);
  EXPECT_NEAR(natal.time_of_day, 1.5, 1e-9);
  EXPECT_DOUBLE_EQ(natal.moment, MomentFromDate(1963, 4, 2, 1.5));
  EXPECT_EQ(natal.geo_latitude, 55.0);
  EXPECT_EQ(natal.geo_longitude, 37.0);
  EXPECT_EQ(natal.marks, StandardObjectSet(1));

  const ChartSlot& transit = state.charts[kTransitSlot];
  EXPECT_EQ(Cp866ToUtf8(transit.name), "ТРАНЗИТ");
  EXPECT_EQ(transit.year, 1991);
  EXPECT_EQ(transit.month, 11);
  EXPECT_EQ(transit.day, 20);
  EXPECT_NEAR(transit.time_of_day, 0.0, 1e-9);
  // The 20th at 0 hours, reached as the 21st less one day.
  EXPECT_DOUBLE_EQ(transit.moment, MomentFromDate(1991, 11, 21, 0.0) - kOneDay);
  EXPECT_EQ(transit.geo_latitude, 55.0);
  EXPECT_EQ(transit.geo_longitude, 37.0);

  EXPECT_EQ(state.chart_list.Entry(1).text, "NonName 2.4.1963.1:3000(55.0000,37.0000)");
  EXPECT_EQ(Cp866ToUtf8(state.chart_list.Entry(2).text), "ТРАНЗИТ 20.11.1991.0:0000(55.0000,37.0000)");
  // The old entry 7 is gone; the two entries for the charts are all that is left.
  EXPECT_EQ(CountEntries(state.chart_list), 2);
  EXPECT_EQ(state.chart_list.list_cursor, 1);
}

TEST(StartUp, BoxThenComputedNatalChartAndABlankScreen) {
  testing::RecordingTerminal terminal;
  kit::Console console(terminal);
  ProgramState state;
  // The key must be queued before StartUp, which runs to its end within the one call. That no key
  // is left afterwards shows it was read.
  terminal.script.PushKey('x');
  StartUp(console, state, 5);
  EXPECT_EQ(terminal.script.KeysLeft(), 0u);

  // The box: five lines, the longest 31 characters, at column 25, row 8.
  ASSERT_FALSE(terminal.frames.empty());
  const kit::CellGrid& box = terminal.frames.front();
  EXPECT_TRUE(kit::AreaHasAttribute(box, {25, 8, 25 + 31 + 2, 8 + 5 + 2}, 0x1F));
  // Column 24 is the one just left of the box.
  EXPECT_EQ(kit::AttributeAt(box, 24, 8), 0x01) << "the screen behind was cleared in attribute 1";
  const auto rows = kit::RegionText(box, {26, 9, 56, 13});
  EXPECT_EQ(rows[0], "Radix - рабочее место астролога");
  EXPECT_EQ(rows[4], "Матрица состояния              ");

  EXPECT_EQ(state.settings.column_label_extra, 5);
  EXPECT_TRUE(state.charts[kNatalSlot].positions[kSun].computed()) << "the natal chart is computed";
  EXPECT_FALSE(state.charts[kTransitSlot].positions[kSun].computed());
  EXPECT_TRUE(kit::AreaHasAttribute(console.screen().Cells(), {1, 1, 80, 25}, 0x0F));
  // Rows come back without trailing blanks, so a clear screen is 25 empty strings.
  EXPECT_EQ(kit::ScreenText(console.screen().Cells()), std::vector<std::string>(25, ""));
}

}  // namespace
}  // namespace radix
