// One full run of the transit graph into memory, as the workstation prints
// it after F5: the start-up natal chart (standard set 1, Topocentric houses,
// the aspects 1..5) from the transit start 20 November 1991, 0 h. Type 1
// computes 235 transit charts, type 2 177. Beside each, the same number of
// transit charts computed alone, so that the share of the run that is not
// the ephemeris (differences, aspect searches, drawing, bytes) shows.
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
#include "reports/glyphs.h"
#include "reports/graph_run.h"
#include "reports/report_chart.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

struct GraphWorkload {
  ChartOptions options;
  EphemerisTables tables;
  EphemerisTables loaded = Loaded();
  Chart natal = ComputeChart(testing::StartUpNatalInput(), options, loaded);
  GraphWorkload() { tables = std::move(loaded); }
  static EphemerisTables Loaded() {
    const std::filesystem::path data_directory = RADIX_BENCH_DATA_DIR;
    return LoadEphemerisTables(std::span(&data_directory, 1));
  }
};

const double kStart = MomentFromDate(1991, 11, 20, 0.0);

void BenchTransitGraph(benchmark::State& state, int type) {
  const GraphWorkload w;
  GraphRunInput input;
  input.configuration = SelectGraphType(type, w.natal.marks());
  input.start_moment = kStart;
  GraphContext context{w.natal, w.options, kStartAspects, w.tables};
  ReportHost host;
  std::size_t bytes = 0;
  int computations = 0;
  for (auto _ : state) {
    MemorySink sink;
    const GraphRunResult result = RunTransitGraph(input, context, sink, host);
    benchmark::DoNotOptimize(sink.bytes().data());
    bytes = sink.bytes().size();
    computations = result.computations;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["charts"] = computations;
}

// The transit charts of a run of that type, and nothing else.
void BenchTransitChartsAlone(benchmark::State& state, int type) {
  const GraphWorkload w;
  const int charts = type == 1 ? 235 : 177;
  const double step = type == 1 ? 1.0 / (36525.0 * 7) : 1.0 / 36525.0;
  for (auto _ : state) {
    for (int k = 0; k < charts; ++k) {
      const Chart transit =
          ComputeChart(ChartInput::AtMoment(kStart + k * step, 0.0, 0.0, TransitObjectSet), w.options, w.tables);
      benchmark::DoNotOptimize(transit.positions.longitudes.data());
    }
  }
}

BENCHMARK_CAPTURE(BenchTransitGraph, near_planets, 1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BenchTransitGraph, far_planets, 2)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BenchTransitChartsAlone, near_planets, 1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BenchTransitChartsAlone, far_planets, 2)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

}  // namespace
}  // namespace radix
