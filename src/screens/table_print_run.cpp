#include "screens/table_print_run.h"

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

// The report is over: the printer's job ends, the notice of a printer that
// takes nothing goes; a failure that the user did not ask for is shown.
void EndPrinterRun(kit::Console& console, ProgramState& state, const PrinterSink& sink, PrintRunHost& host) {
  const std::optional<kit::PrinterError> failure = EndPrinterReport(state.printer.get(), sink);
  host.HidePrinterNotice();
  if (failure && !failure->stopped) ShowPrintMessage(console, PrinterFailureText(*failure));
}

// A file as a report's byte sink: written to a temporary file and put in
// place whole when the report is done; the first failure is kept and ends
// the report, and the old file stays as it was.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(AtomicOutput& file) : file_(file) {}
  bool Write(std::string_view bytes) override {
    if (!error_) error_ = file_.Write(bytes);
    return !error_;
  }
  // Puts the file in place, unless a write failed.
  void Close() {
    if (!error_) error_ = file_.Commit();
  }
  const std::optional<FileError>& Error() const { return error_; }

 private:
  AtomicOutput& file_;
  std::optional<FileError> error_;
};

void MatrixToFile(kit::Console& console, const JobRequest& job, const EphemerisTables& tables,
                  std::string_view file_name) {
  AtomicOutput file(Cp866ToUtf8(file_name));
  if (const std::optional<FileError> error = file.Open()) {
    ShowFileMessage(console, CannotCreateFileText(file_name, ReasonText(*error)));
    return;
  }
  FileSink sink(file);
  ReportHost batch;
  RunJob(job, tables, sink, batch);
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

void PrintProgressionTableRun(kit::Console& console, ProgramState& state) {
  PrintTableRun(console, state, ReportRecordOf(ReportId::kProgressionTable));
}

void PrintTableRun(kit::Console& console, ProgramState& state, const ReportRecord& report) {
  if (!PrinterReady(state.settings, state.printer.get())) {
    ShowPrintMessage(console, kPrinterNotReadyMessage);
    return;
  }
  const kit::SavedRegion saved = ShowPrintStopHint(console);
  TablePrintHost host(console, state);
  PrinterSink sink = host.PrinterOutput();
  // The progressed charts are computed in a working copy of the transit
  // chart: its date fields keep the transit start the user typed.
  const JobResult result = RunJob(WorkstationJob(state, report), state.tables, sink, host);
  EndPrinterRun(console, state, sink, host);
  console.screen().RestoreRegion(saved);
  console.Flush();
  ShowChartResult(console, state, result.notes);
}

std::string CannotCreateFileText(std::string_view file_name, std::string_view reason) {
  std::string text = std::string("Не могу создать файл с именем:"_cp) + "\r\n" + std::string(file_name) + "\r\n" +
                     std::string("Измените имя карты (ОСНОВНОЕ МЕНЮ F3)"_cp);
  if (!reason.empty()) text += "\r\n(" + Cp866FromUtf8(reason) + ")";
  return text;
}

void BuildStateMatrixRun(kit::Console& console, ProgramState& state, bool to_printer, std::string_view file_name) {
  PrintOrWriteRun(console, state, ReportRecordOf(ReportId::kStateMatrix), to_printer, file_name);
}

void PrintOrWriteRun(kit::Console& console, ProgramState& state, const ReportRecord& report, bool to_printer,
                     std::string_view file_name) {
  // The natal chart computed again as the matrix takes it; F5 has told its
  // notes already, so they are not shown a second time.
  ComputeSlotChart(state.charts[kNatalSlot], state.settings.chart, state.tables);
  const JobRequest job = WorkstationJob(state, report, to_printer);
  if (!to_printer) {
    MatrixToFile(console, job, state.tables, file_name);
    return;
  }
  if (!PrinterReady(state.settings, state.printer.get())) {
    ShowPrintMessage(console, kPrinterNotReadyMessage);
    return;
  }
  TablePrintHost host(console, state);
  PrinterSink sink = host.PrinterOutput();
  RunJob(job, state.tables, sink, host);
  EndPrinterRun(console, state, sink, host);
}

}  // namespace radix
