#include "kit/printer_device.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace radix::kit {
namespace {

constexpr unsigned kUsbMajor = 180;  // the usblp driver's character devices

std::string SystemReason(int error_number) { return std::strerror(error_number); }

// Writes all of bytes to fd. SIGPIPE is held back meanwhile, so a command
// that went away gives EPIPE instead of ending the program.
int WriteAll(int fd, std::string_view bytes) {
  sigset_t pipe_signal, old_mask, pending;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  sigpending(&pending);
  bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  int error_number = 0;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error_number = errno;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error_number == EPIPE && !was_pending) {
    const timespec no_wait{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return error_number;
}

// Waits for the command and describes its end when it failed.
std::optional<std::string> WaitForCommand(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return SystemReason(errno);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  if (WIFEXITED(status)) return "the command ended with exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "the command was ended by signal " + std::to_string(WTERMSIG(status));
  return "the command ended abnormally";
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
  // up the start for ever and now fails at once); writes then wait again.
  struct stat info {};
  if (::stat(destination_.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) {
    kind_ = PrinterKind::kCharacterDevice;
    usb_ = major(info.st_rdev) == kUsbMajor;
    fd_ = ::open(destination_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  } else {
    kind_ = PrinterKind::kFile;
    fd_ = ::open(destination_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0644);
  }
  if (fd_ < 0) {
    open_error_ = Failure("open", errno);
    return;
  }
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    open_error_ = Failure("open", errno);
    ::close(fd_);
    fd_ = -1;
  }
}

PrinterDevice::~PrinterDevice() {
  if (kind_ == PrinterKind::kPipe) {
    EndJob();
  } else if (fd_ >= 0) {
    ::close(fd_);
  }
}

std::optional<PrinterError> PrinterDevice::Failure(std::string_view operation, int error_number) const {
  return PrinterError{destination_, std::string(operation), SystemReason(error_number)};
}

std::optional<PrinterError> PrinterDevice::StartCommand() {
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
  for (int signal_number : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, signal_number);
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

std::optional<PrinterError> PrinterDevice::Write(std::string_view bytes) {
  if (open_error_) return PrinterError{destination_, "write", open_error_->reason};
  if (kind_ == PrinterKind::kPipe && fd_ < 0) {
    if (auto error = StartCommand()) {
      error->operation = "write";
      return error;
    }
  }
  int error_number = WriteAll(fd_, bytes);
  last_write_failed_ = error_number != 0;
  if (error_number != 0) return Failure("write", error_number);
  return std::nullopt;
}

std::optional<PrinterError> PrinterDevice::EndJob() {
  if (kind_ != PrinterKind::kPipe || fd_ < 0) return std::nullopt;
  std::optional<PrinterError> error;
  if (::close(fd_) != 0) error = Failure("close", errno);
  fd_ = -1;
  if (child_ > 0) {
    if (auto reason = WaitForCommand(child_); reason && !error) error = PrinterError{destination_, "close", *reason};
    child_ = -1;
  }
  return error;
}

}  // namespace radix::kit
