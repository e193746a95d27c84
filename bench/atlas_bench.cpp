// The atlas: loading the shipped file as a program does once, and searches
// by the beginning of a name (a long list of matches for one letter, a
// usual one of four letters, one that matches nothing).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "atlas/atlas.h"
#include "atlas/chart_clock.h"
#include "base/cp866.h"

namespace radix {
namespace {

const std::filesystem::path kAtlasFile = std::filesystem::path(RADIX_BENCH_DATA_DIR) / "atlas.dat";

void BenchLoadAtlas(benchmark::State& state) {
  for (auto _ : state) {
    AtlasLoad loaded = LoadAtlasFile(kAtlasFile);
    if (!loaded.atlas) state.SkipWithError("no atlas");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BenchLoadAtlas)->Unit(benchmark::kMillisecond);

// The shipped atlas, loaded once for the benchmarks that use it.
const Atlas* ShippedAtlas(benchmark::State& state) {
  static const AtlasLoad loaded = LoadAtlasFile(kAtlasFile);
  if (!loaded.atlas) state.SkipWithError("no atlas");
  return loaded.atlas ? &*loaded.atlas : nullptr;
}

void BenchSearchAtlas(benchmark::State& state, const char* utf8_query) {
  const Atlas* atlas = ShippedAtlas(state);
  if (atlas == nullptr) return;
  const std::string query = Cp866FromUtf8(utf8_query);
  for (auto _ : state) benchmark::DoNotOptimize(SearchAtlas(*atlas, query, 20));
}
BENCHMARK_CAPTURE(BenchSearchAtlas, OneCyrillicLetter, "м")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchSearchAtlas, OneLatinLetter, "s")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchSearchAtlas, FourLetters, "Моск")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchSearchAtlas, Latin, "Saint P")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchSearchAtlas, Nothing, "Щщщ")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchSearchAtlas, OneLetterOff, "Kharkof")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchSearchAtlas, RussianSpellingOfALatinName, "Фрунзе")->Unit(benchmark::kMicrosecond);

// The nearest place of a chart (its zone for the local time): the grid laid
// over the atlas once, then one lookup per chart.
void BenchNearestPlace(benchmark::State& state) {
  const Atlas* atlas = ShippedAtlas(state);
  if (atlas == nullptr) return;
  const PlaceFinder finder(*atlas);
  double latitude = -60;
  for (auto _ : state) {
    benchmark::DoNotOptimize(finder.Nearest(latitude, latitude * 2.7));
    latitude = latitude > 70 ? -60 : latitude + 0.37;
  }
}
BENCHMARK(BenchNearestPlace)->Unit(benchmark::kMicrosecond);

void BenchPlaceFinder(benchmark::State& state) {
  const Atlas* atlas = ShippedAtlas(state);
  if (atlas == nullptr) return;
  for (auto _ : state) benchmark::DoNotOptimize(PlaceFinder(*atlas));
}
BENCHMARK(BenchPlaceFinder)->Unit(benchmark::kMillisecond);

void BenchNearestByOneLook(benchmark::State& state) {
  const Atlas* atlas = ShippedAtlas(state);
  if (atlas == nullptr) return;
  double latitude = -60;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NearestAtlasPlace(*atlas, latitude, latitude * 2.7));
    latitude = latitude > 70 ? -60 : latitude + 0.37;
  }
}
BENCHMARK(BenchNearestByOneLook)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace radix
