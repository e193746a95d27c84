// The job pipeline: a chart source, the chart options and what to produce
// give the bytes of a report (into a byte sink) or the computed chart, and
// the notes. radix-tool's commands and the workstation's F5 reports all run
// through RunJob, so that each rule of the input is kept here once: the
// natal chart is computed at its record's own time of day, the transit
// graph starts where TransitStartMoment says, the notes of the natal chart
// and of the report's charts are told once, by ChartNoteLines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "aspects/aspect_set.h"
#include "chart/chart_options.h"
#include "chart/chart_record.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/table_files.h"
#include "jobs/chart_source.h"
#include "reports/report_io.h"
#include "reports/report_table.h"

namespace radix {

struct JobRequest {
  ChartSource natal;  // its record and the objects wanted, or the chart itself
  ChartOptions options;
  AspectSet aspects = kStartAspects;
  // The report and its own parameters; none: the natal chart alone.
  std::optional<ReportParameters> report;
  ReportFormat format = ReportFormat::kPrinter;
  // The transit chart's record (its place) for a report that needs one;
  // none: the natal chart's place.
  std::optional<ChartRecord> transit;
};

struct JobResult {
  std::optional<Problem> refused;         // the chart source did not read: why (nothing else was done)
  std::vector<std::string> source_notes;  // what reading it met (a day the month lacks)
  std::optional<Chart> natal;             // the natal chart, computed (none when refused)
  ReportEnd end = ReportEnd::kCompleted;
  ChartNotes notes;                       // the natal chart's (when computed here) and the report's, merged
};

// The tables the job's charts can ask for: Chiron's when the natal chart or
// the charts the report computes have it, Pluto's with pluto_from_file when
// Pluto is in one of them (the report's needs say which its charts have).
TableChoice JobTables(const JobRequest& request);

JobResult RunJob(const JobRequest& request, const EphemerisTables& tables, ByteSink& sink, ReportHost& host);
// The natal chart alone (no report is run).
JobResult RunChartJob(const JobRequest& request, const EphemerisTables& tables);

// The notes as radix-tool tells them: one UTF-8 line each, "note: " first,
// control characters escaped.
std::vector<std::string> ChartNoteLines(const ChartNotes& notes);

}  // namespace radix
