// The event search against the transit graph of the same month: every
// aspect the graph draws becoming exact (its difference changing sign from
// one row to the next) is an exact event of the search within those rows'
// day, and every exact event of the graph's bodies and natal objects within
// the graph's span shows in the graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/start_up_chart.h"
#include "events/event_search.h"
#include "reports/transit_graph.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

// The graph's exact moment of a pair: between two rows of the same
// aspect whose differences have opposite signs.
struct GraphExact {
  ObjectId natal;
  ObjectId body;
  int aspect;
  double from, to;  // the two rows' moments
};

std::vector<GraphExact> ExactsOf(const TransitGraphData& data) {
  std::vector<GraphExact> out;
  for (std::size_t r = 1; r < data.rows.size(); ++r) {
    for (const GraphAspect& now : data.rows[r].aspects) {
      for (const GraphAspect& before : data.rows[r - 1].aspects) {
        if (before.natal != now.natal || before.column != now.column || before.aspect != now.aspect) continue;
        if ((before.difference > 0) == (now.difference > 0)) continue;
        out.push_back({now.natal, data.configuration.column_objects[static_cast<std::size_t>(now.column)],
                       now.aspect, data.rows[r - 1].moment, data.rows[r].moment});
      }
    }
  }
  return out;
}

class GraphAgreement : public ::testing::TestWithParam<int> {};

TEST_P(GraphAgreement, EveryExactAspectOfTheGraphIsAnEventOfItsDay) {
  const int type = GetParam();
  ChartOptions options;
  EphemerisTables tables;
  const AspectSet aspects{1, 2, 3, 4, 5};
  const Chart natal = ComputeChart(testing::StartUpNatalInput(), options, tables);
  GraphContext context{natal, options, aspects, tables};
  ChartRecord transit;
  transit.geo_latitude = 55.0;
  transit.geo_longitude = 37.0;
  const double start = MomentFromDate(1991, 11, 20, 0.0);
  const GraphConfiguration configuration = SelectGraphType(type, natal.marks());
  const TransitGraphData data = BuildTransitGraph(configuration, transit, start, context);
  const std::vector<GraphExact> graph = ExactsOf(data);
  ASSERT_FALSE(graph.empty());

  EventRequest request;
  request.from = data.rows.front().moment - kOneDay;
  request.to = data.rows.back().moment + kOneDay;
  request.groups = {EventGroup::kTransits};
  request.bodies.fill(kMarkOff);
  for (ObjectId body : configuration.column_objects) request.bodies[body] = kMarkCounted;
  request.aspects = aspects;
  request.natal = natal.positions;
  request.natal_moment = natal.input.moment();
  const TheorySource source(options, tables);
  const std::vector<Event> events = FindEvents(request, source);

  for (const GraphExact& g : graph) {
    SCOPED_TRACE(::testing::Message() << "natal " << Index(g.natal) << " body " << Index(g.body) << " aspect "
                                    << g.aspect);
    // The day of the graph's rows (a row's differences run to the next
    // point's, so a day either side).
    const bool found = std::any_of(events.begin(), events.end(), [&](const Event& e) {
      return e.kind == EventKind::kAspectExact && e.body == g.body && e.other == g.natal && e.aspect == g.aspect &&
             e.moment >= g.from - kOneDay && e.moment <= g.to + kOneDay;
    });
    EXPECT_TRUE(found);
  }
  // And each exact event of the graph's pairs inside its span is seen there.
  for (const Event& e : events) {
    if (e.kind != EventKind::kAspectExact) continue;
    if (e.moment < data.rows[1].moment + kOneDay || e.moment > data.rows.back().moment - kOneDay) continue;
    if (!configuration.graph_objects.test(static_cast<std::size_t>(Index(e.other)))) continue;
    if (configuration.cusp_objects.test(static_cast<std::size_t>(Index(e.other))) && e.aspect != 1 && e.aspect != 5) continue;
    SCOPED_TRACE(::testing::Message() << "event natal " << Index(e.other) << " body " << Index(e.body) << " aspect "
                                    << e.aspect << " at " << e.moment);
    const bool shown = std::any_of(graph.begin(), graph.end(), [&](const GraphExact& g) {
      return g.body == e.body && g.natal == e.other && g.aspect == e.aspect && e.moment >= g.from - kOneDay &&
             e.moment <= g.to + kOneDay;
    });
    EXPECT_TRUE(shown);
  }
}

INSTANTIATE_TEST_SUITE_P(NearAndFar, GraphAgreement, ::testing::Values(1, 2));

}  // namespace
}  // namespace radix
