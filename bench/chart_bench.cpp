// ComputeChart per chart, as a table run calls it: ResetLongitudes, the
// slot's data and marks, ComputeChart. Standard set 1 and every object on,
// for each house system. The moments step through 64 charts of a year and a
// half at Moscow's latitude, so the Placidus walk meets semi-arcs of every
// size; Chiron comes from the shipped table (loaded once, before timing).
// Each chart starts from a copy of its slot, as a table run sets the
// moment of its working chart.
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

// The charts of the run, their moments and date fields set, nothing computed.
struct Workload {
  std::array<ChartSlot, kCharts> slot{};
  Workload() {
    for (int k = 0; k < kCharts; ++k) {
      // Every 8.6 days and 7 hours: all times of day and of the year.
      ChartSlot& chart = slot[static_cast<std::size_t>(k)];
      SetChartMoment(chart, MomentFromDate(1990, 1, 1, 0.0) + k * (8.6 + 7.0 / 24.0) * kOneDay);
      chart.geo_latitude = 55.75;
      chart.geo_longitude = 37.6167;
    }
  }
};

void BenchComputeChart(benchmark::State& state, HouseSystem system, bool every_object) {
  static const Workload workload;
  const std::filesystem::path data_directory = RADIX_BENCH_DATA_DIR;
  const EphemerisTables tables = LoadEphemerisTables(std::span(&data_directory, 1));
  Settings settings;
  settings.house_system = system;
  settings.node_planet = kSaturn;
  ObjectMarks marks = StandardObjectSet(1);
  if (every_object) marks.fill(kMarkCounted);
  ChartSlot slot;

  int k = 0;
  for (auto _ : state) {
    slot = workload.slot[static_cast<std::size_t>(k)];
    ResetLongitudes(slot);
    slot.marks = marks;
    ChartResult result = ComputeChart(slot, settings, tables);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(slot.longitudes.data());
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

}  // namespace
}  // namespace radix
