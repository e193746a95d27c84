// What a report is made of, as every front end reads it: one record per
// report (report_table.h lists them) with its radix-tool command and help,
// the options of that command as rows (the name, the form of the value, the
// help, and how the value goes into the report's own parameters), what the
// report needs (the tables of the charts it computes, the transit chart),
// its items on F5's "Тип таблицы" menu and how the workstation prints it,
// and its run function. Each report keeps its own parameter struct; a
// request holds them as ReportParameters, the variant of every report's.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "aspects/aspect_set.h"
#include "chart/chart_options.h"
#include "chart/chart_record.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/table_files.h"
#include "reports/graph_run.h"
#include "reports/report_io.h"
#include "sphere/calendar.h"

namespace radix {

// Every report's own parameters, one alternative each (report_table.h).
struct ReportParameters;

// What a report writes: the printer's bytes, or its data as JSON Lines
// (report_json.h).
enum class ReportFormat { kPrinter, kJsonLines };

// One run of a report: the computed natal chart, the transit chart's record
// (its place; the working charts start from it), what every chart the
// report computes is computed with, and the report's own parameters.
struct ReportRequest {
  const Chart& natal;
  const ChartRecord& transit;
  const ChartOptions& options;
  const EphemerisTables& tables;
  const ReportParameters& parameters;
  AspectSet aspects = kStartAspects;
  ReportFormat format = ReportFormat::kPrinter;
};

struct ReportOutcome {
  ReportEnd end = ReportEnd::kCompleted;
  ChartNotes notes;  // what the report's chart computations reported, merged
};

using ReportRun = ReportOutcome (*)(const ReportRequest& request, ByteSink& sink, ReportHost& host);

// The value of an option as the front end has read it, by its kind.
enum class ReportValueKind {
  kFlag,         // no value
  kWholeNumber,  // an integer
  kDate,         // D.M.Y[.H:MMSS], Greenwich, a day of the calendar
  kRecordLine,   // a chart database record line: its date as it stands and its place
};
struct ReportOptionValue {
  long long number = 0;
  CalendarDate date;
  ChartRecord record;  // its date fields, moment and place
};

// One option of a report's command.
struct ReportOption {
  std::string_view name;   // as typed: "--start"
  ReportValueKind kind = ReportValueKind::kFlag;
  std::string_view value;  // the value's form in the help ("D.M.Y[.H:MMSS]"); empty for a flag
  std::string_view help;   // its lines, separated by "\n"
  // Puts the value into the parameters; a problem text when it cannot be.
  std::optional<std::string> (*apply)(const ReportOptionValue& value, ReportParameters& parameters);
};

// What a report needs besides the natal chart.
struct ReportNeeds {
  // The marks of the charts the report computes itself, so that their
  // tables (Pluto's, Chiron's) are loaded; none: it computes no chart.
  const ObjectMarks* own_charts = nullptr;
  // The transit chart's record: slot 2 at F5; radix-tool takes the natal
  // chart's place unless an option gives a record.
  bool transit_chart = false;
};

// One item of F5's menu; value is what the item chooses (the graph type).
struct ReportMenuItem {
  std::string_view label;  // CP866, blanks as they stand in the menu
  int value = 0;
};

// How the workstation prints the report after F5.
struct WorkstationFlow {
  // Printed once the main screen has returned (the print run has the
  // screen), not from inside it.
  bool after_main_screen = false;
  // The End hint on the saved screen while it prints.
  bool stop_hint = false;
  // The printer asked once more after the hint (a message, and on).
  bool ready_again = false;
  // "Печать завершена" when it has printed to its end.
  bool done_message = false;
  // A menu of the printer (item 1) or a file (item 2), CP866 in the menu's
  // form; empty: the printer alone.
  std::string_view target_menu;
  // The file's extension: the chart's name in the buffer directory.
  std::string_view file_extension;
};

// What F5 knows when a report is chosen.
struct WorkstationChoice {
  const ChartRecord& transit;  // slot 2, its moment made from its date fields
  int column_label_extra = 0;
  int item_value = 0;        // the menu item's value
  bool to_printer = true;    // the target menu's choice
};

struct ReportRecord {
  std::string_view command;      // radix-tool's command
  std::string_view arguments;    // its usage line after the command
  std::string_view summary;      // one line for radix-tool --help
  std::string_view description;  // radix-tool COMMAND --help: what it writes
  std::string_view example;
  std::span<const ReportOption> options;       // the command's own options, in help order
  std::span<const ReportMenuItem> menu_items;  // F5's items, in menu order
  ReportNeeds needs;
  WorkstationFlow workstation;
  ReportRun run;
  // The parameters as radix-tool's command starts them, before its options.
  void (*defaults)(ReportParameters& parameters);
  // What the options left out that the report cannot go without; none: all
  // is there.
  std::optional<std::string> (*check)(const ReportParameters& parameters);
  // The parameters of F5's choice.
  void (*from_workstation)(const WorkstationChoice& choice, ReportParameters& parameters);
  // The extension of a file holding the report: "prn" for printer bytes.
  std::string_view (*file_extension)(const ReportParameters& parameters);
};

}  // namespace radix
