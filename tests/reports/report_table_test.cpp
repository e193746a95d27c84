// The report table as every front end walks it: each row's parameters are
// its own (a row that hands out another report's would run the wrong one),
// its command and options are told apart from the others', and its help
// names every option it parses.
#include "reports/report_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "chart/chart_slot.h"

namespace radix {
namespace {

TEST(ReportTable, EveryRowHandsOutItsOwnParameters) {
  const ChartSlot transit;
  for (const ReportRecord& report : ReportTable()) {
    SCOPED_TRACE(std::string(report.command));
    EXPECT_EQ(&ReportRecordOf(DefaultReportParameters(report)), &report);
    for (const ReportMenuItem& item : report.menu_items) {
      for (const bool to_printer : {true, false}) {
        ReportParameters parameters;
        report.from_workstation({transit, 0, item.value, to_printer}, parameters);
        EXPECT_EQ(&ReportRecordOf(parameters), &report);
        EXPECT_FALSE(report.file_extension(parameters).empty());
      }
    }
    EXPECT_FALSE(report.menu_items.empty()) << "F5 offers every report";
  }
}

TEST(ReportTable, CommandsAndOptionsAreToldApartAndDescribed) {
  std::set<std::string_view> commands;
  for (const ReportRecord& report : ReportTable()) {
    SCOPED_TRACE(std::string(report.command));
    EXPECT_TRUE(commands.insert(report.command).second);
    EXPECT_EQ(FindReportCommand(report.command), &report);
    std::set<std::string_view> names;
    const std::string help = ReportOptionsHelpText(report);
    for (const ReportOption& option : report.options) {
      EXPECT_TRUE(names.insert(option.name).second) << option.name;
      EXPECT_EQ(option.name.rfind("--", 0), 0u) << option.name;
      EXPECT_NE(help.find("    " + std::string(option.name)), std::string::npos) << option.name;
      EXPECT_NE(option.apply, nullptr);
    }
  }
  EXPECT_EQ(FindReportCommand("nothing"), nullptr);
}

// The graph's options put their values where the run reads them; what the
// options leave out is named.
TEST(ReportTable, TheGraphsOptionsFillItsParameters) {
  const ReportRecord& graph = ReportRecordOf(ReportId::kTransitGraph);
  ReportParameters parameters = DefaultReportParameters(graph);
  EXPECT_NE(graph.check(parameters), std::nullopt);
  const auto apply = [&](std::string_view name, const ReportOptionValue& value) {
    for (const ReportOption& option : graph.options)
      if (option.name == name) return option.apply(value, parameters);
    return std::optional<std::string>("no such option");
  };
  ReportOptionValue start;
  start.date = {2000, 3, 1, 6.5};
  EXPECT_EQ(apply("--start", start), std::nullopt);
  EXPECT_DOUBLE_EQ(std::get<TransitGraphParameters>(parameters.value).start_moment, MomentFromDate(2000, 3, 2, 6.5));
  EXPECT_NE(graph.check(parameters), std::nullopt) << "no type yet";
  ReportOptionValue type;
  type.number = 3;
  EXPECT_NE(apply("--type", type), std::nullopt);
  type.number = 2;
  EXPECT_EQ(apply("--type", type), std::nullopt);
  EXPECT_EQ(graph.check(parameters), std::nullopt);
  ReportOptionValue transit;
  SetChartMoment(transit.record, MomentFromDate(2000, 3, 1, 6.5));
  EXPECT_EQ(apply("--transit", transit), std::nullopt);
  EXPECT_DOUBLE_EQ(std::get<TransitGraphParameters>(parameters.value).start_moment, MomentFromDate(2000, 3, 1, 6.5));
}

}  // namespace
}  // namespace radix
