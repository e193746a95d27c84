// Two charts against each other: the synastry of two charts with every
// object on (the grid of some 27 x 27 objects, the list, both placements),
// the composite and the Davison chart (which computes a chart).
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <filesystem>
#include <span>

#include "ephemeris/chart_driver.h"
#include "pair/composite.h"
#include "pair/synastry.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

// Times three ways of combining two charts: synastry, composite and Davison. The benchmarks share
// one constant pair, built at first use with the ephemeris tables it needs, so loading and the two
// charts' own computation stay outside the timed loops.
struct Pair {
  // Must stay declared before the charts: members are initialised in this order, and Compute reads
  // the tables while the constructor is still running.
  EphemerisTables tables;
  Chart first;
  Chart second;
  Pair() : tables(Load()), first(Compute(1963, 4, 2, 1.5, 55.0, 37.0)), second(Compute(1947, 8, 14, 12.5, 28.6, 77.2)) {}
  // Static, as it runs before any member exists.
  static EphemerisTables Load() {
    const std::filesystem::path data_directory = RADIX_BENCH_DATA_DIR;
    return LoadEphemerisTables(std::span(&data_directory, 1));
  }
  Chart Compute(int year, int month, int day, double hour, double latitude, double longitude) const {
    ObjectMarks marks{};
    // Counts every object, which gives the synastry its largest grid.
    marks.fill(kMarkCounted);
    return ComputeChart(ChartInput::AtMoment(MomentFromDate(year, month, day, hour), latitude, longitude, marks),
                        ChartOptions{}, tables);
  }
};

const Pair& ThePair() {
  // Built once, at the first benchmark that asks.
  static const Pair pair;
  return pair;
}

void BenchSynastry(benchmark::State& state) {
  const Pair& pair = ThePair();
  // Aspects 1 to 18, against the five that a start-up chart uses.
  const AspectSet every_aspect{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  for (auto _ : state) {
    Synastry s = ComputeSynastry(pair.first, pair.second, every_aspect, 5.0);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BenchSynastry)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

void BenchComposite(benchmark::State& state) {
  const Pair& pair = ThePair();
  for (auto _ : state) {
    Chart c = ComputeComposite(pair.first, pair.second, ChartOptions{});
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BenchComposite)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

void BenchDavison(benchmark::State& state) {
  const Pair& pair = ThePair();
  for (auto _ : state) {
    // Unlike the composite, this call takes the tables, the same ones both charts came from.
    Result<Chart> c = ComputeDavison(pair.first, pair.second, ChartOptions{}, pair.tables);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BenchDavison)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

}  // namespace
}  // namespace radix
