/*
 * Carries a chart job from its request to its result: the natal chart is read and computed first,
 * then the report, if one is asked for, is run on that chart and writes to the sink. JobTables
 * works from the same request and says which tables its charts call for. A source that does not
 * read ends the job before anything is computed. Notes gather in the result, and ChartNoteLines
 * turns them into text.
 */
#include "jobs/job.h"

#include "base/cp866.h"
#include "base/shown_text.h"
#include "ephemeris/tables.h"
#include "sphere/houses.h"

namespace radix {

namespace {

// A message of the workstation as one UTF-8 line.
std::string OneLine(std::string_view cp866) {
  std::string text = Cp866ToUtf8(cp866);
  for (std::size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, " ");
  return ShownText(text);
}

// The missing Pluto table's note: the workstation's message, then where it
// was looked for; a refused file's note says what is wrong with it.
std::string PlutoNote(const TableProblem& problem) {
  if (problem.kind != TableProblemKind::kMissing) return TableProblemText(problem);
  return std::string(kPlutoFileMissingMessage) + "\r\n(" + problem.reason + ")";
}

}  // namespace

TableChoice JobTables(const JobRequest& request) {
  const ObjectMarks& marks = request.natal.marks;
  // Null when there is no report or its record names no charts of its own; then the natal marks
  // alone decide.
  const ObjectMarks* own = request.report ? ReportRecordOf(*request.report).needs.own_charts : nullptr;
  const auto wanted = [&](ObjectId object) {
    return marks[object] != kMarkOff || (own != nullptr && (*own)[object] != kMarkOff);
  };
  TableChoice choice;
  choice.chiron = wanted(kChiron);
  // Pluto needs both the option and a chart that shows it; Chiron above needs only the chart.
  choice.pluto = request.options.pluto_from_file && wanted(kPluto);
  choice.precise = request.options.ephemeris == EphemerisTier::kPrecise;
  return choice;
}

JobResult RunChartJob(const JobRequest& request, const EphemerisTables& tables) {
  JobResult result;
  // A chart the caller computed is passed on without touching the tables. Its notes are not
  // copied, since the caller has told them already and they would appear twice.
  if (request.natal.chart) {
    result.natal = request.natal.chart;
    return result;
  }
  ChartRecord record;
  if (Status read = ReadChartSource(request.natal, record, result.source_notes); !read) {
    result.refused = read.problem();
    return result;
  }
  // At the record's own time of day, never one taken back out of its moment.
  result.natal = ComputeChart(ChartInput::OfRecord(record, request.natal.marks), request.options, tables);
  result.notes = result.natal->notes;
  return result;
}

JobResult RunJob(const JobRequest& request, const EphemerisTables& tables, ByteSink& sink, ReportHost& host) {
  JobResult result = RunChartJob(request, tables);
  // This return has to come before the chart is used below: a refused job has no natal chart to
  // read.
  if (result.refused || !request.report) return result;
  ChartRecord transit;
  if (request.transit) {
    transit = *request.transit;
  } else {
    // Only the place is filled in; the other fields of the transit record keep their defaults.
    transit.geo_latitude = result.natal->input.geo_latitude();
    transit.geo_longitude = result.natal->input.geo_longitude();
  }
  ReportRequest report{*result.natal, transit, request.options, tables, *request.report};
  report.aspects = request.aspects;
  report.format = request.format;
  const ReportOutcome outcome = RunReport(report, sink, host);
  result.end = outcome.end;
  // The report's notes join those of the natal chart, so the caller has one set to tell.
  MergeChartNotes(result.notes, outcome.notes);
  return result;
}

std::vector<std::string> ChartNoteLines(const ChartNotes& notes) {
  std::vector<std::string> lines;
  // The Pluto note can run over two lines, the second saying where the table was looked for;
  // OneLine joins them with a blank.
  if (notes.pluto_table_problem) lines.push_back("note: " + OneLine(PlutoNote(*notes.pluto_table_problem)));
  if (notes.chiron_table_problem) lines.push_back("note: " + OneLine(TableProblemText(*notes.chiron_table_problem)));
  if (notes.house_fallback) lines.push_back("note: " + OneLine(kHouseFallbackMessage));
  if (notes.houses_at_pole) lines.push_back("note: " + OneLine(kHousesAtPoleMessage));
  if (notes.precise_problem) lines.push_back("note: " + OneLine(TableProblemText(*notes.precise_problem)));
  if (notes.precise_out_of_range) lines.push_back("note: " + OneLine(kPreciseOutOfRangeMessage));
  return lines;
}

}  // namespace radix
