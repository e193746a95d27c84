// The transit graph's row work: the configuration of the two types, the
// aspect differences, their interpolation, the rows' aspects in force and
// events, and the event marks, labels, dots, lines and ticks a row draws
// into the band.
#include "reports/transit_graph.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "aspects/aspect_catalogue.h"
#include "ephemeris/hand_chart.h"
#include "aspects/placement.h"
#include "reports/graph_printout.h"
#include "sphere/angles.h"

namespace radix {
namespace {

ObjectMarks MarksOf(std::initializer_list<ObjectId> objects) {
  ObjectMarks marks{};
  for (ObjectId n : objects) marks[n] = kMarkCounted;
  return marks;
}

// A natal chart with only the given objects marked and placed.
Chart Natal(std::initializer_list<std::pair<ObjectId, double>> placed) {
  Chart natal = testing::HandChart();
  for (auto [n, longitude] : placed) {
    natal.positions.marks[n] = kMarkCounted;
    natal.positions[n] = Longitude::Of(longitude);
  }
  return natal;
}

Chart Transit(std::initializer_list<std::pair<ObjectId, double>> placed) {
  Chart transit = testing::HandChart();
  for (auto [n, longitude] : placed) transit.positions[n] = Longitude::Of(longitude);
  return transit;
}

const AspectSet kMajor{1, 2, 3, 4, 5};

// A run at moment 0 whose transit chart stands as given.
TransitGraph GraphOn(const GraphConfiguration& configuration, const Chart& transit) {
  TransitGraph graph = NewTransitGraph(configuration, ChartRecord{}, 0.0);
  graph.transit = transit;
  return graph;
}

std::uint8_t BandAt(const GraphBand& band, int dot_column) {
  return band.dot_band[static_cast<std::size_t>(dot_column - 1)];
}

// The row of that phase, as the graph's data holds it, drawn into a band.
GraphBand Drawn(TransitGraph& graph, const Chart& natal, int band_row, int phase, int tick) {
  GraphBand band;
  DrawRow(band, RowData(graph, natal, kMajor, phase), band_row, tick);
  return band;
}

TEST(SelectGraphTypeTest, TheTwoTypesAndTheNatalMarks) {
  ObjectMarks all;
  all.fill(kMarkCounted);
  const GraphConfiguration near = SelectGraphType(1, all);
  EXPECT_EQ(near.column_objects, (std::array<ObjectId, 6>{kSun, kMercury, kVenus, kMars, kJupiter, kSaturn}));
  EXPECT_EQ(near.rows_per_point, 3);
  EXPECT_EQ(near.points_per_day, 7);
  const GraphConfiguration far = SelectGraphType(2, all);
  EXPECT_EQ(far.column_objects, (std::array<ObjectId, 6>{kJupiter, kSaturn, kUranus, kNeptune, kPluto, kAscendingNode}));
  EXPECT_EQ(far.rows_per_point, 4);
  EXPECT_EQ(far.points_per_day, 1);
  // Sun..Pluto, Ascendant, Nadir, ascending node, cusps 2, 3, 5, 6.
  EXPECT_EQ(near.graph_objects.to_ulong(), 0b00000000000011110101011111111111ul);
  EXPECT_EQ(near.cusp_objects.to_ulong(), (1ul << 12) | (1ul << 16) | (1ul << 17) | (1ul << 18) | (1ul << 19));
  EXPECT_EQ(far.graph_objects, near.graph_objects);

  // A switched-off object leaves both sets, whatever the type.
  ObjectMarks some = all;
  some[kMoon] = kMarkOff;
  some[kCusp3] = kMarkOff;
  for (int type : {1, 2}) {
    const GraphConfiguration c = SelectGraphType(type, some);
    EXPECT_FALSE(c.graph_objects.test(static_cast<std::size_t>(kMoon)));
    EXPECT_FALSE(c.graph_objects.test(static_cast<std::size_t>(kCusp3)));
    EXPECT_FALSE(c.cusp_objects.test(static_cast<std::size_t>(kCusp3)));
    EXPECT_TRUE(c.cusp_objects.test(static_cast<std::size_t>(kCusp2)));
  }
}

TEST(AspectDifferenceTest, SignedDistanceFromExactness) {
  const struct {
    const char* what;
    double natal;
    double transit;
    bool cusp_object;
    double expected;
  } cases[] = {
      {"conjunction, natal behind", 100.0, 100.25, false, -0.25},
      {"conjunction, natal ahead", 100.25, 100.0, false, 0.25},
      {"conjunction across 0 Aries", 359.75, 0.25, false, -0.5},
      {"opposition, natal behind", 100.0, 280.5, false, -0.5},
      {"opposition, natal ahead", 100.5, 280.0, false, 0.5},
      {"square, wide", 100.0, 190.5, false, 0.5},
      {"square, narrow", 100.0, 189.5, false, -0.5},
      {"trine", 10.0, 130.75, false, 0.75},
      {"outside the orb", 100.0, 101.0, false, 0.0},
      {"not in the set (45)", 100.0, 145.0, false, 0.0},
      {"cusp object, trine: nothing", 100.0, 220.0, true, 0.0},
      {"cusp object, opposition", 100.0, 280.5, true, -0.5},
      {"natal not computed", NAN, 100.0, false, 0.0},
      {"transit not computed", 100.0, NAN, false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Chart natal = Natal({{kSun, c.natal}});
    const Chart transit = Transit({{kMars, c.transit}});
    EXPECT_NEAR(AspectDifference(natal, kSun, transit, kMars, c.cusp_object, kMajor), c.expected, 1e-9);
  }
}

// The difference as the rule gives it, with the full aspect search for
// every pair: the graph passes over pairs far from every aspect without the
// search, and must come to the same values.
double DifferenceByTheRule(double natal, double transit, bool cusp_object, const AspectSet& aspects) {
  ChartPositions n, t;
  n[kSun] = Longitude::Of(natal);
  t[kMars] = Longitude::Of(transit);
  const AspectNumber a = FirstAspect(n, kSun, t, kMars, 1.0, aspects);
  if (a == 0 || (cusp_object && a != 1 && a != 5)) return 0.0;
  const double d = Reduce360(natal - transit);
  const double f = d <= 180 ? d : 360 - d;
  double difference = f - AspectCatalogueRow(a).angle;
  if ((a == 1 || a == 5) && d > 180) difference = -difference;
  return difference;
}

TEST(AspectDifferenceTest, TheSameAsTheFullSearchForEveryPair) {
  const AspectSet sets[] = {kMajor, PredefinedAspectSet(12), PredefinedAspectSet(4), AspectSet{}, AspectSet{7}};
  std::vector<double> transits;
  // Every aspect angle either way, at the edge of the orb and a hair inside
  // and outside it, and a spread of ordinary values.
  for (AspectNumber k = 1; k <= 18; ++k) {
    for (double sign : {-1.0, 1.0}) {
      for (double off : {0.0, 0.5, 1.0 - 1e-12, 1.0, 1.0 + 1e-12, 1.5}) {
        transits.push_back(Reduce360(100.0 + sign * (AspectCatalogueRow(k).angle + off)));
        transits.push_back(Reduce360(100.0 + sign * (AspectCatalogueRow(k).angle - off)));
      }
    }
  }
  for (int i = 0; i < 720; ++i) transits.push_back(i * 0.5 + 0.123);
  for (const AspectSet& aspects : sets) {
    for (double natal : {100.0, 0.0, 359.999}) {
      for (double transit : transits) {
        for (bool cusp : {false, true}) {
          const Chart n = Natal({{kSun, natal}});
          const Chart t = Transit({{kMars, transit}});
          ASSERT_EQ(AspectDifference(n, kSun, t, kMars, cusp, aspects), DifferenceByTheRule(natal, transit, cusp, aspects))
              << natal << " " << transit << " " << aspects.bits;
        }
      }
    }
  }
}

TEST(AspectSideTest, HarmoniousCodesToTheRight) {
  for (int a = 0; a <= 18; ++a) {
    const bool harmonious = a == 1 || a == 2 || a == 4 || a == 6 || a == 7;
    EXPECT_EQ(AspectSide(a), harmonious ? 1 : -1) << a;
  }
}

TEST(InterpolateDifferencesTest, RunsFromPreviousToCurrentAndEndsOnItExactly) {
  TransitGraph graph = NewTransitGraph(SelectGraphType(1, MarksOf({kSun})), ChartRecord{}, 0.0);
  graph.prev_diff[kSun][0] = -0.3;
  graph.cur_diff[kSun][0] = 0.6;
  graph.prev_diff[kSun][1] = 0.7;  // the aspect leaves the orb
  graph.cur_diff[kSun][1] = 0.0;
  const double expected[3][2] = {{0.0, 0.7 - 0.7 / 3}, {0.3, 0.7 - 0.7 * 2 / 3}, {0.6, 0.0}};
  for (int phase = 1; phase <= 3; ++phase) {
    InterpolateDifferences(graph, phase);
    EXPECT_NEAR(graph.draw_diff[kSun][0], expected[phase - 1][0], 1e-12) << phase;
    EXPECT_NEAR(graph.draw_diff[kSun][1], expected[phase - 1][1], 1e-12) << phase;
  }
  // The last row is the current value itself: 0.7 + (0 - 0.7) x 3 / 3 would
  // leave 1.1e-16 and draw a false exact dot.
  EXPECT_EQ(graph.draw_diff[kSun][1], 0.0);
  EXPECT_EQ(graph.draw_diff[kSun][0], 0.6);
  EXPECT_EQ(graph.draw_diff[kMoon][0], 0.0);
}

TEST(MarkRowTest, EntriesAndExitsOnTheFirstPhaseOnly) {
  const Chart natal = Natal({{kSun, 100.0}, {kMoon, 200.0}});
  TransitGraph graph = GraphOn(SelectGraphType(1, natal.marks()), Transit({{kSun, 100.5}, {kMercury, 320.5}}));
  graph.cur_diff[kSun][0] = -0.5;   // entered
  graph.prev_diff[kMoon][1] = 0.4;  // left (Mercury trine the Moon, 0.5 from exact)
  graph.prev_diff[kSun][2] = 0.2;   // stays
  graph.cur_diff[kSun][2] = 0.1;
  GraphBand band;
  MarkRow(band, RowData(graph, natal, kMajor, 2));
  EXPECT_EQ(band.column_mark, (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(band.column_labels[0].empty());
  const GraphRowData first = RowData(graph, natal, kMajor, 1);
  ASSERT_EQ(first.events.size(), 2u);
  EXPECT_TRUE(first.events[0].entered);
  EXPECT_FALSE(first.events[1].entered);
  MarkRow(band, first);
  EXPECT_EQ(band.column_mark, (std::array<int, 6>{8, 8, 0, 0, 0, 0}));
  ASSERT_EQ(band.column_labels[0].count, 1);
  EXPECT_EQ(band.column_labels[0].pairs[0].aspect, 1);
  EXPECT_EQ(band.column_labels[0].pairs[0].object, kSun);
  ASSERT_EQ(band.column_labels[1].count, 1);
  EXPECT_EQ(band.column_labels[1].pairs[0].aspect, 4);
  EXPECT_EQ(band.column_labels[1].pairs[0].object, kMoon);
}

TEST(MarkRowTest, ASixthPairIsRefusedUntilTheLabelsAreCleared) {
  const Chart natal = Natal({{kSun, 10.0}, {kMoon, 11.0}, {kMercury, 12.0}, {kVenus, 13.0}, {kMars, 14.0}, {kJupiter, 15.0}});
  TransitGraph graph = GraphOn(SelectGraphType(1, natal.marks()), Transit({{kSun, 12.5}}));
  for (int n = Index(kSun); n <= Index(kJupiter); ++n) graph.cur_diff[ObjectAt(n)][0] = 0.5;
  GraphBand band;
  MarkRow(band, RowData(graph, natal, kMajor, 1));
  ASSERT_EQ(band.column_labels[0].count, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(band.column_labels[0].pairs[static_cast<std::size_t>(i)].object, ObjectAt(i));
  // Natal Jupiter (15) is 2.5 from the transit Sun: no aspect within 2.
  graph.prev_diff = graph.cur_diff;
  graph.cur_diff[kSun][0] = 0.0;
  const GraphRowData sun_left = RowData(graph, natal, kMajor, 1);
  MarkRow(band, sun_left);
  EXPECT_EQ(band.column_labels[0].count, 5);
  ClearColumnLabels(band);
  MarkRow(band, sun_left);
  ASSERT_EQ(band.column_labels[0].count, 1);
  EXPECT_EQ(band.column_labels[0].pairs[0].object, kSun);
}

TEST(MarkRowTest, AnObjectThatTakesNoPartIsNeverLabelled) {
  // The Moon switched off, the Ascendant marked but not computed.
  Chart natal = Natal({{kSun, 10.0}});
  natal.positions.marks[kAscendant] = kMarkCounted;
  TransitGraph graph = GraphOn(SelectGraphType(1, natal.marks()), Transit({{kSun, 10.5}}));
  graph.cur_diff[kMoon][0] = 0.5;
  graph.cur_diff[kAscendant][0] = 0.5;
  graph.draw_diff[kAscendant][0] = 0.5;
  const GraphBand band = Drawn(graph, natal, 1, 1, 0);
  EXPECT_TRUE(band.column_labels[0].empty());
  EXPECT_EQ(band.column_mark[0], 0);
  EXPECT_EQ(BandAt(band, 30), 0);
  EXPECT_EQ(BandAt(band, 70), 0);
}

// Where the dot of one row falls, for one natal Sun against a transit body
// of column 1 (the transit Sun of type 1).
TEST(DrawRowTest, DotOffsetsAndSides) {
  const struct {
    const char* what;
    double natal;
    double transit;
    double draw_diff;
    int dot_column;  // 0: no dot
  } cases[] = {
      {"conjunction 0.01 from exact: 40 right", 100.0, 100.01, 0.01, 90},
      {"square 0.01 from exact: 40 left", 100.0, 190.01, 0.01, 10},
      {"half a degree: 20 dots", 100.0, 100.5, 0.5, 70},
      {"sextile, harmonious: right", 100.0, 160.5, 0.5, 70},
      {"opposition: left", 100.0, 280.25, 0.25, 20},
      {"exactly 1: on the line", 100.0, 101.0, 1.0, 50},
      {"exactly 0: no dot", 100.0, 100.0, 0.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Chart natal = Natal({{kSun, c.natal}});
    TransitGraph graph = GraphOn(SelectGraphType(1, natal.marks()), Transit({{kSun, c.transit}}));
    graph.draw_diff[kSun][0] = c.draw_diff;
    const GraphBand band = Drawn(graph, natal, 3, 2, 0);
    for (int x = 1; x <= kBandWidth; ++x) {
      const bool line = x % 100 == 50 && x <= 550;
      const bool dot = x == c.dot_column;
      EXPECT_EQ(BandAt(band, x), line || dot ? 0x20 : 0) << x;
    }
  }
}

TEST(DrawRowTest, ConjunctionFromTheDifferencesItself) {
  // The whole chain for a conjunction 0.01 from exact and a square 0.01
  // from exact: differences, interpolation, dot.
  const Chart natal = Natal({{kSun, 100.0}, {kMoon, 10.0}});
  TransitGraph graph = GraphOn(SelectGraphType(1, natal.marks()), Transit({{kSun, 100.01}, {kMercury, 100.01}}));
  StoreDifferences(graph, natal, kMajor);
  StoreDifferences(graph, natal, kMajor);
  InterpolateDifferences(graph, 3);
  const GraphBand band = Drawn(graph, natal, 1, 3, 0);
  EXPECT_EQ(BandAt(band, 90), 0x80);   // Sun conjunct transit Sun
  EXPECT_EQ(BandAt(band, 110), 0x80);  // Moon square transit Mercury (column 2)
  EXPECT_EQ(BandAt(band, 190), 0x80);  // and conjunct transit Mercury
  EXPECT_EQ(BandAt(band, 210), 0);
}

TEST(DrawRowTest, ACuspTrineDrawsNothing) {
  Chart natal = Natal({{kCusp2, 100.0}});
  TransitGraph graph = GraphOn(SelectGraphType(1, natal.marks()), Transit({{kSun, 220.0}}));
  StoreDifferences(graph, natal, kMajor);
  EXPECT_EQ(graph.cur_diff[kCusp2][0], 0.0);
  InterpolateDifferences(graph, 3);
  const GraphBand band = Drawn(graph, natal, 1, 1, 0);
  for (int x = 1; x <= kBandWidth; ++x) EXPECT_EQ(BandAt(band, x), x % 100 == 50 && x <= 550 ? 0x80 : 0) << x;
  EXPECT_TRUE(band.column_labels[0].empty());
}

TEST(DrawRowTest, TicksOfTheDayAndOfAnEvent) {
  TransitGraph graph = NewTransitGraph(SelectGraphType(1, MarksOf({kSun})), ChartRecord{}, 0.0);
  graph.prev_diff[kSun][3] = 0.5;  // an exit in column 4 (line at 350)
  const GraphBand band = Drawn(graph, Natal({{kSun, 0.0}}), 8, 1, 12);
  for (int x = 1; x <= kBandWidth; ++x) {
    const int past_line = (x + 50) % 100;  // 0 on a line, 88..99 up to 12 dots before one
    const bool on_line_or_tick = x >= 38 && x <= 550 && (past_line == 0 || past_line >= 88);
    const bool event = x >= 351 && x <= 359;
    EXPECT_EQ(BandAt(band, x), on_line_or_tick || event ? 0x01 : 0) << x;
  }
}

}  // namespace
}  // namespace radix
