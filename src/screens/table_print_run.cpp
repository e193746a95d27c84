#include "screens/table_print_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "reports/progression_table.h"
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

// A file as a report's byte sink; the first failure is kept and ends the
// report.
class FileSink final : public ByteSink {
 public:
  FileSink(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
  bool Write(std::string_view bytes) override {
    if (error_) return false;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail("write");
    return !error_;
  }
  // Closes the file; a failing close (the last bytes not written) counts.
  void Close() {
    errno = 0;
    if (std::fclose(file_) != 0 && !error_) Fail("close");
  }
  const std::optional<FileError>& Error() const { return error_; }

 private:
  void Fail(const char* operation) {
    error_ = SystemFileError(name_, operation, errno);
  }
  std::FILE* file_;
  std::string name_;
  std::optional<FileError> error_;
};

void MatrixToFile(kit::Console& console, const ChartSlot& natal, const DegreeLines& lines,
                  std::string_view file_name) {
  const std::string path = Cp866ToUtf8(file_name);
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    ShowFileMessage(console, CannotCreateFileText(file_name, std::strerror(errno)));
    return;
  }
  FileSink sink(file, path);
  ReportHost batch;
  WriteStateMatrix(natal, lines, StateMatrixTarget::kFile, sink, batch);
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
  if (!PrinterReady(state.settings, state.printer.get())) {
    ShowPrintMessage(console, kPrinterNotReadyMessage);
    return;
  }
  const kit::SavedRegion saved = ShowPrintStopHint(console);
  TablePrintHost host(console, state);
  PrinterSink sink = host.PrinterOutput();
  // The progressed charts are computed in a working copy of the transit
  // chart: its date fields keep the transit start the user typed (a slot's
  // moment and date always agree, so the slot itself cannot hold them).
  ChartSlot progressed = state.charts[kTransitSlot];
  const ProgressionTableResult result =
      PrintProgressionTable(state.charts[kNatalSlot], progressed, state.settings, state.tables, sink, host);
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
  ComputeSlot(console, state, kNatalSlot);
  const ChartSlot& natal = state.charts[kNatalSlot];
  const DegreeLines lines = StateMatrixDegreeLines(natal);
  if (!to_printer) {
    MatrixToFile(console, natal, lines, file_name);
    return;
  }
  if (!PrinterReady(state.settings, state.printer.get())) {
    ShowPrintMessage(console, kPrinterNotReadyMessage);
    return;
  }
  TablePrintHost host(console, state);
  PrinterSink sink = host.PrinterOutput();
  WriteStateMatrix(natal, lines, StateMatrixTarget::kPrinter, sink, host);
  EndPrinterRun(console, state, sink, host);
}

}  // namespace radix
