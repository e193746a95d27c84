// ComputeChart per chart, as a table run calls it: the input (the moment,
// its time of day, the place and the marks), the options, the tables. Standard set 1 and every object on,
// for each house system. The moments step through 64 charts of a year and a
// half at Moscow's latitude, so the Placidus walk meets semi-arcs of every
// size; Chiron comes from the shipped table (loaded once, before timing).
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <vector>

#include "chart/catalogue.h"
#include "ephemeris/chart_driver.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

constexpr int kCharts = 64;

// The charts of the run: their moments, times of day and place.
struct Workload {
  std::vector<ChartInput> input;
  Workload() {
    for (int k = 0; k < kCharts; ++k) {
      // Every 8.6 days and 7 hours: all times of day and of the year.
      const double moment = MomentFromDate(1990, 1, 1, 0.0) + k * (8.6 + 7.0 / 24.0) * kOneDay;
      input.push_back(ChartInput::AtMoment(moment, 55.75, 37.6167, ObjectMarks{}));
    }
  }
};

void BenchComputeChart(benchmark::State& state, HouseSystem system, bool every_object,
                       EphemerisTier ephemeris = EphemerisTier::kTheory) {
  static const Workload workload;
  const std::filesystem::path data_directory = RADIX_BENCH_DATA_DIR;
  TableChoice choice;
  choice.precise = ephemeris == EphemerisTier::kPrecise;
  const EphemerisTables tables = LoadEphemerisTables(std::span(&data_directory, 1), choice);
  ChartOptions options;
  options.house_system = system;
  options.ephemeris = ephemeris;
  options.node_planet = kSaturn;
  ObjectMarks marks = StandardObjectSet(1);
  if (every_object) marks.fill(kMarkCounted);
  std::vector<ChartInput> inputs;
  for (const ChartInput& input : workload.input) inputs.push_back(input.WithMarks(marks));

  int k = 0;
  for (auto _ : state) {
    Chart chart = ComputeChart(inputs[static_cast<std::size_t>(k)], options, tables);
    benchmark::DoNotOptimize(chart);
    k = (k + 1) % kCharts;
  }
}

#define RADIX_CHART_BENCH(system)                                                   \
  BENCHMARK_CAPTURE(BenchComputeChart, system##_StandardSet1, system, false)        \
      ->Unit(benchmark::kMicrosecond)                                               \
      ->ComputeStatistics("min", Fastest);                                          \
  BENCHMARK_CAPTURE(BenchComputeChart, system##_EveryObject, system, true)          \
      ->Unit(benchmark::kMicrosecond)                                               \
      ->ComputeStatistics("min", Fastest)

RADIX_CHART_BENCH(kTopocentric);
RADIX_CHART_BENCH(kPlacidus);
RADIX_CHART_BENCH(kRegiomontanus);
RADIX_CHART_BENCH(kCampanus);
RADIX_CHART_BENCH(kKoch);
RADIX_CHART_BENCH(kEqualFromAscendant);

// The precise ephemeris, the same charts (tools/accuracy's swiss_reference
// B times the Swiss Ephemeris on the same work).
BENCHMARK_CAPTURE(BenchComputeChart, Precise_kTopocentric_StandardSet1, kTopocentric, false, EphemerisTier::kPrecise)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BenchComputeChart, Precise_kPlacidus_StandardSet1, kPlacidus, false, EphemerisTier::kPrecise)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BenchComputeChart, Precise_kTopocentric_EveryObject, kTopocentric, true, EphemerisTier::kPrecise)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

}  // namespace
}  // namespace radix
