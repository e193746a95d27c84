// Children started and looked after: what they are given, what they say on
// standard error, how they end and how waiting for them ends.
#include "base/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace radix {
namespace {

// Runs a script through the shell as an argument list, so tests can use redirections and pipes.
std::vector<std::string> Shell(const std::string& script) { return {"/bin/sh", "-c", script}; }

// Wait calls the function with the milliseconds waited so far and goes on while it returns true.
// The ten-second bound turns a hung child into a failed test and not an endless run.
ChildEnd WaitLong(ChildProcess& child) {
  return child.Wait([](int waited_ms) { return waited_ms < 10000; });
}

// Start returns 0 or an error number. The raw wait status goes through ChildFailure, which words a
// failure and gives nothing for exit status 0.
TEST(ChildProcess, StandardErrorIsKeptAndTheExitStatusTold) {
  ChildProcess child;
  ASSERT_EQ(child.Start(Shell("echo 'radix-tool render: prints/: replace: File exists' >&2; exit 1"),
                        ChildInput::kNothing),
            0);
  const ChildEnd end = WaitLong(child);
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(ChildFailure(end.status), "ended with exit status 1");
  EXPECT_EQ(child.ErrorText(), "radix-tool render: prints/: replace: File exists\n");
  EXPECT_FALSE(child.Running());
}

// A child that says far more than a pipe holds is never blocked on it: the
// first bytes are kept, the rest read and dropped.
TEST(ChildProcess, AChildThatSaysALotStillEnds) {
  ChildProcess child;
  // The doubled backslash reaches tr as \0, so it turns the zero bytes into a million letters x.
  // If nobody read the pipe while waiting, the shell's commands would block once it was full and
  // the wait would run out.
  ASSERT_EQ(child.Start(Shell("head -c 1000000 /dev/zero | tr '\\0' x >&2; exit 0"), ChildInput::kNothing), 0);
  const ChildEnd end = WaitLong(child);
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(ChildFailure(end.status), std::nullopt);
  EXPECT_EQ(child.ErrorText(), std::string(kKeptErrorBytes, 'x'));
}

TEST(ChildProcess, TheInputPipeReachesTheChild) {
  ChildProcess child;
  ASSERT_EQ(child.Start(Shell("tr a-z A-Z >&2"), ChildInput::kPipe), 0);
  ASSERT_GE(child.InputFd(), 0);
  // Thirteen bytes fit in an empty pipe, so this write does not depend on how fast the child
  // reads.
  ASSERT_EQ(::write(child.InputFd(), "printer bytes", 13), 13);
  // Closing the input gives tr its end of file. Without it tr would go on reading and the child
  // would not end.
  EXPECT_EQ(child.CloseInput(), 0);
  const ChildEnd end = WaitLong(child);
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(child.ErrorText(), "PRINTER BYTES");
}

TEST(ChildProcess, WithoutAnInputPipeTheChildReadsNothing) {
  ChildProcess child;
  // The read meets end of file at once and leaves the variable empty, hence "[]". A child that
  // inherited the test's own standard input could wait for typing or swallow it.
  ASSERT_EQ(child.Start(Shell("read line; echo \"[$line]\" >&2"), ChildInput::kNothing), 0);
  EXPECT_EQ(child.InputFd(), -1);
  ASSERT_TRUE(WaitLong(child).ended);
  EXPECT_EQ(child.ErrorText(), "[]\n");
}

// The child gets the signals at their defaults, though this program ignores
// SIGPIPE (as the workstation does).
TEST(ChildProcess, TheChildGetsTheSignalsAsAFreshProgram) {
  struct sigaction ignore {}, old{};
  // An ignored signal stays ignored across exec, so unless Start resets it the shell would survive
  // its own kill and exit with 0. The old setting is put back before the result is asserted, so a
  // failure there does not leave SIGPIPE ignored.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  ChildProcess child;
  ASSERT_EQ(child.Start(Shell("kill -PIPE $$; exit 0"), ChildInput::kNothing), 0);
  const ChildEnd end = WaitLong(child);
  ::sigaction(SIGPIPE, &old, nullptr);
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(ChildFailure(end.status), "was ended by signal " + std::to_string(SIGPIPE));
}

TEST(ChildProcess, WaitingEndsWhenTheCallerSaysSoAndKillEndsTheChild) {
  ChildProcess child;
  // With exec the sleep takes over the shell's process, so Kill reaches it directly and leaves no
  // sleeping grandchild behind.
  ASSERT_EQ(child.Start(Shell("exec sleep 30"), ChildInput::kNothing), 0);
  int questions = 0;
  // The function refuses at 150 ms, far before the child's 30 seconds. At least two questions show
  // that it is asked repeatedly, and the child must still be running after the wait is given up.
  const ChildEnd waited = child.Wait([&questions](int waited_ms) {
    ++questions;
    return waited_ms < 150;
  });
  EXPECT_FALSE(waited.ended);
  EXPECT_GE(questions, 2);
  EXPECT_TRUE(child.Running());
  // Kill also collects the child: it returns the final status, and the object no longer counts it
  // as running.
  const ChildEnd killed = child.Kill();
  ASSERT_TRUE(killed.ended);
  EXPECT_EQ(ChildFailure(killed.status), "was ended by signal " + std::to_string(SIGKILL));
  EXPECT_FALSE(child.Running());
}

TEST(ChildProcess, ADetachedChildIsLeftToFinishAndCanBeReaped) {
  ChildProcess child;
  ASSERT_EQ(child.Start(Shell("exit 0"), ChildInput::kPipe), 0);
  // Detach hands the process id to the caller and lets go of the input pipe. The waitpid below
  // succeeds only if the object has not collected the child already, so that duty passes to the
  // caller.
  const pid_t pid = child.Detach();
  ASSERT_GT(pid, 0);
  EXPECT_FALSE(child.Running());
  EXPECT_EQ(child.InputFd(), -1);
  int status = -1;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
}

TEST(ChildProcess, AProgramThatIsNotThereIsTheSystemsError) {
  ChildProcess child;
  // The failed exec comes back as Start's own return value, not as a child that ends with some
  // status. An empty argument list is refused with EINVAL.
  EXPECT_EQ(child.Start({"/nonexistent/radix-tool"}, ChildInput::kPipe), ENOENT);
  EXPECT_FALSE(child.Running());
  EXPECT_EQ(child.InputFd(), -1);
  EXPECT_EQ(child.Start({}, ChildInput::kNothing), EINVAL);
}

// Blank lines are skipped, and so are notes, whether "note:" begins the line or follows the
// program's name. If there are only notes, the first of them is returned, so the user still sees
// something; empty text gives an empty reason.
TEST(FirstReasonLine, TheFirstLineThatIsNotANote) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", ""},
      {"radix-tool wheel: x.pdf: write: No space left on device\nmore\n",
       "radix-tool wheel: x.pdf: write: No space left on device"},
      {"note: houses not computed\nradix-tool wheel: x.pdf: Permission denied\n",
       "radix-tool wheel: x.pdf: Permission denied"},
      {"radix-tool render: note: ESC @ is not shown\n\nradix-tool render: prints/: replace: File exists",
       "radix-tool render: prints/: replace: File exists"},
      {"note: only a note\nnote: and another\n", "note: only a note"},
      {"\n\nlp: Error - no default destination available.\n", "lp: Error - no default destination available."},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstReasonLine(c.text), c.reason) << c.text;
}

}  // namespace
}  // namespace radix
