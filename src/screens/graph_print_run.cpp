/*
 * Polls the keyboard and shows a stalled printer's notice while a report prints. StopRequested
 * serves both the report between rows and the wait callback from KeepWaiting, so the same keys
 * work in either place. The saved region under_notice_ doubles as the flag that the notice is up;
 * the wait callback and the sink's taken callback both clear it through HidePrinterNotice.
 */
#include "screens/graph_print_run.h"

#include "kit/help_view.h"
#include "kit/keys.h"
#include "shell/services.h"

namespace radix {

namespace {

// The keys of a print run, looked at between two rows and while the printer
// takes nothing; any other key is dropped.
struct PrintRunKey {
  kit::KeyCode key;
  std::string_view description;
};
constexpr PrintRunKey kPrintRunKeys[] = {
    {kit::keys::kEnd, "прекратить печать (отчет обрывается, принтер освобождается)"_cp},
};

}  // namespace

bool IsEndKey(kit::KeyCode key) { return kit::FindKeyRow(kPrintRunKeys, key) != nullptr; }

kit::KeyHelp PrintRunHelp() {
  kit::KeyHelp help{std::string(kPrintRunHelpTitle), {}};
  kit::AddKeyRows(help, kPrintRunKeys);
  kit::AddKeyLine(help, kit::keys::kF1, "эта справка (печать ждет, пока она открыта)"_cp);
  return help;
}

bool PrintRunHost::StopRequested() {
  // A key is read only when one is waiting, so a call consumes at most one.
  if (!console_.KeyWaiting()) return false;
  const kit::KeyCode key = console_.ReadTerminalKey();
  if (kit::PlainKey(key) == kit::keys::kF1) {
    kit::ShowKeyHelp(console_, PrintRunHelp());
    return false;
  }
  return IsEndKey(key);
}

bool PrintRunHost::PrinterReady() { return radix::PrinterReady(state_.settings, state_.printer.get()); }

void PrintRunHost::Pause(int milliseconds) { console_.Delay(milliseconds); }

kit::PrinterWait PrintRunHost::KeepWaiting() {
  // The callback holds this, so the host must outlive every sink and wait made from it.
  return [this](int waited_ms) {
    // A wait that starts again means the printer took some bytes meanwhile.
    if (waited_ms >= kPrinterStalledNoticeDelay) {
      ShowPrinterNotice();
    } else {
      HidePrinterNotice();
    }
    return !StopRequested();
  };
}

PrinterSink PrintRunHost::PrinterOutput() {
  return PrinterSink(state_.printer.get(), KeepWaiting(), [this] { HidePrinterNotice(); });
}

void PrintRunHost::ShowPrinterNotice() {
  constexpr int kColumn = 13, kRow = 12;
  constexpr std::uint8_t kAttribute = 0x4E;
  // A second save during the same stall would capture the notice itself, and hiding would then put
  // it back.
  if (under_notice_) return;
  kit::Screen& screen = console_.screen();
  // The right edge is inclusive: 55 characters from column 13 end at 67.
  under_notice_ = screen.SaveRegion(kColumn, kRow, kColumn + static_cast<int>(kPrinterStalledNotice.size()) - 1, kRow);
  screen.WriteAt(kColumn, kRow, kPrinterStalledNotice, kAttribute);
  console_.Flush();
}

void PrintRunHost::HidePrinterNotice() {
  if (!under_notice_) return;
  console_.screen().RestoreRegion(*under_notice_);
  under_notice_.reset();
  console_.Flush();
}

}  // namespace radix
