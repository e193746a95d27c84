// radix-tool batch: the whole command in this process over a generated
// database file (every line a different chart, dates 1700..2200, latitudes
// -65..65, standard object set 1, Topocentric houses), rows to /dev/null,
// and its parts alone: reading a record line, one row's text. charts_per_s
// is the end-to-end rate; BenchBatchJobs/N runs N threads (real time).
//   batch_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "front/rows.h"
#include "front/tool_commands.h"
#include "front/options.h"
#include "chart/catalogue.h"
#include "ephemeris/chart_driver.h"

namespace radix {
namespace {

// Times the batch command at several depths: the whole command over a file, its report mode, and
// single steps (reading a line, computing a chart, writing a row) held in memory. The input comes
// from one generator with a fixed seed, so within a build a shorter list is the beginning of a
// longer one. Input is prepared before the timed loops start, and the chart counts in the rates
// must match the number of lines written to the files.
std::vector<std::string> GeneratedLines(int count) {
  std::mt19937 random(11);
  // Both ends are included: pick(-65, 65) takes the remainder by 131, which is 0..130, and adds
  // -65. The cast keeps the sum signed.
  const auto pick = [&random](int from, int to) { return from + static_cast<int>(random() % (to - from + 1)); };
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) {
    char text[96];
    // Days stop at 28, so they exist in every month. The longest text, such as N50000
    // 28.12.2200.23:5959(-65.5959,-179.5959), has 45 characters and fits the 96 bytes.
    std::snprintf(text, sizeof text, "N%d %d.%d.%d.%d:%02d%02d(%d.%02d%02d,%d.%02d%02d)", n, pick(1, 28), pick(1, 12),
                  pick(1700, 2200), pick(0, 23), pick(0, 59), pick(0, 59), pick(-65, 65), pick(0, 59), pick(0, 59),
                  pick(-179, 179), pick(0, 59), pick(0, 59));
    lines.emplace_back(text);
  }
  return lines;
}

const std::string& GeneratedFile() {
  // The lambda runs at the first call only, and later calls get the same path. The process id in
  // the name keeps simultaneous runs apart; the stream closes as the lambda returns, before a
  // caller can read the file.
  static const std::string file = [] {
    const std::string path = (std::filesystem::temp_directory_path() / ("radix-batch-bench-" + std::to_string(::getpid()) + ".ddd")).string();
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : GeneratedLines(50000)) out << line << "\r\n";
    std::atexit([] { std::filesystem::remove(GeneratedFile()); });
    return path;
  }();
  return file;
}

void RunBatch(benchmark::State& state, int jobs) {
  // If the file is not there yet, it is written here, outside the timed loop.
  const std::vector<std::string> args = {GeneratedFile(), "--jobs", std::to_string(jobs)};
  std::ofstream out("/dev/null");
  std::ostringstream err;
  for (auto _ : state) {
    if (RunBatchCommand(args, out, err) != 0) state.SkipWithError("batch failed");
  }
  // 50000 is the line count of GeneratedFile and has to change with it: three iterations count as
  // 150000 charts, divided by the measured time.
  state.counters["charts_per_s"] =
      benchmark::Counter(50000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BenchBatchOneJob(benchmark::State& state) { RunBatch(state, 1); }
BENCHMARK(BenchBatchOneJob)->Unit(benchmark::kMillisecond);

void BenchBatchJobs(benchmark::State& state) { RunBatch(state, static_cast<int>(state.range(0))); }
// By default the library goes by the main thread's processor time, which leaves out the worker
// threads, so the rate is taken over wall time.
BENCHMARK(BenchBatchJobs)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// batch --report graph over the first 1,000 lines, one transit graph each
// (a few milliseconds a line), into a new folder of /dev/shm (or the
// temporary folder) at every run, so that the disk's flushes do not hide
// the threads' work. Scaling is the time of /1 over the time of /N.
void BenchBatchReports(benchmark::State& state) {
  // Static because the library enters this function again for each argument and while it settles
  // the iteration count.
  static const std::string input = [] {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("radix-batch-reports-" + std::to_string(::getpid()) + ".ddd")).string();
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : GeneratedLines(1000)) out << line << "\r\n";
    std::atexit([] { std::filesystem::remove(input); });
    return path;
  }();
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  const std::filesystem::path folder = base / ("radix-batch-reports-" + std::to_string(::getpid()));
  const std::vector<std::string> args = {input, "--report", "graph", "--start", "20.11.1991", "--type", "1",
                                         "-o", folder.string(), "--jobs", std::to_string(state.range(0))};
  std::ofstream out("/dev/null");
  std::ostringstream err;
  for (auto _ : state) {
    // Deleting the last run's reports is kept off the clock.
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
    if (RunBatchCommand(args, out, err) != 0) state.SkipWithError("batch --report failed");
  }
  std::filesystem::remove_all(folder);
  state.counters["reports_per_s"] =
      benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BenchBatchReports)->Arg(1)->Arg(4)->Arg(8)->Arg(15)->UseRealTime()->Unit(benchmark::kMillisecond);

void BenchReadChartLine(benchmark::State& state) {
  const std::vector<std::string> lines = GeneratedLines(1024);
  ChartSlot slot;
  std::vector<std::string> notes;
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadChartLine(lines[k++ % lines.size()], slot, &notes));
    notes.clear();
  }
}
BENCHMARK(BenchReadChartLine);

void BenchComputeChart(benchmark::State& state) {
  const std::vector<std::string> lines = GeneratedLines(1024);
  std::vector<ChartSlot> slots(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) ReadChartLine(lines[k], slots[k]);
  const ChartOptions options;
  const EphemerisTables tables;
  std::size_t k = 0;
  for (auto _ : state) {
    ChartSlot& slot = slots[k++ % slots.size()];
    // Set on each visit, since the slots come round again after 1024 charts and each must be
    // computed with the same marks.
    slot.marks = StandardObjectSet(1);
    benchmark::DoNotOptimize(ComputeSlotChart(slot, options, tables));
  }
}
BENCHMARK(BenchComputeChart);

void BenchBatchRow(benchmark::State& state) {
  const std::vector<std::string> lines = GeneratedLines(256);
  std::vector<Chart> slots;
  const ChartOptions options;
  const EphemerisTables tables;
  for (const std::string& line : lines) {
    ChartRecord record;
    ReadChartLine(line, record);
    slots.push_back(ComputeChart(ChartInput::OfRecord(record, StandardObjectSet(1)), options, tables));
  }
  BatchColumns columns;
  // The row gets a column for each object that set 1 marks, the same set the charts were computed
  // with.
  for (const ObjectId object : kAllObjects)
    if (StandardObjectSet(1)[object] != 0) columns.objects.push_back(object);
  std::string out;
  std::size_t k = 0;
  for (auto _ : state) {
    out.clear();
    // The number passed on keeps growing while the chart index wraps: k = 300 takes chart 44. k is
    // raised in a statement of its own because the call uses it twice.
    AppendBatchRow(columns, "bench.ddd", static_cast<long long>(k), slots[k % slots.size()], out);
    ++k;
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BenchBatchRow);

}  // namespace
}  // namespace radix
