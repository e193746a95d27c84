#include "kit/printer_device.h"

#include <algorithm>
#include <new>
#include <utility>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/child_process.h"
#include "base/file_lock.h"
#include "base/monotonic_clock.h"

namespace radix::kit {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kUsbMajor = 180;  // the usblp driver's character devices

std::string SystemReason(int error_number) { return std::strerror(error_number); }

// The caller's question, or the unattended limit when there is none.
bool KeepWaiting(const PrinterWait& keep_waiting, int waited_ms) {
  return keep_waiting ? keep_waiting(waited_ms) : waited_ms < kUnattendedPrinterWait;
}

// How a write ended: 0 done, an errno value, or given up.
struct WriteOutcome {
  int error_number = 0;
  bool gave_up = false;
};

// Writes all of bytes to the non-blocking fd, waiting in slices while it
// takes nothing (and reading what a command says on its standard error
// meanwhile, so that it never stops on it). SIGPIPE is held back meanwhile,
// so a command that went away gives EPIPE instead of ending the program.
WriteOutcome WriteAll(int fd, std::string_view bytes, const PrinterWait& keep_waiting, ChildProcess* command = nullptr) {
  sigset_t pipe_signal, old_mask, pending;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  WriteOutcome outcome;
  long long stalled_since = -1;  // when the printer last took bytes, while it takes none
  bool ready_but_refused = false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      stalled_since = -1;
      ready_but_refused = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      outcome.error_number = errno;
      break;
    }
    const long long now = MonotonicMilliseconds();
    if (stalled_since < 0) stalled_since = now;
    const int waited = static_cast<int>(now - stalled_since);
    if (waited > 0 && !KeepWaiting(keep_waiting, waited)) {
      outcome.gave_up = true;
      break;
    }
    // A device whose driver cannot poll says "ready" at once and refuses
    // again: it is waited for by sleeping instead.
    if (ready_but_refused) SleepMilliseconds(kPrinterWaitSlice);
    pollfd p[2] = {{fd, POLLOUT, 0}, {command ? command->ErrorFd() : -1, POLLIN, 0}};
    const int ready = ::poll(p, 2, kPrinterWaitSlice);
    ready_but_refused = ready > 0 && p[0].revents != 0;
    if (command) command->ReadErrors();
  }
  if (outcome.error_number == EPIPE && !was_pending) {
    const timespec no_wait{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return outcome;
}

}  // namespace

std::string PrinterError::Text() const { return destination + ": " + operation + ": " + reason; }

std::uint8_t BiosStatusFromLpStatus(int lp_status, bool usb) {
  if (usb) lp_status |= LP_PBUSY | LP_PACK;
  // The BIOS reports the port's status lines with acknowledge and error
  // turned the other way round (both are active low on the port) and the
  // three unused low bits clear; its time-out bit stays clear here.
  return static_cast<std::uint8_t>((lp_status & 0xF8) ^ (LP_PACK | LP_PERRORP));
}

std::string PrinterDestinationFromEnvironment() {
  const char* value = std::getenv(std::string(kPrinterVariable).c_str());
  if (value == nullptr || *value == '\0') return std::string(kDefaultPrinterDestination);
  return value;
}

PrinterDevice::PrinterDevice(std::string_view destination)
    : destination_(destination.empty() ? kDefaultPrinterDestination : destination) {
  if (destination_.front() == '|') {
    kind_ = PrinterKind::kPipe;
    open_error_ = StartCommand();
    return;
  }
  // Opened without waiting (a named pipe nobody reads would otherwise hold
  // up the start for ever and now fails at once); writes never block either.
  struct stat info {};
  if (::stat(destination_.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) {
    kind_ = PrinterKind::kCharacterDevice;
    usb_ = major(info.st_rdev) == kUsbMajor;
    fd_ = ::open(destination_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  } else {
    kind_ = PrinterKind::kFile;
    fd_ = ::open(destination_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0 && errno == ENOENT) {
      // Made by the first report, not at the start: until then only the
      // folder must let it be made.
      const std::string folder = fs::path(destination_).parent_path().string();
      if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0) {
        not_made_yet_ = true;
        return;
      }
    }
    NoteRegularFile();
  }
  if (fd_ < 0) open_error_ = Failure("open", errno);
}

void PrinterDevice::NoteRegularFile() {
  struct stat opened {};
  regular_file_ = fd_ >= 0 && ::fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode);
}

