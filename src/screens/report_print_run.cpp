/*
 * Runs one report and sends its bytes either to the printer or into a file. PrintPendingReport
 * takes the parameters left in the program state and hands them to steps.print_report; PrintReport
 * chooses the destination by whether file_name is empty. Both destinations call steps.run_report
 * with a byte sink and a host, and RunWorkstationReport fits that step: it builds a job from the
 * state and passes it to RunJob. The output is closed before the sink's failure is reported,
 * because closing can fail too.
 */
#include "screens/report_print_run.h"

#include <optional>

#include "base/atomic_output.h"
#include "jobs/job.h"
#include "reports/state_matrix.h"
#include "screens/main_loop.h"
#include "screens/printer_sink.h"
#include "shell/compute.h"
#include "shell/services.h"

namespace radix {

namespace {

constexpr int kFileMessageColumn = 10;
constexpr int kFileMessageRow = 10;
constexpr std::uint8_t kFileMessageAttribute = 0x4F;

void ShowFileMessage(kit::Console& console, std::string_view text) {
  ShowMessageBox(console, text, kFileMessageColumn, kFileMessageRow, kFileMessageAttribute, kFileMessageAttribute,
                 "");
}

// A file as a report's byte sink: written to a temporary file and put in
// place whole when the report is done; the first failure is kept and ends
// the report, and the old file stays as it was.
class FileSink final : public ByteSink {
 public:
  // The file is borrowed, not owned: it must already be open and must outlive the sink.
  explicit FileSink(AtomicOutput& file) : file_(file) {}
  bool Write(std::string_view bytes) override {
    // After a failure the file is not written again, so a later success cannot overwrite the first
    // error.
    if (!error_) error_ = file_.Write(bytes);
    return !error_;
  }
  // Puts the file in place, unless a write failed.
  void Close() {
    // A failed commit lands in the same field as a failed write, so one look at Error() after
    // Close covers both.
    if (!error_) error_ = file_.Commit();
  }
  const std::optional<FileError>& Error() const { return error_; }

 private:
  AtomicOutput& file_;
  std::optional<FileError> error_;
};

// The report into its file, written whole or not at all.
void ReportToFile(kit::Console& console, ProgramState& state, const ReportSteps& steps,
                  const ReportParameters& parameters, std::string_view file_name) {
  AtomicOutput file(Cp866ToUtf8(file_name));
  if (const std::optional<FileError> error = file.Open()) {
    ShowFileMessage(console, CannotCreateFileText(file_name, ReasonText(*error)));
    return;
  }
  FileSink sink(file);
  ReportHost batch;
  // With an empty run_report the sink gets no bytes, and Close still commits the file.
  if (steps.run_report) steps.run_report(state, parameters, sink, batch);
  sink.Close();
  if (sink.Error()) ShowFileMessage(console, FileErrorText(*sink.Error()));
}

}  // namespace

void TablePrintHost::WaitForNextPage() {
  constexpr int kColumn = 30, kRow = 10;
  ShowMessageBox(console_, kNextPageMessage, kColumn, kRow, 0x3F, 0x3E, "");
}

void TablePrintHost::WaitForPaperChange() {
  constexpr int kColumn = 18, kRow = 10;
  ShowMessageBox(console_, kPaperChangeMessage, kColumn, kRow, 0x2F, 0x2F, "");
}

JobRequest WorkstationJob(const ProgramState& state, const ReportParameters& parameters) {
  JobRequest request;
  request.natal = ChartSource::Computed(ChartOfSlot(state.charts[kNatalSlot]));
  request.options = state.settings.chart;
  request.aspects = state.settings.current_aspects;
  // The transit stays unset when the report's row does not ask for it.
  if (ReportRecordOf(parameters).needs.transit_chart) request.transit = state.charts[kTransitSlot];
  request.report = parameters;
  return request;
}

ReportOutcome RunWorkstationReport(ProgramState& state, const ReportParameters& parameters, ByteSink& sink,
                                   ReportHost& host) {
  const JobResult job = RunJob(WorkstationJob(state, parameters), state.tables, sink, host);
  return {job.end, job.notes};
}

std::string CannotCreateFileText(std::string_view file_name, std::string_view reason) {
  std::string text = std::string("Не могу создать файл с именем:"_cp) + "\r\n" + std::string(file_name) + "\r\n" +
                     std::string("Измените имя карты (ОСНОВНОЕ МЕНЮ F3)"_cp);
  // Only the reason is converted, since the file name is CP866 already. A reason "Permission
  // denied" adds a fourth line "(Permission denied)"; an empty one leaves three lines.
  if (!reason.empty()) text += "\r\n(" + Cp866FromUtf8(reason) + ")";
  return text;
}

void PrintReport(kit::Console& console, ProgramState& state, const ReportSteps& steps,
                 const ReportParameters& parameters, std::string_view file_name) {
  // The file branch returns before the printer test, so a printer that is not ready does not hold
  // up a file.
  if (!file_name.empty()) {
    ReportToFile(console, state, steps, parameters, file_name);
    return;
  }
  const WorkstationFlow& flow = ReportRecordOf(parameters).workstation;
  if (!PrinterReady(state.settings, state.printer.get())) {
    ShowPrintMessage(console, kPrinterNotReadyMessage);
    return;
  }
  // Filled only when the flow wants the End hint; it decides below whether there is a screen to
  // put back.
  std::optional<kit::SavedRegion> saved;
  if (flow.stop_hint) saved = ShowPrintStopHint(console);
  // Unlike the first test, a failure here shows the message and does not return.
  if (flow.ready_again && !PrinterReady(state.settings, state.printer.get()))
    ShowPrintMessage(console, kPrinterNotReadyMessage);
  TablePrintHost host(console, state);
  PrinterSink sink = host.PrinterOutput();
  ReportOutcome outcome;
  if (steps.run_report) outcome = steps.run_report(state, parameters, sink, host);
  const std::optional<kit::PrinterError> failure = EndPrinterReport(state.printer.get(), sink);
  host.HidePrinterNotice();
  // A failure marked as stopped gets no message at all. Without a failure the closing message
  // still needs a completed report, so a run ended early by the host is not announced as done.
  if (failure && !failure->stopped) {
    ShowPrintMessage(console, PrinterFailureText(*failure));
  } else if (!failure && outcome.end == ReportEnd::kCompleted && flow.done_message) {
    ShowPrintMessage(console, PrintDoneText(state.printer.get()));
  }
  // The screen is put back before the notes are told, so restoring cannot wipe what
  // ShowChartResult draws.
  if (saved) {
    console.screen().RestoreRegion(*saved);
    console.Flush();
  }
  ShowChartResult(console, state, outcome.notes);
}

void PrintPendingReport(kit::Console& console, ProgramState& state, const ReportSteps& steps) {
  if (!state.pending_report) return;
  const ReportParameters parameters = *state.pending_report;
  // Cleared before the step runs, so the same report is not pending while it prints, and one
  // queued meanwhile is not lost. The copy above is needed because reset destroys the stored
  // parameters.
  state.pending_report.reset();
  if (steps.print_report) steps.print_report(console, state, steps, parameters, {});
}

}  // namespace radix
