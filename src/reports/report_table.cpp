/*
 * Holds the report records in one array and answers the front ends' questions from it: by id, by
 * command, by parameters or by menu item. The array follows the order of the module list, and so
 * do the alternatives of the parameters' variant, so a variant index is also a row number.
 * RunReport relies on this to find the run function from the parameters alone. The help and menu
 * texts are built by walking the same rows.
 */
#include "reports/report_table.h"

#include <array>

namespace radix {

namespace {

// The argument is there only to deduce the module pack. Expanding it in list order is what makes
// row i belong to variant alternative i.
template <class... Modules>
std::array<ReportRecord, sizeof...(Modules)> RecordsOf(ReportList<Modules...>) {
  return {Modules::Record()...};
}

const std::array<ReportRecord, Reports::kCount>& Records() {
  // Built on the first call and kept until the program ends, so pointers and references to its
  // rows stay valid.
  static const std::array<ReportRecord, Reports::kCount> records = RecordsOf(Reports{});
  return records;
}

constexpr std::size_t kHelpColumn = 24;

}  // namespace

std::span<const ReportRecord> ReportTable() { return Records(); }

const ReportRecord& ReportRecordOf(ReportId report) { return Records()[static_cast<std::size_t>(report)]; }

const ReportRecord& ReportRecordOf(const ReportParameters& parameters) { return Records()[parameters.value.index()]; }

// The row number is a distance from the start of the array, so the argument must be a row of this
// table itself and not a copy of one.
std::size_t ReportIndexOf(const ReportRecord& report) { return static_cast<std::size_t>(&report - Records().data()); }

const ReportRecord* FindReportCommand(std::string_view command) {
  for (const ReportRecord& report : Records())
    if (report.command == command) return &report;
  return nullptr;
}

std::string ReportCommandNames(std::string_view separator) {
  std::string names;
  for (const ReportRecord& report : Records()) {
    if (!names.empty()) names += separator;
    names += report.command;
  }
  return names;
}

ReportParameters DefaultReportParameters(const ReportRecord& report) {
  // The variant starts on its first alternative, whichever report is asked for; the row's defaults
  // function is then given it to set up.
  ReportParameters parameters;
  report.defaults(parameters);
  return parameters;
}

ReportParameters DefaultReportParameters(ReportId report) { return DefaultReportParameters(ReportRecordOf(report)); }

ReportOutcome RunReport(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  return ReportRecordOf(request.parameters).run(request, sink, host);
}

std::string ReportOptionsHelpText(const ReportRecord& report) {
  std::string text;
  for (const ReportOption& option : report.options) {
    std::string head = "    " + std::string(option.name);
    if (!option.value.empty()) head += " " + std::string(option.value);
    // At least two blanks part the option from its help: "    --start D.M.Y" has 17 characters and
    // gets 7 blanks, while a head of 23 gets 2 and pushes its help to column 25.
    head += head.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - head.size(), ' ') : std::string("  ");
    text += head;
    for (const char c : option.help) {
      text += c;
      if (c == '\n') text += std::string(kHelpColumn, ' ');
    }
    text += '\n';
  }
  return text;
}

std::string ReportMenuText(std::span<const ReportRecord> reports) {
  std::string text;
  for (const ReportRecord& report : reports) {
    for (const ReportMenuItem& item : report.menu_items) {
      // Testing the text and not a counter keeps a report without menu items from leaving a stray
      // "&".
      if (!text.empty()) text += '&';
      text += item.label;
    }
  }
  return text + "@";
}

// Counts the items in the same nested order as ReportMenuText, so the two loops must change
// together. An item below 1 or past the last gives nullopt.
std::optional<ReportMenuChoice> ReportMenuChoiceAt(std::span<const ReportRecord> reports, int item) {
  int k = 0;
  for (const ReportRecord& report : reports) {
    for (const ReportMenuItem& entry : report.menu_items) {
      if (++k == item) return ReportMenuChoice{&report, entry.value};
    }
  }
  return std::nullopt;
}

}  // namespace radix
