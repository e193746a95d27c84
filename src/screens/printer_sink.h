// The printer as a report's byte sink, and what ends a report on it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/cp866.h"
#include "kit/printer_device.h"
#include "reports/report_io.h"

namespace radix {

// Writes to the printer device; while the printer takes nothing the device
// asks keep_waiting whether to go on, and after each write it took in full
// taken is called (when given). The first failure (or the caller's giving
// up) is kept and every later write refused, so the report ends there. No
// device refuses everything.
class PrinterSink final : public ByteSink {
 public:
  PrinterSink(kit::PrinterDevice* printer, kit::PrinterWait keep_waiting, std::function<void()> taken = {})
      : printer_(printer), keep_waiting_(std::move(keep_waiting)), taken_(std::move(taken)) {}
  bool Write(std::string_view bytes) override;
  const std::optional<kit::PrinterError>& Error() const { return error_; }
  const kit::PrinterWait& KeepWaiting() const { return keep_waiting_; }

 private:
  kit::PrinterDevice* printer_;
  kit::PrinterWait keep_waiting_;
  std::function<void()> taken_;
  std::optional<kit::PrinterError> error_;
};

// The title line of a printer failure's message box.
inline constexpr std::string_view kPrinterFailureMessage = "Ошибка принтера"_cp;

// The report is over: the printer device ends its job (a pipe's command
// gets the report as one job), waiting as the sink's writes did. Returns the
// first failure of the sink or of the job's end; one with `stopped` set
// means the user gave the report up.
std::optional<kit::PrinterError> EndPrinterReport(kit::PrinterDevice* printer, const PrinterSink& sink);

// "Ошибка принтера", then the destination, operation and reason, and the
// first line a failing command said on its standard error, escaped (CP866).
std::string PrinterFailureText(const kit::PrinterError& error);

}  // namespace radix
