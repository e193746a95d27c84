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
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/file_lock.h"

extern char** environ;

namespace radix::kit {
namespace {

constexpr unsigned kUsbMajor = 180;  // the usblp driver's character devices

std::string SystemReason(int error_number) { return std::strerror(error_number); }

long long MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void SleepMilliseconds(int milliseconds) {
  timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
  timespec left{};
  while (::nanosleep(&wait, &left) != 0 && errno == EINTR) wait = left;
}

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
// takes nothing. SIGPIPE is held back meanwhile, so a command that went away
// gives EPIPE instead of ending the program.
WriteOutcome WriteAll(int fd, std::string_view bytes, const PrinterWait& keep_waiting) {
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
    pollfd p{fd, POLLOUT, 0};
    ready_but_refused = ::poll(&p, 1, kPrinterWaitSlice) > 0;
  }
  if (outcome.error_number == EPIPE && !was_pending) {
    const timespec no_wait{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return outcome;
}

// How the command ended, when it failed.
std::optional<std::string> DescribeEnd(int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  if (WIFEXITED(status)) return "the command ended with exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "the command was ended by signal " + std::to_string(WTERMSIG(status));
  return "the command ended abnormally";
}

// How waiting for a command ended.
struct CommandEnd {
  bool ended = false;                 // false: still running when given up
  bool stopped = false;               // given up by the caller's PrinterWait
  std::optional<std::string> failure;  // how it failed, when it ended so
};

// Waits for the command in slices, asking keep_waiting after each.
CommandEnd WaitForCommand(pid_t child, const PrinterWait& keep_waiting) {
  const long long start = MonotonicMilliseconds();
  for (;;) {
    int status = 0;
    const pid_t got = ::waitpid(child, &status, WNOHANG);
    if (got == child) return {true, false, DescribeEnd(status)};
    if (got < 0 && errno != EINTR) return {true, false, SystemReason(errno)};
    const int waited = static_cast<int>(MonotonicMilliseconds() - start);
    if (waited > 0 && !KeepWaiting(keep_waiting, waited)) return {false, static_cast<bool>(keep_waiting), std::nullopt};
    SleepMilliseconds(std::min(kPrinterWaitSlice, 10 + waited));  // short at first: most commands end at once
  }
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
    fd_ = ::open(destination_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0644);
    struct stat opened {};
    regular_file_ = fd_ >= 0 && ::fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode);
  }
  if (fd_ < 0) open_error_ = Failure("open", errno);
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
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ > 0) left_commands_.push_back(child_);
  child_ = -1;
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
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return Failure("open", errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The command gets the signals as a fresh program would.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal_number : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ}) sigaddset(&defaults, signal_number);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string command = destination_.substr(1);
  char shell[] = "/bin/sh";
  char dash_c[] = "-c";
  char* argv[] = {shell, dash_c, command.data(), nullptr};
  pid_t child = -1;
  int result = posix_spawn(&child, shell, &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[0]);
  if (result != 0) {
    ::close(ends[1]);
    return Failure("open", result);
  }
  fd_ = ends[1];
  child_ = child;
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  last_write_failed_ = false;
  return std::nullopt;
}

std::uint8_t PrinterDevice::Status() {
  if (open_error_) return kBiosPrinterFailed;
  switch (kind_) {
    case PrinterKind::kFile:
      return fd_ >= 0 && !last_write_failed_ ? kBiosPrinterReady : kBiosPrinterFailed;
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
  if (regular_file_) return KeepForJob(bytes);
  const WriteOutcome outcome = WriteAll(fd_, bytes, keep_waiting);
  last_write_failed_ = outcome.error_number != 0 || outcome.gave_up;
  if (outcome.gave_up) {
    // What the printer has not taken is dropped; a pipe's job ends here.
    if (kind_ == PrinterKind::kPipe) AbandonJob();
    PrinterError error{destination_, "write", "the printer took no data; the rest of the report was dropped"};
    error.stopped = static_cast<bool>(keep_waiting);
    if (!error.stopped) error.reason = "the printer took no data for " + std::to_string(kUnattendedPrinterWait / 1000) + " s";
    return error;
  }
  if (outcome.error_number != 0) return Failure("write", outcome.error_number);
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
  if (::close(fd_) != 0) error = Failure("close", errno);
  fd_ = -1;
  if (child_ > 0) {
    const CommandEnd end = WaitForCommand(child_, keep_waiting);
    if (!end.ended) {
      left_commands_.push_back(child_);
      if (!error) {
        error = PrinterError{destination_, "close", "the command has not finished; it is left to finish on its own"};
        error->stopped = end.stopped;
      }
    } else if (end.failure && !error) {
      error = PrinterError{destination_, "close", *end.failure};
    }
    child_ = -1;
  }
  last_write_failed_ = false;
  return error;
}

}  // namespace radix::kit
