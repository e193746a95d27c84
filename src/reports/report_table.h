// The reports, one row each: the list below names each report's module (its
// own file: its parameters, its record with the radix-tool command, the
// options and their help, what it needs, its F5 items, how the workstation
// prints it, and its run function). F5, the workstation's print run,
// radix-tool's commands and batch --report all walk this table, so a new
// report is its own file and one row of the list (with its include): a
// struct with `using Parameters = ...;` and `static const ReportRecord&
// Record();`, as TransitGraphReport in transit_graph_report.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "reports/report_module.h"
#include "reports/progression_table_report.h"
#include "reports/state_matrix_report.h"
#include "reports/transit_graph_report.h"

namespace radix {

// The list's mechanics: the variant of every report's parameters, and the
// records in list order.
template <class... Modules>
struct ReportList {
  using Parameters = std::variant<typename Modules::Parameters...>;
  static constexpr std::size_t kCount = sizeof...(Modules);
  // The row of a module.
  template <class Module>
  static constexpr std::size_t IndexOf() {
    std::size_t index = 0;
    bool found = false;
    ((found = found || std::is_same_v<Module, Modules>, index += found ? 0 : 1), ...);
    return index;
  }
};

// Every report, in the order of F5's menu.
using Reports = ReportList<TransitGraphReport, ProgressionTableReport, StateMatrixReport>;

// A report's own parameters; which alternative it holds says which report.
struct ReportParameters {
  Reports::Parameters value;
};

// The rows of the reports that stand in the table from the start, by name.
enum class ReportId : std::size_t {
  kTransitGraph = Reports::IndexOf<TransitGraphReport>(),
  kProgressionTable = Reports::IndexOf<ProgressionTableReport>(),
  kStateMatrix = Reports::IndexOf<StateMatrixReport>(),
};

std::span<const ReportRecord> ReportTable();
const ReportRecord& ReportRecordOf(ReportId report);
const ReportRecord* FindReportCommand(std::string_view command);
// The reports' commands in table order, joined by the separator.
std::string ReportCommandNames(std::string_view separator);
// The row of the parameters' report.
const ReportRecord& ReportRecordOf(const ReportParameters& parameters);
// Its row number.
std::size_t ReportIndexOf(const ReportRecord& report);

// The report's parameters as its radix-tool command starts them.
ReportParameters DefaultReportParameters(const ReportRecord& report);
ReportParameters DefaultReportParameters(ReportId report);

// The report of the request's parameters, through its row's run function.
ReportOutcome RunReport(const ReportRequest& request, ByteSink& sink, ReportHost& host);

// The help lines of a report's own options: "    NAME VALUE" padded to 24
// columns, then the help, each further line indented as far.
std::string ReportOptionsHelpText(const ReportRecord& report);

// F5's "Тип таблицы" menu of the reports' items: the items joined by "&",
// "@" at the end, as the menu takes them.
std::string ReportMenuText(std::span<const ReportRecord> reports);
// Item k (1..) of that menu: its report and the value it chooses.
struct ReportMenuChoice {
  const ReportRecord* report = nullptr;
  int value = 0;
};
std::optional<ReportMenuChoice> ReportMenuChoiceAt(std::span<const ReportRecord> reports, int item);

}  // namespace radix
