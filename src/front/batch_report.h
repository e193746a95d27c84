// radix-tool batch --report NAME -o DIR/ (NAME a report's command): one report
// file per chart of the input instead of rows. The file is named from the
// chart's name and its line number, NAME-LINE.prn (the state matrix's text
// NAME-LINE.grd): the name keeps its letters, digits, '-' and '_' (the
// others become '_'; at most 64 characters), so the file never lands
// outside DIR. A file of that name already there is never replaced: the
// line is named on stderr as one that failed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "front/options.h"
#include "front/batch_run.h"
#include "ephemeris/table_files.h"
#include "jobs/job.h"
#include "reports/report_table.h"

namespace radix {

struct BatchReport {
  const ReportRecord* report = nullptr;  // none: rows, not reports
  ReportParameters parameters;  // the report's own, from its options
  std::filesystem::path directory;
};

// The folder of the reports, made when it is missing (one level): success
// when it is there as a folder afterwards, whoever made it (two runs may
// make it at once); kNotAFolder when something else has the name,
// kCannotCreateFolder with the system's error when it cannot be made.
Status EnsureReportFolder(const std::filesystem::path& folder);

// The file name of a chart's report (CP866 name in, UTF-8 name out).
std::string BatchReportFileName(std::string_view cp866_name, long long line, const BatchReport& report);

// The notes of one line's charts that belong to that line (the houses; the
// table notes are said once, at the start), each after `where`.
void AppendBatchLineNotes(const ChartNotes& notes, const std::string& where, std::string& err);

// Runs the report of the request's chart (the line numbered `line`) and
// writes its file; to out the file's path, to err, each after `where`, the
// notes and what went wrong. False when the chart did not read or the file
// could not be written.
bool WriteBatchReport(const BatchReport& report, const JobRequest& request, const EphemerisTables& tables,
                      long long line, const std::string& where, std::string& out, std::string& err);

}  // namespace radix