std::optional<PrinterError> PrinterDevice::MakeFile() {
  not_made_yet_ = false;
  fd_ = ::open(destination_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd_ < 0) {
    open_error_ = Failure("open", errno);
    return open_error_;
  }
  NoteRegularFile();
  return std::nullopt;
}

PrinterDevice::~PrinterDevice() {
  if (kind_ == PrinterKind::kPipe) {
    // At the end of the program a command gets a few seconds, then it is
    // left to finish on its own.
    EndJob([](int waited_ms) { return waited_ms < kPrinterExitWait; });
    ReapLeftCommands();
  } else if (fd_ >= 0) {
    (void)AppendJob({});  // a report not ended yet still goes in whole
    ::close(fd_);
  }
}

void PrinterDevice::AbandonJob() {
  fd_ = -1;
  if (const pid_t left = command_.Detach(); left > 0) left_commands_.push_back(left);
}

void PrinterDevice::ReapLeftCommands() {
  std::erase_if(left_commands_, [](pid_t command) {
    int status = 0;
    const pid_t got = ::waitpid(command, &status, WNOHANG);
    return got == command || (got < 0 && errno == ECHILD);
  });
}

std::optional<PrinterError> PrinterDevice::Failure(std::string_view operation, int error_number) const {
  PrinterError error{destination_, std::string(operation), SystemReason(error_number)};
  error.error_number = error_number;
  return error;
}

std::optional<PrinterError> PrinterDevice::StartCommand() {
  ReapLeftCommands();
  if (const int error = command_.Start({"/bin/sh", "-c", destination_.substr(1)}, ChildInput::kPipe))
    return Failure("open", error);
  fd_ = command_.InputFd();
  last_write_failed_ = false;
  return std::nullopt;
}

std::uint8_t PrinterDevice::Status() {
  if (open_error_) return kBiosPrinterFailed;
  switch (kind_) {
    case PrinterKind::kFile:
      return (fd_ >= 0 || not_made_yet_) && !last_write_failed_ ? kBiosPrinterReady : kBiosPrinterFailed;
    case PrinterKind::kPipe: {
      if (fd_ < 0) return kBiosPrinterReady;  // between reports: the next one starts the command
      if (last_write_failed_) return kBiosPrinterFailed;
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, 0) < 0) return kBiosPrinterFailed;
      if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return kBiosPrinterFailed;  // the command is gone
      return (p.revents & POLLOUT) ? kBiosPrinterReady : kBiosPrinterBusy;
    }
    case PrinterKind::kCharacterDevice: {
      int lp_status = 0;
      if (::ioctl(fd_, LPGETSTATUS, &lp_status) == 0) return BiosStatusFromLpStatus(lp_status, usb_);
      if (errno == ENOTTY || errno == EINVAL) return last_write_failed_ ? kBiosPrinterFailed : kBiosPrinterReady;
      return kBiosPrinterFailed;
    }
  }
  return kBiosPrinterFailed;
}

