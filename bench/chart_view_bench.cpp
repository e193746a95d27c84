// F4's work before the chart view is on the screen: the chart under the list
// cursor and the transit chart computed (the start-up charts, standard set 1
// and the reports' transit objects, Topocentric houses, aspects 1..5), every
// page made (positions, cusps, the aspect grids), and the first page drawn.
// Target: under 1 ms.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <filesystem>
#include <span>

#include "aspects/aspect_catalogue.h"
#include "ephemeris/table_files.h"
#include "kit/scripted_terminal.h"
#include "screens/chart_view.h"
#include "shell/startup.h"

namespace radix {
namespace {

// Opens the view on the start-up chart with the aspects in use.
void OpenChartView(benchmark::State& state, const AspectSet& aspects) {
  const std::filesystem::path data_directory = RADIX_BENCH_DATA_DIR;
  ProgramState program;
  program.tables = LoadEphemerisTables(std::span(&data_directory, 1));
  SetStartState(program, 0);
  program.settings.current_aspects = aspects;
  kit::ScriptedTerminal terminal;
  kit::Console console(terminal);
  int pages = 0;
  for (auto _ : state) {
    std::optional<ChartViewCharts> charts = ChartViewChartsAt(console, program, 1);
    ChartView view(std::move(*charts), program.settings, {});
    view.Draw(console);
    pages = view.PageCount();
    benchmark::DoNotOptimize(console.screen().Cells().data());
  }
  state.counters["pages"] = pages;
}

void BenchChartViewOpens(benchmark::State& state) { OpenChartView(state, AspectSet{1, 2, 3, 4, 5}); }
// Every aspect in use (set 12, "Все").
void BenchChartViewOpensAllAspects(benchmark::State& state) { OpenChartView(state, PredefinedAspectSet(12)); }

BENCHMARK(BenchChartViewOpens)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BenchChartViewOpensAllAspects)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

}  // namespace
}  // namespace radix
