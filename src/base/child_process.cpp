/*
 * Runs one child at a time: starts it with posix_spawn, keeps this side's ends of its pipes,
 * drains its standard error and reaps it. Start first lets go of an earlier child and then sets
 * pid_ and the descriptors; Poll, Kill and Detach set pid_ back to -1 once the child is reaped or
 * handed over. Wait is a loop around Poll. The two free functions at the end turn a wait status
 * and the kept error text into words for a message.
 */
#include "base/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "base/monotonic_clock.h"

extern char** environ;

namespace radix {

namespace {

// Used on this side's ends only; the two ends of a pipe have separate status flags, so the child's
// own reads and writes still block as usual.
void SetNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

void CloseBoth(int ends[2]) {
  ::close(ends[0]);
  ::close(ends[1]);
}

// The spawn's file actions and signal set-up, released when it ends.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // A signal ignored here would stay ignored across the exec, while a caught one returns to its
    // default by itself.
    for (const int signal_number : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ})
      sigaddset(&defaults, signal_number);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

ChildProcess::~ChildProcess() { (void)Detach(); }

int ChildProcess::Start(const std::vector<std::string>& argv, ChildInput input) {
  if (argv.empty()) return EINVAL;
  (void)Detach();
  errors_.clear();
  int input_ends[2] = {-1, -1};
  int error_ends[2] = {-1, -1};
  // Close-on-exec keeps the child from inheriting the write end of its own input, which would hide
  // the end of input from it; the dup2 copies lose the flag.
  if (input == ChildInput::kPipe && ::pipe2(input_ends, O_CLOEXEC) != 0) return errno;
  if (::pipe2(error_ends, O_CLOEXEC) != 0) {
    const int error = errno;
    if (input == ChildInput::kPipe) CloseBoth(input_ends);
    return error;
  }
  SpawnSetup setup;
  if (input == ChildInput::kPipe) {
    posix_spawn_file_actions_adddup2(&setup.actions, input_ends[0], STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&setup.actions, error_ends[1], STDERR_FILENO);

  std::vector<char*> words;
  for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  pid_t child = -1;
  // The error number is the return value, not errno; argv[0] is not searched for in PATH.
  const int result = ::posix_spawn(&child, words[0], &setup.actions, &setup.attributes, words.data(), environ);
  ::close(error_ends[1]);
  // While this side held the child's ends, ReadErrors would never meet the end of the pipe, and
  // writing to a dead child would not fail with EPIPE.
  if (input == ChildInput::kPipe) ::close(input_ends[0]);
  if (result != 0) {
    ::close(error_ends[0]);
    if (input == ChildInput::kPipe) ::close(input_ends[1]);
    return result;
  }
  pid_ = child;
  error_fd_ = error_ends[0];
  SetNonBlocking(error_fd_);
  if (input == ChildInput::kPipe) {
    input_fd_ = input_ends[1];
    SetNonBlocking(input_fd_);
  }
  return 0;
}

int ChildProcess::CloseInput() {
  if (input_fd_ < 0) return 0;
  const int fd = input_fd_;
  input_fd_ = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

void ChildProcess::CloseErrors() {
  if (error_fd_ >= 0) ::close(error_fd_);
  error_fd_ = -1;
}

void ChildProcess::ReadErrors() {
  char buffer[4096];
  while (error_fd_ >= 0) {
    const ssize_t n = ::read(error_fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {
      CloseErrors();  // the child (and whatever it started) closed it
      return;
    }
    // With 4000 bytes kept and 300 read, room is 96: 96 are appended and 204 dropped, and reading
    // goes on so the pipe empties.
    const std::size_t room = kKeptErrorBytes - std::min(kKeptErrorBytes, errors_.size());
    errors_.append(buffer, std::min(room, static_cast<std::size_t>(n)));
  }
}

std::optional<ChildEnd> ChildProcess::Poll() {
  ReadErrors();
  if (pid_ <= 0) return std::nullopt;
  int status = 0;
  pid_t got = -1;
  do got = ::waitpid(pid_, &status, WNOHANG);
  while (got < 0 && errno == EINTR);
  if (got == 0) return std::nullopt;
  // Once reaped, the id may be given to another process, so Kill must not find it here.
  pid_ = -1;
  // What it wrote just before it ended is in the pipe already; a child it
  // left behind holding the pipe is not waited for.
  ReadErrors();
  CloseErrors();
  if (got < 0) return ChildEnd{true, 0};  // reaped elsewhere: nothing to tell
  return ChildEnd{true, status};
}

ChildEnd ChildProcess::Wait(const ChildWait& keep_waiting) {
  const long long start = MonotonicMilliseconds();
  for (;;) {
    if (const std::optional<ChildEnd> end = Poll()) return *end;
    // Poll also gives nothing when there is no child; without this test the loop would not end.
    if (pid_ <= 0) return ChildEnd{true, 0};
    // The next slice grows with this: 10 ms at 0, 40 at 30, 100 from 90 on.
    const int waited = static_cast<int>(MonotonicMilliseconds() - start);
    // An empty keep_waiting waits without limit.
    if (waited > 0 && keep_waiting && !keep_waiting(waited)) return ChildEnd{};
    // Woken early by its standard error; short slices at first.
    const int slice = std::min(kChildWaitSlice, 10 + waited);
    if (error_fd_ >= 0) {
      pollfd p{error_fd_, POLLIN, 0};
      (void)::poll(&p, 1, slice);
    } else {
      SleepMilliseconds(slice);
    }
  }
}

ChildEnd ChildProcess::Kill() {
  if (pid_ <= 0) return ChildEnd{true, 0};
  ::kill(pid_, SIGKILL);  // the child we started, by its own id
  (void)CloseInput();
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  ReadErrors();
  CloseErrors();
  return ChildEnd{true, status};
}

pid_t ChildProcess::Detach() {
  (void)CloseInput();
  CloseErrors();
  return std::exchange(pid_, -1);
}

std::optional<std::string> ChildFailure(int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  if (WIFEXITED(status)) return "ended with exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "was ended by signal " + std::to_string(WTERMSIG(status));
  return std::string("ended abnormally");
}

std::string FirstReasonLine(std::string_view text) {
  std::string_view first;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // A last line without a newline has end equal to the size, so end + 1 would pass the end of
    // the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty()) continue;
    if (first.empty()) first = line;
    const bool note = line.starts_with("note: ") || line.find(": note: ") != std::string_view::npos;
    if (!note) return std::string(line);
  }
  return std::string(first);
}

}  // namespace radix
