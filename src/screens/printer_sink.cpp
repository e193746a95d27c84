#include "screens/printer_sink.h"

#include "base/child_process.h"
#include "base/cp866.h"
#include "base/file_error.h"
#include "base/shown_text.h"
#include "base/text.h"

namespace radix {

bool PrinterSink::Write(std::string_view bytes) {
  if (error_) return false;
  if (printer_ == nullptr) {
    error_ = kit::PrinterError{"", "write", "no printer"};
    return false;
  }
  error_ = printer_->Write(bytes, keep_waiting_);
  if (!error_ && taken_) taken_();
  return !error_;
}

std::optional<kit::PrinterError> EndPrinterReport(kit::PrinterDevice* printer, const PrinterSink& sink) {
  std::optional<kit::PrinterError> end_error;
  if (printer != nullptr) end_error = printer->EndJob(sink.KeepWaiting());
  if (!sink.Error()) return end_error;
  std::optional<kit::PrinterError> error = sink.Error();
  // A command that went away mid-report says why only once it has ended.
  if (error->command_message.empty() && end_error) error->command_message = end_error->command_message;
  return error;
}

std::string PrinterFailureText(const kit::PrinterError& error) {
  // Kept within the screen's width inside a message box's frame.
  constexpr std::size_t kLineMax = 74;
  // In the workstation's words, as the file messages are.
  const FileError as_file{error.destination, error.operation, error.reason, error.error_number};
  std::string text = std::string(kPrinterFailureMessage) + "\r\n" + CutTo(FileErrorText(as_file), kLineMax);
  // The command's own words, escaped, so that they never steer the terminal.
  if (const std::string said = FirstReasonLine(error.command_message); !said.empty())
    text += "\r\n" + CutTo(Cp866FromUtf8(ShownText(said)), kLineMax);
  return text;
}

}  // namespace radix
