// A program started by this one and looked after until it ends: the one
// way every part of Radix runs a child (the printer's command, the wheel's
// radix-tool). Started with posix_spawn, never through a shell unless the
// caller names /bin/sh; the child gets the signals as a fresh program would
// (an empty mask; SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGXFSZ at
// their defaults, whatever this program ignores).
//
// Its standard input is a pipe the caller writes (non-blocking, InputFd) or
// /dev/null; its standard output /dev/null; its standard error a pipe this
// side reads whenever it waits, keeping the first kKeptErrorBytes and
// dropping the rest, so a child that says a lot never blocks on it.
//
//   ChildProcess child;
//   if (const int error = child.Start({"/bin/sh", "-c", "lp -o raw"}, ChildInput::kPipe)) ...;
//   write(child.InputFd(), ...);              // poll ErrorFd() beside it, then ReadErrors()
//   child.CloseInput();
//   const ChildEnd end = child.Wait([](int waited_ms) { return waited_ms < 3000; });
//   if (!end.ended) child.Kill();             // or Detach() and reap it later
//   else if (auto failure = ChildFailure(end.status)) Say(*failure, FirstReasonLine(child.ErrorText()));
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace radix {

enum class ChildInput { kNothing, kPipe };

// How waiting ended: the child ended (its wait status), or it was still
// running when the caller gave up.
struct ChildEnd {
  bool ended = false;
  int status = 0;  // as waitpid gives it, when ended
};

// Asked while the child runs, with the milliseconds waited so far: true
// waits one more slice (at most kChildWaitSlice), false gives up.
using ChildWait = std::function<bool(int waited_ms)>;
inline constexpr int kChildWaitSlice = 100;  // ms
inline constexpr std::size_t kKeptErrorBytes = 4096;

class ChildProcess {
 public:
  ChildProcess() = default;
  // A child still running is left to finish on its own (see Detach).
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv[0] (a path) with the words; 0, or the system's error
  // number when it could not be started.
  int Start(const std::vector<std::string>& argv, ChildInput input);
  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // The write end of the child's standard input (non-blocking); -1 when
  // there is none or it was closed.
  int InputFd() const { return input_fd_; }
  // Closes it, so the child sees the end of its input; 0 or the errno.
  int CloseInput();

  // The read end of the child's standard error, to poll beside InputFd;
  // -1 once the child has closed it.
  int ErrorFd() const { return error_fd_; }
  // Reads what the child has written on its standard error so far,
  // without waiting.
  void ReadErrors();
  // What it wrote there (the first kKeptErrorBytes), raw bytes.
  const std::string& ErrorText() const { return errors_; }

  // Without waiting: the end when the child has ended (reaped).
  std::optional<ChildEnd> Poll();
  // Waits for the end, reading its standard error meanwhile and asking
  // keep_waiting after every slice (short ones at first: most children end
  // at once). Not ended when keep_waiting said no.
  ChildEnd Wait(const ChildWait& keep_waiting);
  // Ends the child (SIGKILL, to its own id) and reaps it.
  ChildEnd Kill();
  // Lets the child go on alone: the pipes are closed and its id is handed
  // back for reaping later (waitpid WNOHANG); nothing is waited for here.
  pid_t Detach();

 private:
  void CloseErrors();

  pid_t pid_ = -1;
  int input_fd_ = -1;
  int error_fd_ = -1;
  std::string errors_;
};

// How an ended child failed ("ended with exit status 3", "was ended by
// signal 9", "ended abnormally"); nothing for exit status 0.
std::optional<std::string> ChildFailure(int status);

// The reason among what a child wrote on its standard error: its first line
// that is not a note about the work ("note: ...", "radix-tool render: note:
// ..."), else its first line; empty for no text.
std::string FirstReasonLine(std::string_view text);

}  // namespace radix
