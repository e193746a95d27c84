// Rendering a printout of the size of the transit graph: a header, then 87
// bands of 630 columns at 90 dots an inch (six lines, day ticks and the
// trails of aspects, about 60 000 strikes), a date label on every eighth
// band and glyphs on every fifth. Each benchmark runs the command's whole
// path from the stream's bytes: the layout reading, then the stream page by
// page into the renderer, the bytes into memory. BenchPngPages renders N
// copies of the graph, one a page, to show the time growing with the pages.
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

// The graph's page as the command renders it: below the top margin, lines
// kept whole.
InterpretOptions CommandOptions() {
  InterpretOptions options;
  options.top_margin = 54;
  options.keep_lines_whole = true;
  options.max_pages = 2000;
  return options;
}

class Counted final : public RenderTarget {
 public:
  std::optional<std::string> Write(std::int64_t, std::string_view bytes) override {
    bytes_ += static_cast<double>(bytes.size());
    return std::nullopt;
  }
  double bytes_ = 0;
};

double Render(const std::string& stream, bool png) {
  Counted target;
  const auto renderer = png ? MakePngRenderer({}, target) : MakePdfRenderer({}, target);
  InterpretStream(stream, CommandOptions(), *renderer);
  if (renderer->Failure()) std::abort();
  return target.bytes_;
}

void BenchPdf(benchmark::State& state) {
  const std::string stream = TransitGraphSizedStream();
  double bytes = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bytes = Render(stream, false));
  state.counters["strikes"] = static_cast<double>(InterpretStream(stream, CommandOptions()).strikes.size());
  state.counters["bytes"] = bytes;
}

void BenchPng(benchmark::State& state) {
  const std::string stream = TransitGraphSizedStream();
  double bytes = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bytes = Render(stream, true));
  state.counters["bytes"] = bytes;
}

void BenchPngPages(benchmark::State& state) {
  std::string stream;
  for (int k = 0; k < state.range(0); ++k) stream += TransitGraphSizedStream() + "\f";
  for (auto _ : state) benchmark::DoNotOptimize(Render(stream, true));
  // Seconds a page.
  state.counters["per_page"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void BenchInterpret(benchmark::State& state) {
  const std::string stream = TransitGraphSizedStream();
  for (auto _ : state) benchmark::DoNotOptimize(InterpretLayout(stream, CommandOptions()).page_count);
}

BENCHMARK(BenchPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BenchPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BenchPngPages)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BenchInterpret)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace radix::escp