std::optional<PrinterError> PrinterDevice::Write(std::string_view bytes, const PrinterWait& keep_waiting) {
  // The failure is where it happened: the opening (or the start of the
  // command for this report), not this write.
  if (open_error_) return open_error_;
  if (kind_ == PrinterKind::kPipe && fd_ < 0) {
    if (auto error = StartCommand()) return error;
  }
  if (not_made_yet_)
    if (auto error = MakeFile()) return error;
  if (regular_file_) return KeepForJob(bytes);
  const bool pipe = kind_ == PrinterKind::kPipe;
  const WriteOutcome outcome = WriteAll(fd_, bytes, keep_waiting, pipe ? &command_ : nullptr);
  last_write_failed_ = outcome.error_number != 0 || outcome.gave_up;
  if (outcome.gave_up) {
    // What the printer has not taken is dropped; a pipe's job ends here.
    if (pipe) AbandonJob();
    PrinterError error{destination_, "write", "the printer took no data; the rest of the report was dropped"};
    error.stopped = static_cast<bool>(keep_waiting);
    if (!error.stopped) error.reason = "the printer took no data for " + std::to_string(kUnattendedPrinterWait / 1000) + " s";
    return error;
  }
  if (outcome.error_number != 0) {
    std::optional<PrinterError> error = Failure("write", outcome.error_number);
    if (pipe) error->command_message = command_.ErrorText();  // a command that went away may have said why
    return error;
  }
  return std::nullopt;
}

std::optional<PrinterError> PrinterDevice::KeepForJob(std::string_view bytes) {
  if (job_failed_) return Failure("write", ENOMEM);
  try {
    job_.append(bytes);
  } catch (const std::bad_alloc&) {
    job_failed_ = true;
    std::string().swap(job_);
    return Failure("write", ENOMEM);
  }
  return std::nullopt;
}

std::optional<PrinterError> PrinterDevice::AppendJob(const PrinterWait& keep_waiting) {
  const std::string job = std::exchange(job_, {});
  const bool failed = std::exchange(job_failed_, false);
  if (failed || job.empty()) return std::nullopt;  // a failed report was said already and adds nothing
  const FileLock lock(fd_, keep_waiting);
  if (lock.error() == EWOULDBLOCK) {
    last_write_failed_ = true;
    PrinterError error{destination_, "write", "another program holds the file; the report was not added"};
    error.stopped = static_cast<bool>(keep_waiting);
    return error;
  }
  // A file system without locks still takes the report, unguarded.
  struct stat before {};
  if (::fstat(fd_, &before) != 0) return Failure("write", errno);
  // A file takes bytes at once; it never gives up waiting.
  const WriteOutcome outcome = WriteAll(fd_, job, keep_waiting);
  const char* operation = "write";
  int error_number = outcome.error_number != 0 ? outcome.error_number : (outcome.gave_up ? EAGAIN : 0);
  if (error_number == 0 && ::fsync(fd_) != 0 && errno != EINVAL) {
    operation = "flush";
    error_number = errno;
  }
  last_write_failed_ = error_number != 0;
  if (error_number == 0) return std::nullopt;
  // A report that did not go in whole does not go in at all.
  (void)::ftruncate(fd_, before.st_size);
  return Failure(operation, error_number);
}

std::optional<PrinterError> PrinterDevice::EndJob(const PrinterWait& keep_waiting) {
  if (regular_file_) return AppendJob(keep_waiting);
  if (kind_ != PrinterKind::kPipe || fd_ < 0) return std::nullopt;
  std::optional<PrinterError> error;
  if (const int close_error = command_.CloseInput()) error = Failure("close", close_error);
  fd_ = -1;
  if (command_.Running()) {
    const ChildEnd end = command_.Wait([&keep_waiting](int waited_ms) { return KeepWaiting(keep_waiting, waited_ms); });
    if (!end.ended) {
      if (!error) {
        error = PrinterError{destination_, "close", "the command has not finished; it is left to finish on its own"};
        error->stopped = static_cast<bool>(keep_waiting);
      }
      AbandonJob();
    } else if (const std::optional<std::string> failure = ChildFailure(end.status); failure && !error) {
      error = PrinterError{destination_, "close", "the command " + *failure};
    }
    if (error) error->command_message = command_.ErrorText();
  }
  last_write_failed_ = false;
  return error;
}

}  // namespace radix::kit
