// Drawing the chart wheel of the start-up chart (standard set 1, the
// default aspects) as a PDF and as a 1000-pixel PNG, alone and inside a
// transit chart. The charts are computed once before timing; the figures
// are the drawing and the file's bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "chart/start_up_chart.h"
#include "ephemeris/chart_driver.h"
#include "wheel/wheel.h"

namespace radix::wheel {
namespace {

Chart Computed(const ChartRecord& record) {
  const EphemerisTables tables;
  return ComputeChart(ChartInput::OfRecord(record, StandardObjectSet(1)), ChartOptions{}, tables);
}

WheelRequest Request(canvas::PageFormat format, bool bi_wheel) {
  const ChartRecord natal = testing::StartUpNatalRecord();
  WheelRequest request{Computed(natal)};
  if (bi_wheel) {
    ChartRecord transit = natal;
    SetChartDate(transit, 2026, 12, 25, 12.0);
    request.transit = Computed(transit);
  }
  request.format = format;
  return request;
}

void Draw(benchmark::State& state, canvas::PageFormat format, bool bi_wheel) {
  const WheelRequest request = Request(format, bi_wheel);
  std::string bytes;
  for (auto _ : state) {
    if (DrawWheel(request, bytes)) state.SkipWithError("the wheel was not drawn");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_WheelPdf(benchmark::State& state) { Draw(state, canvas::PageFormat::kPdf, false); }
void BM_WheelPng1000(benchmark::State& state) { Draw(state, canvas::PageFormat::kPng, false); }
void BM_BiWheelPdf(benchmark::State& state) { Draw(state, canvas::PageFormat::kPdf, true); }
void BM_BiWheelPng1000(benchmark::State& state) { Draw(state, canvas::PageFormat::kPng, true); }
void BM_WheelSvg(benchmark::State& state) { Draw(state, canvas::PageFormat::kSvg, false); }

BENCHMARK(BM_WheelPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelPng1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BiWheelPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BiWheelPng1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelSvg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace radix::wheel
