// The printer: where the raw report bytes go, and the BIOS status byte the
// printer test reads.
//
// The destination is a text, normally the environment variable RADIX_PRINTER:
//   /dev/usb/lp0, /dev/lp0   a character device; its status comes from the
//                            Linux lp driver (LPGETSTATUS)
//   |lp -o raw               a pipe to a command run by /bin/sh (its output
//                            goes to /dev/null; what it says on its standard
//                            error comes with its failure, command_message)
//   anything else            a file, always opened for appending, so nothing
//                            printed before is lost; each report is added
//                            whole or not at all (below); a file that is not
//                            there is made by the first report
// and the default is the file "LPT1.PRN" in the current directory.
//
// Bytes go out unchanged. A destination that cannot be opened does not stop
// the program: the device stays in a failed state, Status answers "not
// ready" and every Write reports that failure of the open.
//
// Waiting for the printer. Writes never block: while the printer (a pipe
// whose command reads nothing, a device that is busy or out of paper) takes
// no data, Write and EndJob wait in slices of kPrinterWaitSlice and after
// each one ask the caller's PrinterWait whether to go on, passing how long
// the printer has taken nothing. The print run answers from the keyboard:
//
//   auto keep_waiting = [&](int waited_ms) {
//     if (waited_ms >= 3000 && !notice_shown) ShowNotReadyNotice();  // once
//     return !EndKeyPressed();          // End gives the report up
//   };
//   if (auto error = printer.Write(bytes, keep_waiting)) { ... report ends ... }
//
// so the screen is never held for more than one slice and End works while
// the printer is full (Ctrl-C is a signal and works anyway). A write the
// caller gave up, or one that failed, ends with a PrinterError (`stopped`
// tells the two apart); the bytes not yet taken are dropped, and a pipe's
// job is ended (its command is left to finish on its own). Without a
// PrinterWait a call gives up once the printer has taken nothing for
// kUnattendedPrinterWait. SIGPIPE from a command that went away is held
// back: the write fails with EPIPE and the program goes on.
//
// A report printed to a file. No half-written output, for an append, means
// that a report is in the file whole or not at all: the file keeps what it
// had, and the next report never follows a fragment. So the bytes of a
// report are kept in memory and added in one write at its EndJob (or when
// the device goes away), under an advisory lock (flock) so that two
// workstations printing to one file never mix their reports, then synced;
// when the write or the sync fails (a full disk, the file-size limit) the
// file is cut back to its length before the report and EndJob says why. A
// report the user stops with End is a report too: what was printed up to
// then is added, as it stays on paper. A named pipe given as the file is
// written as it comes, as a printer is.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "base/child_process.h"

namespace radix::kit {

inline constexpr std::string_view kPrinterVariable = "RADIX_PRINTER";
inline constexpr std::string_view kDefaultPrinterDestination = "LPT1.PRN";

// BIOS printer status bits (interrupt 17h): 80h not busy, 40h acknowledge,
// 20h out of paper, 10h selected, 08h I/O error, 01h time-out.
inline constexpr std::uint8_t kBiosPrinterReady = 0x90;
// What a destination that is not open answers: I/O error and time-out.
inline constexpr std::uint8_t kBiosPrinterFailed = 0x09;
// A pipe whose command has not yet taken the last bytes: selected but busy.
inline constexpr std::uint8_t kBiosPrinterBusy = 0x10;

// A failed printer operation: the destination, what was being done ("open",
// "write", "close") and the system's reason.
struct PrinterError {
  std::string destination;
  std::string operation;
  std::string reason;
  bool stopped = false;      // the caller's PrinterWait gave up waiting
  int error_number = 0;      // the system's error behind the reason; 0 for the device's own
  std::string command_message = {};  // a pipe's command: what it said on its standard error (raw bytes)
  std::string Text() const;  // "destination: operation: reason"
};

// Asked while the printer takes no data, with the milliseconds it has taken
// none so far in this wait: true waits one more slice, false gives up.
using PrinterWait = std::function<bool(int waited_ms)>;
// One slice of waiting between two questions.
inline constexpr int kPrinterWaitSlice = 100;  // ms
// How long a call without a PrinterWait waits for a printer that takes
// nothing, and how long the device waits for a pipe's command when it is
// destroyed (at the program's end) before leaving it to finish on its own.
inline constexpr int kUnattendedPrinterWait = 5000;  // ms
inline constexpr int kPrinterExitWait = 3000;        // ms

enum class PrinterKind { kFile, kCharacterDevice, kPipe };

// The BIOS status byte for the status register the Linux lp driver reports
// (LPGETSTATUS). A USB printer reports only the error, select and paper bits,
// so it counts as never busy.
std::uint8_t BiosStatusFromLpStatus(int lp_status, bool usb);

// RADIX_PRINTER when it is set and not empty, else "LPT1.PRN".
std::string PrinterDestinationFromEnvironment();

class PrinterDevice {
 public:
  // Opens the destination (the default when it is empty). Never throws for
  // a destination that cannot be opened: see OpenError.
  explicit PrinterDevice(std::string_view destination);
  ~PrinterDevice();
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;

  const std::string& Destination() const { return destination_; }
  PrinterKind Kind() const { return kind_; }
  bool IsOpen() const { return fd_ >= 0 || not_made_yet_ || (kind_ == PrinterKind::kPipe && !open_error_); }
  // Why the destination could not be opened, if it could not.
  const std::optional<PrinterError>& OpenError() const { return open_error_; }

  // The BIOS status byte: 90h when ready. A file counts as ready while it is
  // open and its last write succeeded; a pipe while its command takes bytes;
  // a device by its lp status (a device without one, such as /dev/null, as
  // a file).
  std::uint8_t Status();
  // Writes all the bytes, waiting while the printer takes none as described
  // above.
  std::optional<PrinterError> Write(std::string_view bytes, const PrinterWait& keep_waiting = {});
  // The end of one report. A file gets the report's bytes (see above). A
  // pipe is closed and its command waited for (its
  // failure is reported), so a command such as "lp" prints each report as
  // its own job; the next Write starts the command again. A command that
  // does not end is waited for as a full printer is (keep_waiting), then
  // left to finish on its own, with an error. Files and devices stay open.
  std::optional<PrinterError> EndJob(const PrinterWait& keep_waiting = {});

 private:
  std::optional<PrinterError> StartCommand();
  // A file that was not there: made at the first write.
  std::optional<PrinterError> MakeFile();
  void NoteRegularFile();
  // A file's report: kept until its end, then added whole or not at all.
  std::optional<PrinterError> KeepForJob(std::string_view bytes);
  std::optional<PrinterError> AppendJob(const PrinterWait& keep_waiting);
  std::optional<PrinterError> Failure(std::string_view operation, int error_number) const;
  // Closes the pipe and leaves its command to finish on its own.
  void AbandonJob();
  // Collects the commands left running that have ended meanwhile.
  void ReapLeftCommands();

  std::string destination_;
  PrinterKind kind_ = PrinterKind::kFile;
  int fd_ = -1;
  bool usb_ = false;
  bool regular_file_ = false;
  bool not_made_yet_ = false;  // a file not there at the start, made by the first report
  std::string job_;          // a file's report so far
  bool job_failed_ = false;  // memory ran out: the report adds nothing
  bool last_write_failed_ = false;
  ChildProcess command_;  // a pipe's command for the report at hand
  std::vector<pid_t> left_commands_;
  std::optional<PrinterError> open_error_;
};

}  // namespace radix::kit
