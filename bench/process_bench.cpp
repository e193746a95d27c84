// radix-tool as a whole process: `radix-tool chart LINE --format tsv` started,
// run and waited for, against /bin/true started the same way, so that the
// difference is what radix-tool itself costs (loading, reading its tables,
// computing, printing). Output goes to /dev/null; the working folder is the
// shipped data folder, where the program finds pl.dat and chiron.dat.
// Besides the wall time per start, the counter cpu_us is the processor time
// (user and system) the started process used, from wait4: on a busy machine
// it varies far less than the wall time.
// RADIX_BENCH_TOOL=PATH measures another radix-tool (an older build) instead.
//   process_bench --benchmark_repetitions=10 --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Starts the program with its arguments, stdout and stderr to /dev/null, and
// waits for it, adding its processor time to cpu_seconds; false when it
// could not be started or did not exit with 0.
bool RunOnce(const std::vector<std::string>& words, double& cpu_seconds) {
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  cpu_seconds += seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunProcess(benchmark::State& state, const std::vector<std::string>& words) {
  if (chdir(RADIX_BENCH_DATA_DIR) != 0) {
    state.SkipWithError("no data folder");
    return;
  }
  double cpu_seconds = 0.0;
  for (auto _ : state) {
    if (!RunOnce(words, cpu_seconds)) {
      state.SkipWithError("the program failed");
      return;
    }
  }
  state.counters["cpu_us"] =
      benchmark::Counter(cpu_seconds * 1e6 / static_cast<double>(state.iterations()), benchmark::Counter::kDefaults);
}

std::string Tool() {
  const char* other = std::getenv("RADIX_BENCH_TOOL");
  return other != nullptr && *other != '\0' ? other : RADIX_TOOL_PATH;
}

void BM_True(benchmark::State& state) { RunProcess(state, {"/bin/true"}); }

void BM_RadixToolChartTsv(benchmark::State& state) {
  RunProcess(state, {Tool(), "chart", "NonName 2.4.1963.1:3000(55.0000,37.0000)", "--format", "tsv"});
}

void BM_RadixToolChartTsvEveryObject(benchmark::State& state) {
  RunProcess(state, {Tool(), "chart", "NonName 2.4.1963.1:3000(55.0000,37.0000)", "--format", "tsv",
                     "--marks", "all", "--pluto-table"});
}

// The atlas search as a user runs it: radix-tool starts radix-tool-zones,
// which maps the atlas, checks its checksum and searches it.
void BM_RadixToolPlace(benchmark::State& state) { RunProcess(state, {Tool(), "place", "Моск"}); }

BENCHMARK(BM_True)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RadixToolChartTsv)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RadixToolChartTsvEveryObject)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RadixToolPlace)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
