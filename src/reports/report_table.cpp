/*
 * Holds the reports as compile-time data and finds a row by id, by command name or by menu
 * position. RunReport goes through the row's function pointer, so callers need not know which
 * report they start. ReportMenuText and ReportMenuChoiceAt walk rows and items in the same order,
 * so a menu position leads back to the right report only when both get the same span.
 */
#include "reports/report_table.h"

#include <array>

namespace radix {

namespace {

// The number is the graph type that ReportMenuChoiceAt hands back: 1 or 2 for the graph's items, 0
// where there is no type to choose.
constexpr std::array<ReportMenuItem, 2> kGraphItems = {{{" Ближние планеты "_cp, 1}, {" Дальние планеты "_cp, 2}}};
constexpr std::array<ReportMenuItem, 1> kProgressionItems = {{{" Прогрессии "_cp, 0}}};
constexpr std::array<ReportMenuItem, 1> kMatrixItems = {{{" Матрица состояния"_cp, 0}}};

constexpr std::array<ReportRecord, 3> kReports = {{
    {ReportId::kTransitGraph, "graph",
     "\"LINE\" --start D.M.Y[.H:MMSS] --type 1|2 [--column-extra N] [options] -o FILE|-",
     "the transit graph of a chart: the printer bytes the workstation sends",
     "  The transit graph of the chart of a database record line, the bytes the\n"
     "  workstation sends to the printer for it.\n",
     "    --start D.M.Y[.H:MMSS]  the transit start, Greenwich (0 h when no time);\n"
     "                        a day of 1 becomes 2, as on the transit entry screen\n"
     "    --type 1|2          1 near planets (Sun, Mercury..Saturn, 33 days),\n"
     "                        2 far planets (Jupiter..Pluto, node, 175 days)\n"
     "    --column-extra N    extra width of the column labels (0)\n",
     "  example: radix-tool graph \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" \\\n"
     "            --start 20.11.1991 --type 1 -o graph.prn\n",
     kGraphItems, kTransitStartInput | kGraphTypeInput | kColumnExtraInput, WorkstationRun::kAfterMainScreen,
     RunTransitGraphReport},
    {ReportId::kProgressionTable, "progressions", "\"LINE\" [options] -o FILE|-",
     "the progression table (100 years) as the printer bytes",
     "  The progression table of the chart of a database record line: one hundred\n"
     "  years of secondary progressions as the printer stream the workstation sends\n"
     "  (bit-image lines; no page message is waited for).\n",
     "",
     "  example: radix-tool progressions \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" -o table.prn\n",
     kProgressionItems, 0, WorkstationRun::kFromMainScreen, RunProgressionTableReport},
    {ReportId::kStateMatrix, "matrix", "\"LINE\" [--printer] [options] -o FILE|-",
     "the state matrix as its .grd file text, or with --printer as the printer bytes",
     "  The state matrix of the chart of a database record line: the text of its\n"
     "  .grd file (CP866, CR LF, a form feed line after the second and fourth pair\n"
     "  of signs), or with --printer the printer stream the workstation sends (ESC 2\n"
     "  first, no form feeds; no paper message is waited for). The aspect options\n"
     "  do not change the matrix, which lists the points of its own aspects.\n",
     "    --printer           the printer stream instead of the file text\n",
     "  example: radix-tool matrix \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" -o NonName.grd\n",
     kMatrixItems, kPrinterTargetInput, WorkstationRun::kPrinterOrFile, RunStateMatrixReport},
}};

// ReportRecordOf indexes by id without searching, so a row out of place would run the wrong
// report; here it stops the build instead.
static_assert([] {
  for (std::size_t k = 0; k < kReports.size(); ++k)
    if (static_cast<std::size_t>(kReports[k].id) != k) return false;
  return true;
}(), "the report rows stand in ReportId order");

}  // namespace

std::span<const ReportRecord> ReportTable() { return kReports; }

// There is no range check: the id must be that of a row in the table.
const ReportRecord& ReportRecordOf(ReportId report) { return kReports[static_cast<std::size_t>(report)]; }

// The match is exact, case included; an unknown command gives nullptr, which the caller must test.
const ReportRecord* FindReportCommand(std::string_view command) {
  for (const ReportRecord& report : kReports)
    if (report.command == command) return &report;
  return nullptr;
}

ReportOutcome RunReport(ReportId report, const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  return ReportRecordOf(report).run(request, sink, host);
}

std::string ReportMenuText(std::span<const ReportRecord> reports) {
  std::string text;
  for (const ReportRecord& report : reports) {
    for (const ReportMenuItem& item : report.menu_items) {
      // The separator goes before each item but the first, across reports too; an empty span gives
      // just "@".
      if (!text.empty()) text += '&';
      text += item.label;
    }
  }
  return text + "@";
}

std::optional<ReportMenuChoice> ReportMenuChoiceAt(std::span<const ReportRecord> reports, int item) {
  int k = 0;
  for (const ReportRecord& report : reports) {
    for (const ReportMenuItem& entry : report.menu_items) {
      // Counting before comparing makes the positions start at 1. With the full table, item 2 is
      // the graph with type 2 and item 3 the progressions with type 0; 0, negative numbers and 5
      // give nullopt.
      if (++k == item) return ReportMenuChoice{&report, entry.graph_type};
    }
  }
  return std::nullopt;
}

}  // namespace radix
