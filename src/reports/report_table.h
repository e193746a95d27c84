// The reports, one row each: what F5's "Тип таблицы" menu offers, the
// radix-tool command that writes it, what it takes besides the chart
// options and the aspects, and the one function that runs it. F5, the
// workstation's report steps and radix-tool all walk this table, so a new
// report is its own file and one row here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "reports/report_run.h"

namespace radix {

// What a report takes besides the chart options and the aspects.
enum ReportInput : unsigned {
  kTransitStartInput = 1u << 0,   // the transit start (radix-tool --start; F5: the transit chart's date)
  kGraphTypeInput = 1u << 1,      // near or far planets (--type 1|2; F5: the menu item)
  kColumnExtraInput = 1u << 2,    // the column labels' extra width (--column-extra; radix N)
  kPrinterTargetInput = 1u << 3,  // printer stream or file text (--printer; F5: the output menu)
};

// How the workstation runs it after F5: printed once the main screen has
// returned, printed from the main screen, or after a printer-or-file menu.
enum class WorkstationRun { kAfterMainScreen, kFromMainScreen, kPrinterOrFile };

// One item of F5's menu; graph_type is what the item chooses (0: none).
struct ReportMenuItem {
  std::string_view label;  // CP866, blanks as they stand in the menu
  int graph_type = 0;
};

using ReportRun = ReportOutcome (*)(const ReportRequest& request, ByteSink& sink, ReportHost& host);

struct ReportRecord {
  ReportId id;
  std::string_view command;      // radix-tool's command
  std::string_view arguments;    // its usage line after the command
  std::string_view summary;      // one line for radix-tool --help
  std::string_view description;  // radix-tool COMMAND --help: what it writes
  std::string_view own_options;  // radix-tool COMMAND --help: the options of this report, one a line
  std::string_view example;
  std::span<const ReportMenuItem> menu_items;  // F5's items, in menu order
  unsigned inputs;
  WorkstationRun workstation_run;
  ReportRun run;
};

// Every report, in the order of F5's menu.
std::span<const ReportRecord> ReportTable();
const ReportRecord& ReportRecordOf(ReportId report);
const ReportRecord* FindReportCommand(std::string_view command);

// The report of that id through its row's run function.
ReportOutcome RunReport(ReportId report, const ReportRequest& request, ByteSink& sink, ReportHost& host);

// F5's "Тип таблицы" menu of the reports' items: the items joined by "&",
// "@" at the end, as the menu takes them.
std::string ReportMenuText(std::span<const ReportRecord> reports);
// Item k (1..) of that menu: its report and the graph type it chooses.
struct ReportMenuChoice {
  const ReportRecord* report = nullptr;
  int graph_type = 0;
};
std::optional<ReportMenuChoice> ReportMenuChoiceAt(std::span<const ReportRecord> reports, int item);

}  // namespace radix
