// Rendering a printout of the size of the transit graph: a header, then 87
// bands of 630 columns at 90 dots an inch (six lines, day ticks and the
// trails of aspects, about 60 000 strikes), a date label on every eighth
// band and glyphs on every fifth. The stream is interpreted once before
// timing; the benchmarks time the PDF of the page and its PNG at 150 dpi.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "escp/interpreter.h"
#include "escp/render.h"

namespace radix::escp {
namespace {

std::string TransitGraphSizedStream() {
  std::string s = "  TRANSITS  NonName  2.4.1963\r\n Sun        Merc       Venus      Mars       Jup        Sat\r\n";
  unsigned seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int band = 0; band < 87; ++band) {
    std::string columns(630, '\0');
    for (int row = 0; row < 8; ++row) {
      const unsigned char bit = static_cast<unsigned char>(0x80 >> row);
      for (int c = 0; c < 6; ++c) {
        const int line = 49 + 100 * c;
        columns[line] |= bit;
        if ((band * 8 + row) % 21 == 0)
          for (int k = 1; k <= 12; ++k) columns[line - k] |= bit;
      }
      // The trails: about 80 dots a row.
      for (int k = 0; k < 80; ++k) columns[next() % 630] |= bit;
    }
    s += "\x1b" "3\x18\x1b*\x06\x76\x02" + columns;
    if (band % 8 == 0) s += "\r" + std::to_string(band / 8 * 3 + 1) + ".XI";
    if (band % 5 == 2)
      s += "\r" + std::string(18, ' ') + "\x1bK\x09" + std::string(1, '\0') + "\x3c\x42\x81\x99\x99\x81\x42\x3c" +
           std::string(1, '\0') + "\x1bK\x03" + std::string(4, '\0') + "*";
    s += "\r\n";
  }
  return s;
}

const Printout& Graph() {
  static const Printout printout = InterpretStream(TransitGraphSizedStream(), {});
  return printout;
}

void BenchPdf(benchmark::State& state) {
  std::string pdf;
  for (auto _ : state) {
    if (RenderPdf(Graph(), {}, pdf)) std::abort();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["strikes"] = static_cast<double>(Graph().strikes.size());
  state.counters["bytes"] = static_cast<double>(pdf.size());
}

void BenchPng(benchmark::State& state) {
  std::string png;
  for (auto _ : state) {
    if (RenderPng(Graph(), {}, 1, png)) std::abort();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["strikes"] = static_cast<double>(Graph().strikes.size());
  state.counters["bytes"] = static_cast<double>(png.size());
}

void BenchInterpret(benchmark::State& state) {
  const std::string stream = TransitGraphSizedStream();
  for (auto _ : state) benchmark::DoNotOptimize(InterpretStream(stream, {}).strikes.size());
}

BENCHMARK(BenchPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BenchPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BenchInterpret)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace radix::escp
