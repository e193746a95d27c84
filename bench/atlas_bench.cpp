// The atlas: loading the shipped file as a program does once, and searches
// by the beginning of a name (a long list of matches for one letter, a
// usual one of four letters, one that matches nothing).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "atlas/atlas.h"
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

void BenchSearchAtlas(benchmark::State& state, const char* utf8_query) {
  const AtlasLoad loaded = LoadAtlasFile(kAtlasFile);
  if (!loaded.atlas) {
    state.SkipWithError("no atlas");
    return;
  }
  const std::string query = Cp866FromUtf8(utf8_query);
  for (auto _ : state) benchmark::DoNotOptimize(SearchAtlas(*loaded.atlas, query, 20));
}
BENCHMARK_CAPTURE(BenchSearchAtlas, OneCyrillicLetter, "м")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchSearchAtlas, OneLatinLetter, "s")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchSearchAtlas, FourLetters, "Моск")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchSearchAtlas, Latin, "Saint P")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BenchSearchAtlas, Nothing, "Щщщ")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace radix
