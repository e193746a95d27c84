#include "app/wheel_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstring>

#include "aspects/aspect_catalogue.h"
#include "base/cp866.h"
#include "base/text.h"

extern char** environ;

namespace radix {

namespace {

constexpr int kWaitMilliseconds = 20000;
constexpr std::size_t kStderrKept = 4096;

std::string MarkList(const ObjectMarks& marks) {
  std::string list;
  for (int k = 0; k < kObjectCount; ++k) {
    if (k > 0) list += ',';
    list += std::to_string(k) + "=" + std::to_string(marks[ObjectAt(k)]);
  }
  return list;
}

std::string AspectList(const AspectSet& aspects) {
  std::string list;
  for (AspectNumber k = 1; k <= 18; ++k) {
    if (!aspects.Contains(k)) continue;
    if (!list.empty()) list += ',';
    list += std::to_string(k);
  }
  return list;
}

// Reads what the child writes on the pipe until it closes it or the time is
// up; false when the time ran out.
bool ReadUntilClosed(int fd, std::string& kept) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMilliseconds);
  char buffer[512];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    if (kept.size() < kStderrKept) kept.append(buffer, static_cast<std::size_t>(n));
  }
}

// The reason among what the tool wrote on standard error: its first line
// that is not a note about the chart ("note: ..."), else its first line.
std::string FailureReason(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (text.compare(start, 6, "note: ") != 0 && end > start) return text.substr(start, end - start);
    start = end + 1;
  }
  return text.substr(0, text.find('\n'));
}

}  // namespace

std::vector<std::string> WheelToolArguments(const WheelJob& job) {
  std::vector<std::string> words = {"wheel", Cp866ToUtf8(job.natal_line)};
  if (job.transit_line) {
    words.push_back("--transit");
    words.push_back(Cp866ToUtf8(*job.transit_line));
  }
  const ChartOptions& options = job.options;
  words.insert(words.end(), {"--marks", MarkList(job.marks), "--houses",
                             std::to_string(static_cast<int>(options.house_system)), "--cusp-orb",
                             FormatFixed(options.cusp_orb, 0, 4), "--node-planet",
                             std::to_string(options.node_planet ? Index(*options.node_planet) : 0)});
  if (options.pluto_from_file) words.push_back("--pluto-table");
  // The header's local time: hours and minutes (5:30 for India).
  words.push_back("--correction");
  const long minutes = std::lround(std::fabs(job.greenwich_correction) * 60.0);
  std::string hours = (job.greenwich_correction < 0 && minutes > 0 ? "-" : "") + std::to_string(minutes / 60);
  if (minutes % 60 != 0) hours += (minutes % 60 < 10 ? ":0" : ":") + std::to_string(minutes % 60);
  words.push_back(hours);
  // An empty set has no list: the wheel then draws the default aspects.
  if (const std::string aspects = AspectList(job.aspects); !aspects.empty()) {
    words.push_back("--aspects");
    words.push_back(aspects);
  }
  words.push_back("-o");
  words.push_back(Cp866ToUtf8(job.file));
  return words;
}

std::optional<std::string> WriteWheelWith(const std::filesystem::path& tool, const WheelJob& job) {
  const std::string program = tool.string();
  std::vector<std::string> words = WheelToolArguments(job);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::string("pipe: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (spawned != 0) {
    ::close(pipe_fds[0]);
    return "cannot start " + program + ": " + std::strerror(spawned);
  }
  std::string stderr_text;
  const bool closed = ReadUntilClosed(pipe_fds[0], stderr_text);
  ::close(pipe_fds[0]);
  if (!closed) ::kill(pid, SIGKILL);  // the one we started, by its id
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!closed) return program + " gave no answer within " + std::to_string(kWaitMilliseconds / 1000) + " s";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  if (!stderr_text.empty()) return FailureReason(stderr_text);
  if (WIFSIGNALED(status)) return program + " ended by signal " + std::to_string(WTERMSIG(status));
  return program + " ended with status " + std::to_string(WEXITSTATUS(status));
}

std::optional<std::string> WriteWheelWithTool(const WheelJob& job) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "cannot find the running program: " + error.message();
  return WriteWheelWith(self.parent_path() / "radix-tool", job);
}

}  // namespace radix
