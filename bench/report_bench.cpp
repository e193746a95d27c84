// One full run of each table report into memory, as the workstation makes it
// after F5: the start-up natal chart (standard set 1, Topocentric houses,
// the aspects 1..5).
//   progression table: 101 progressed charts, their states and the printed
//                      lines of the hundred years;
//   state matrix:      the natal chart computed again, its degree lines and
//                      the file text.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <filesystem>
#include <span>

#include "aspects/aspect_set.h"
#include "chart/catalogue.h"
#include "chart/chart_options.h"
#include "chart/start_up_chart.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/table_files.h"
#include "reports/progression_table.h"
#include "reports/state_matrix.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

void BenchProgressionTable(benchmark::State& state) {
  const std::filesystem::path data_directory = RADIX_BENCH_DATA_DIR;
  const EphemerisTables tables = LoadEphemerisTables(std::span(&data_directory, 1));
  const ChartOptions options;
  const Chart natal = ComputeChart(testing::StartUpNatalInput(), options, tables);
  ReportHost host;
  std::size_t bytes = 0;
  for (auto _ : state) {
    MemorySink sink;
    const ProgressionTableResult result =
        PrintProgressionTable(natal, ChartRecord{}, options, kStartAspects, tables, sink, host);
    benchmark::DoNotOptimize(result.outcome);
    bytes = sink.bytes().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BenchStateMatrix(benchmark::State& state) {
  const std::filesystem::path data_directory = RADIX_BENCH_DATA_DIR;
  const EphemerisTables tables = LoadEphemerisTables(std::span(&data_directory, 1));
  const ChartOptions options;
  ReportHost host;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Chart natal = ComputeChart(testing::StartUpNatalInput(), options, tables);
    MemorySink sink;
    WriteStateMatrix(natal, StateMatrixDegreeLines(natal), StateMatrixTarget::kFile, sink, host);
    bytes = sink.bytes().size();
    benchmark::DoNotOptimize(sink.bytes().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BenchProgressionTable)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BenchStateMatrix)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

}  // namespace
}  // namespace radix
