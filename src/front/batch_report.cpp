/*
 * Turns one chart line of a batch into one report file: the job runs into memory, its notes go to
 * the error text, and the finished bytes are written under a name made from the chart's name and
 * line number. A refused job returns before a file is touched, and either failure gives false with
 * its message already added.
 */
#include "front/batch_report.h"

#include "front/problem_words.h"
#include "front/tool_support.h"
#include "base/atomic_output.h"
#include "base/cp866.h"
#include "base/shown_text.h"
#include "reports/report_io.h"
#include "reports/state_matrix.h"

namespace radix {

Status EnsureReportFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::create_directory(folder, error)) return {};
  // Not made: already there (made by anyone, at any time), or not possible.
  std::error_code status_error;
  const std::filesystem::file_status status = std::filesystem::status(folder, status_error);
  if (std::filesystem::is_directory(status)) return {};
  if (std::filesystem::exists(status)) return FileProblem(ProblemCode::kNotAFolder, folder.string());
  // create_directory can return false with its error clear, when a directory was already there;
  // the reason then comes from the status call.
  return FileProblem(ProblemCode::kCannotCreateFolder, folder.string(), error ? error.value() : status_error.value());
}

std::string BatchReportFileName(std::string_view cp866_name, long long line, const BatchReport& report) {
  // The stem is made while each character is still one CP866 byte and converted afterwards, so
  // shortening it cannot split a UTF-8 sequence.
  const std::string name = SafeFileStem(cp866_name, "chart");
  return Cp866ToUtf8(name) + "-" + std::to_string(line) + "." + std::string(report.report->file_extension(report.parameters));
}

void AppendBatchLineNotes(const ChartNotes& notes, const std::string& where, std::string& err) {
  // A fresh set with three flags copied keeps the job's other notes out of the line's messages.
  ChartNotes line_notes;
  line_notes.house_fallback = notes.house_fallback;
  line_notes.houses_at_pole = notes.houses_at_pole;
  line_notes.precise_out_of_range = notes.precise_out_of_range;
  for (const std::string& note : ChartNoteLines(line_notes)) err += where + note + '\n';
}

bool WriteBatchReport(const BatchReport& report, const JobRequest& request, const EphemerisTables& tables,
                      long long line, const std::string& where, std::string& out, std::string& err) {
  MemorySink sink;
  ReportHost host;  // no question is asked: pages and paper changes run on
  const JobResult job = RunJob(request, tables, sink, host);
  if (job.refused) {
    err += where + ShownText(ProblemText(*job.refused)) + '\n';
    return false;
  }
  for (const std::string& note : job.source_notes) err += where + "note: " + ShownText(note) + '\n';
  AppendBatchLineNotes(job.notes, where, err);
  // The natal chart is dereferenced only here, past the refusal check.
  const std::filesystem::path file = report.directory / BatchReportFileName(job.natal->record().name, line, report);
  if (const std::optional<FileError> error = WriteFileAtomically(file, sink.bytes(), OutputMode::kNew)) {
    err += where + "cannot " + error->operation + " " + ShownText(error->file) + ": " + ShownText(error->reason) + '\n';
    return false;
  }
  out += ShownText(file.string()) + '\n';
  return true;
}

}  // namespace radix
