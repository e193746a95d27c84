// ReadDatabaseLines as F7 calls it, on the two files that cost it most: the
// largest file it reads at all (kDatabaseBytesMax bytes without a line
// break, so every byte is read) and 300,000 record lines, of which the first
// 65535 are kept.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/database_file.h"

namespace radix {
namespace {

// The two files, written once in a folder of their own.
struct Files {
  std::filesystem::path dir;
  std::filesystem::path largest;
  std::filesystem::path many_lines;
  Files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "radix-db-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    largest = dir / "largest.ddd";
    std::ofstream(largest, std::ios::binary) << std::string(kDatabaseBytesMax, 'x');
    many_lines = dir / "many.ddd";
    std::ofstream out(many_lines, std::ios::binary);
    for (int i = 1; i <= 300000; ++i) out << "R" << i << " 9.7.1950.14:0520(-33.3000,-70.4000)\r\n";
  }
  ~Files() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

void BenchLargestFile(benchmark::State& state) {
  const Files& files = TheFiles();
  for (auto _ : state) benchmark::DoNotOptimize(ReadDatabaseLines(files.largest));
}
BENCHMARK(BenchLargestFile)->Unit(benchmark::kMillisecond);

void BenchManyLines(benchmark::State& state) {
  const Files& files = TheFiles();
  for (auto _ : state) benchmark::DoNotOptimize(ReadDatabaseLines(files.many_lines));
}
BENCHMARK(BenchManyLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace radix
