// What the shell makes of a computation's result: the messages, in order,
// and the one setting it changes.
#include "shell/compute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sphere/houses.h"

namespace radix {
namespace {

// A problem without a path, as no file was found; Bad names the file that was refused. The kind
// decides which wording Pluto's table gets.
TableProblem Missing(const char* name) { return {TableProblemKind::kMissing, name, {}, "нет в: ."}; }
TableProblem Bad(const char* name) { return {TableProblemKind::kBadFile, name, "/x/pl.dat", "файл пуст"_cp.data()}; }

TEST(ApplyChartResult, AMissingPlutoTableIsSaidWithTheFixedTextAndSwitchesTheSettingOff) {
  ProgramState state;
  state.settings.chart.pluto_from_file = true;
  ChartNotes result;
  result.pluto_table_problem = Missing("pl.dat");
  const std::vector<ChartMessage> messages = ApplyChartResult(state, result);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, kPlutoFileMissingMessage);
  EXPECT_EQ(messages[0].title_attribute, kPlutoMessageTitleAttribute);
  EXPECT_FALSE(state.settings.chart.pluto_from_file);
}

TEST(ApplyChartResult, ARefusedPlutoTableSaysWhyAndSwitchesTheSettingOff) {
  ProgramState state;
  state.settings.chart.pluto_from_file = true;
  ChartNotes result;
  result.pluto_table_problem = Bad("pl.dat");
  const std::vector<ChartMessage> messages = ApplyChartResult(state, result);
  ASSERT_EQ(messages.size(), 1u);
  // A refused file gets the general problem text, which carries the reason, where a missing pl.dat
  // gets the fixed message.
  EXPECT_EQ(messages[0].text, TableProblemText(*result.pluto_table_problem));
  EXPECT_NE(messages[0].text.find("файл пуст"_cp), std::string::npos);
  EXPECT_FALSE(state.settings.chart.pluto_from_file);
}

TEST(ApplyChartResult, ChironsProblemIsSaidOnceARunAndChangesNoSetting) {
  for (const TableProblem& problem : {Missing("chiron.dat"), Bad("chiron.dat")}) {
    // Each problem needs a new state: the state remembers that Chiron's problem was said and would
    // silence the second pass of the loop.
    ProgramState state;
    state.settings.chart.pluto_from_file = true;
    ChartNotes result;
    result.chiron_table_problem = problem;
    const std::vector<ChartMessage> first = ApplyChartResult(state, result);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].text, TableProblemText(problem));
    // The same result a second time gives no message, so the memory is in the state and not in the
    // result.
    EXPECT_TRUE(ApplyChartResult(state, result).empty());
    EXPECT_TRUE(state.settings.chart.pluto_from_file);
  }
}

// The order is Pluto's table, Chiron's table, then the houses. pluto_from_file is not switched on
// in this test, yet the Pluto message comes: it follows from the result, not from the setting.
TEST(ApplyChartResult, AllTogetherInOrderAndTheFallbackBrokenAfterItsSemicolon) {
  ProgramState state;
  ChartNotes result;
  result.pluto_table_problem = Missing("pl.dat");
  result.chiron_table_problem = Bad("chiron.dat");
  result.house_fallback = true;
  const std::vector<ChartMessage> messages = ApplyChartResult(state, result);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].text, kPlutoFileMissingMessage);
  EXPECT_EQ(messages[1].text, TableProblemText(*result.chiron_table_problem));
  EXPECT_NE(messages[2].text.find(";\r\n"), std::string::npos);
  // With nothing noted there is nothing to say, even on a state that has already given messages.
  EXPECT_TRUE(ApplyChartResult(state, ChartNotes{}).empty());
}

TEST(ApplyChartResult, HousesAtAPoleAreSaid) {
  ProgramState state;
  ChartNotes result;
  result.houses_at_pole = true;
  const std::vector<ChartMessage> messages = ApplyChartResult(state, result);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, kHousesAtPoleMessage);
}

}  // namespace
}  // namespace radix
