// Loading the shipped Pluto and Chiron tables as a program does once per run
// (each file opened, checked and read in one go, every value checked), and
// one lookup in each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <span>

#include "ephemeris/table_files.h"
#include "ephemeris/tables.h"

namespace radix {
namespace {

const std::filesystem::path kData = RADIX_BENCH_DATA_DIR;

void BenchLoadEphemerisTables(benchmark::State& state, TableChoice choice) {
  for (auto _ : state) {
    EphemerisTables tables = LoadEphemerisTables(std::span(&kData, 1), choice);
    benchmark::DoNotOptimize(tables);
  }
}
BENCHMARK_CAPTURE(BenchLoadEphemerisTables, Both, TableChoice{true, true})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchLoadEphemerisTables, PlutoOnly, TableChoice{true, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchLoadEphemerisTables, ChironOnly, TableChoice{false, true})->Unit(benchmark::kMicrosecond);

void BenchLookups(benchmark::State& state) {
  const EphemerisTables tables = LoadEphemerisTables(std::span(&kData, 1));
  double t = 0.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadPlutoFile(tables.pluto, t));
    benchmark::DoNotOptimize(ReadChironTable(tables.chiron, t));
    t = t < 0.9 ? t + 0.001 : 0.5;
  }
}
BENCHMARK(BenchLookups)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace radix
