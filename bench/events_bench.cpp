// The event search over a year: the ten bodies Sun to Pluto against the
// start-up natal chart's points (standard set 1: the bodies, the angles,
// the node and cusps), the five major aspects with their orbs, stations and
// ingresses into signs and houses; and the same without the Moon, whose
// events are three quarters of the count.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <filesystem>
#include <span>

#include "chart/catalogue.h"
#include "ephemeris/chart_driver.h"
#include "events/event_search.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

void BenchYearOfEvents(benchmark::State& state, bool with_moon) {
  const std::filesystem::path data_directory = RADIX_BENCH_DATA_DIR;
  const EphemerisTables tables = LoadEphemerisTables(std::span(&data_directory, 1));
  const ChartOptions options;
  const Chart natal = ComputeChart(
      ChartInput::AtMoment(MomentFromDate(1963, 4, 2, 1.5), 55.0, 37.0, StandardObjectSet(1)), options, tables);
  EventRequest request;
  request.from = MomentFromDate(2027, 1, 1, 0);
  request.to = MomentFromDate(2028, 1, 1, 0);
  request.groups = {EventGroup::kTransits, EventGroup::kStations, EventGroup::kIngresses};
  request.bodies.fill(kMarkOff);
  for (int k = Index(kSun); k <= Index(kPluto); ++k) request.bodies[ObjectAt(k)] = kMarkCounted;
  if (!with_moon) request.bodies[kMoon] = kMarkOff;
  request.natal = natal.positions;
  request.natal_moment = natal.input.moment();
  const TheorySource source(options, tables);
  std::size_t count = 0;
  for (auto _ : state) {
    count = 0;
    FindEvents(request, source, [&count](const Event&) { ++count; });
    benchmark::DoNotOptimize(count);
  }
  state.counters["events"] = static_cast<double>(count);
}

BENCHMARK_CAPTURE(BenchYearOfEvents, TenBodies, true)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BenchYearOfEvents, WithoutTheMoon, false)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

}  // namespace
}  // namespace radix
