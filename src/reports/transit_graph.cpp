/*
 * Computes the graph as a walk through time that keeps just two time points, the previous and the
 * current one. BuildTransitGraph takes one step at the start moment, then asks GraphRow for the
 * rows in ascending order. The first row of each point computes a new transit chart and shifts the
 * current differences to the previous ones; every row then interpolates between the two tables and
 * collects its aspects and events. All of this state lives in one TransitGraph, so rows can be
 * neither skipped nor repeated. A difference of 0 stands for "no aspect" throughout.
 */
#include "reports/transit_graph.h"

#include <bit>
#include <cmath>

#include "aspects/aspect_catalogue.h"
#include "chart/catalogue.h"
#include "reports/glyphs.h"
#include "reports/report_chart.h"
#include "sphere/angles.h"
#include "aspects/placement.h"

namespace radix {

namespace {

constexpr std::array<ObjectId, kGraphColumnCount> kNearColumns = {kSun, kMercury, kVenus, kMars, kJupiter, kSaturn};
constexpr std::array<ObjectId, kGraphColumnCount> kFarColumns = {kJupiter, kSaturn,  kUranus,
                                                                 kNeptune, kPluto,   kAscendingNode};

constexpr AspectNumber kConjunction = 1;
constexpr AspectNumber kOpposition = 5;

ObjectSet GraphObjectsOfEveryType() {
  ObjectSet objects;
  // Relies on the objects from the Sun to the Ascendant having consecutive numbers.
  for (int n = Index(kSun); n <= Index(kAscendant); ++n) objects.set(static_cast<std::size_t>(n));
  for (ObjectId n : {kNadir, kAscendingNode, kCusp2, kCusp3, kCusp5, kCusp6}) objects.set(static_cast<std::size_t>(n));
  return objects;
}

ObjectSet CuspObjectsOfEveryType() {
  ObjectSet objects;
  // These must also be in GraphObjectsOfEveryType, because the cusp bit is looked up only for
  // members of the graph. The ascending node is left out, so it keeps all its aspects.
  for (ObjectId n : {kNadir, kCusp2, kCusp3, kCusp5, kCusp6}) objects.set(static_cast<std::size_t>(n));
  return objects;
}

// The angles of the aspect catalogue by number (0 unused).
const std::array<double, kAspectCount + 1>& AspectAngles() {
  // Built on the first call and shared by all later ones, so the catalogue is not read again for
  // every pair.
  static const std::array<double, kAspectCount + 1> angles = [] {
    std::array<double, kAspectCount + 1> a{};
    for (AspectNumber k = 1; k <= kAspectCount; ++k) a[static_cast<std::size_t>(k)] = AspectCatalogueRow(k).angle;
    return a;
  }();
  return angles;
}

// False when the separation is clearly farther than the orb from every
// aspect of the set, so that the search cannot find one; the margin keeps
// the rounding of the search's own reduction on the safe side. Most pairs
// of a graph are in no aspect, and this spares them the search.
bool MaySeeAnAspect(double separation, double orb, const AspectSet& aspects) {
  constexpr double kMargin = 1e-9;
  const auto& angles = AspectAngles();
  // Bit k of the set stands for aspect number k, and members &= members - 1 clears the lowest bit
  // still set. With bits 1 and 5 set the loop tests aspect 1, then aspect 5. A separation of 179.4
  // with an orb of 1 passes at the opposition, being 0.6 from 180. True only means that the real
  // search is worth running.
  for (std::uint32_t members = aspects.bits; members != 0; members &= members - 1) {
    const int k = std::countr_zero(members);
    if (k <= kAspectCount && std::fabs(separation - angles[static_cast<std::size_t>(k)]) < orb + kMargin) return true;
  }
  return false;
}

// The separation of two longitudes in [0, 360) without a division: close
// enough to the reduced one for MaySeeAnAspect.
double QuickSeparation(double a, double b) {
  // Folds the difference to the shorter arc: 350 and 10 differ by 340, which gives 20.
  double d = std::fabs(a - b);
  if (d >= 360.0) d = Reduce360(d);  // longitudes outside one turn
  return d > 180.0 ? 360.0 - d : d;
}

// The aspect search of the graph: the first aspect of the set met within
// the orb by natal n and transit o.
AspectNumber FindGraphAspect(const Chart& natal, ObjectId n, const Chart& transit, ObjectId o, double orb,
                         const AspectSet& aspects) {
  return FirstAspect(natal.positions, n, transit.positions, o, orb, aspects);
}

// The aspect within kGraphLabelOrb of natal n and column c on the present
// transit chart, found once per transit chart.
int LabelAspect(TransitGraph& graph, const Chart& natal, ObjectId n, int c, const AspectSet& aspects) {
  // The stamp is the whole cache key. Natal chart and aspect set are not part of it, so both must
  // stay the same for the life of the graph. Entries start with stamp 0 and transit_stamp with 1,
  // so none is taken as found before its first search. graph.transit must hold a chart here.
  int& stamp = graph.label_stamp[n][static_cast<std::size_t>(c)];
  int& aspect = graph.label_aspect[n][static_cast<std::size_t>(c)];
  if (stamp != graph.transit_stamp) {
    aspect = FindGraphAspect(natal, n, *graph.transit,
                         graph.configuration.column_objects[static_cast<std::size_t>(c)], kGraphLabelOrb, aspects);
    stamp = graph.transit_stamp;
  }
  return aspect;
}

bool TakesPart(const TransitGraph& graph, const Chart& natal, ObjectId n) {
  return graph.configuration.graph_objects.test(static_cast<std::size_t>(n)) && natal.positions[n].computed();
}

}  // namespace

GraphConfiguration SelectGraphType(int graph_type, const ObjectMarks& natal_marks) {
  GraphConfiguration c;
  // Type 2 gives 4 rows a day, so 701 rows cover about 175 days; type 1 gives 3 x 7 = 21 rows a
  // day, about 33 days.
  if (graph_type == 2) {
    c.column_objects = kFarColumns;
    c.rows_per_point = 4;
    c.points_per_day = 1;
  } else {
    c.column_objects = kNearColumns;
    c.rows_per_point = 3;
    c.points_per_day = 7;
  }
  c.graph_objects = GraphObjectsOfEveryType();
  c.cusp_objects = CuspObjectsOfEveryType();
  for (ObjectId n : kAllObjects) {
    if (natal_marks[n] != kMarkOff) continue;
    c.graph_objects.reset(static_cast<std::size_t>(n));
    c.cusp_objects.reset(static_cast<std::size_t>(n));
  }
  // Must follow the loop that clears the switched-off objects, since members is a packed copy of
  // the bits left. Entries from member_count on are filler and are not to be read as objects.
  for (ObjectId n : kAllObjects)
    if (c.graph_objects.test(static_cast<std::size_t>(n))) c.members[static_cast<std::size_t>(c.member_count++)] = n;
  return c;
}

// Asks the full set, before any natal marks, so switching an object off does not change its
// answer.
bool GraphPrintsObjectGlyph(ObjectId object) {
  return GraphObjectsOfEveryType().test(static_cast<std::size_t>(object));
}

double AspectDifference(const Chart& natal, ObjectId n, const Chart& transit, ObjectId o, bool cusp_object,
                        const AspectSet& aspects) {
  if (!natal.positions[n].computed() || !transit.positions[o].computed()) return 0.0;
  const double natal_longitude = natal.positions[n].degrees();
  const double transit_longitude = transit.positions[o].degrees();
  // The cheap test comes first because this runs for every member and column at every time point;
  // it rejects only pairs the search could not match.
  if (!MaySeeAnAspect(QuickSeparation(natal_longitude, transit_longitude), kGraphOrb, aspects)) return 0.0;
  const double separation = Separation(Reduce360(natal_longitude - transit_longitude));
  const AspectNumber a = FindGraphAspect(natal, n, transit, o, kGraphOrb, aspects);
  if (a == 0) return 0.0;
  const bool conjunction_or_opposition = a == kConjunction || a == kOpposition;
  if (cusp_object && !conjunction_or_opposition) return 0.0;
  // For most angles the sign turns by itself: with the natal object at 100 and a sextile, a body
  // at 39.5 gives 60.5 - 60 = +0.5 and one at 40.5 gives -0.5.
  double difference = separation - AspectCatalogueRow(a).angle;
  // A separation is folded into 0..180, so at either end it has the same value on both sides of
  // exactness. With the natal object at 100, bodies at 99.6 and 100.4 both give 0.4; negating the
  // second makes it -0.4, so that interpolation can cross zero.
  if (conjunction_or_opposition && !IsAhead(natal_longitude, transit_longitude)) difference = -difference;
  return difference;
}

int AspectSide(int aspect) {
  switch (aspect) {
    case 1: case 2: case 4: case 6: case 7: return +1;
    default: return -1;
  }
}

// The graph has no transit chart yet, so ComputeTransitStep must run before anything reads
// graph.transit. Setting cur_moment to the start makes the first step's prev_moment the start too.
TransitGraph NewTransitGraph(const GraphConfiguration& configuration, const ChartRecord& transit_place,
                             double start_moment) {
  TransitGraph graph;
  graph.configuration = configuration;
  graph.transit_place = transit_place;
  graph.graph_moment = start_moment;
  graph.cur_moment = start_moment;
  return graph;
}

void StoreDifferences(TransitGraph& graph, const Chart& natal, const AspectSet& aspects) {
  // Makes every stored label aspect stale at once, without clearing the table.
  ++graph.transit_stamp;
  // The copy has to come before the loop overwrites cur_diff. Calling this twice for one chart
  // would make both tables equal and lose the earlier time point.
  graph.prev_diff = graph.cur_diff;
  for (int i = 0; i < graph.configuration.member_count; ++i) {
    const ObjectId n = graph.configuration.members[static_cast<std::size_t>(i)];
    auto& row = graph.cur_diff[n];
    const bool cusp_object = graph.configuration.cusp_objects.test(static_cast<std::size_t>(n));
    for (int c = 0; c < kGraphColumnCount; ++c) {
      row[static_cast<std::size_t>(c)] = AspectDifference(natal, n, *graph.transit,
                                                          graph.configuration.column_objects[static_cast<std::size_t>(c)],
                                                          cusp_object, aspects);
    }
  }
}

ChartNotes ComputeTransitStep(TransitGraph& graph, GraphContext& context, double moment) {
  // Only the place is taken from the transit record; its own moment plays no part here.
  const ChartInput input = ChartInput::AtMoment(moment, graph.transit_place.geo_latitude,
                                                graph.transit_place.geo_longitude, TransitObjectSet);
  graph.transit = ComputeChart(input, context.options, context.tables);
  const ChartNotes result = graph.transit->notes;
  ++graph.computations;
  StoreDifferences(graph, context.natal, context.aspects);
  // Moves the moments along with the tables, so prev_moment keeps belonging to prev_diff and
  // cur_moment to cur_diff.
  graph.prev_moment = graph.cur_moment;
  graph.cur_moment = moment;
  return result;
}

void InterpolateDifferences(TransitGraph& graph, int phase) {
  const int rows = graph.configuration.rows_per_point;
  for (int i = 0; i < graph.configuration.member_count; ++i) {
    const ObjectId n = graph.configuration.members[static_cast<std::size_t>(i)];
    for (int c = 0; c < kGraphColumnCount; ++c) {
      const double previous = graph.prev_diff[n][static_cast<std::size_t>(c)];
      const double current = graph.cur_diff[n][static_cast<std::size_t>(c)];
      // The last phase takes the current value itself: in floating point the
      // general form need not give it back exactly, and a residue where the
      // aspect has just left the orb would draw a false exact dot.
      if (previous == 0.0 && current == 0.0) {
        // Written out because draw_diff survives from row to row; without it the value of an
        // earlier row would be drawn again.
        graph.draw_diff[n][static_cast<std::size_t>(c)] = 0.0;
        continue;
      }
      // Phases count from 1, so the previous value itself is not repeated. From 0.5 to -0.4 over 3
      // rows the values are 0.2, -0.1 and -0.4, the sign changing where the aspect is exact.
      const double value = phase >= rows ? current : previous + (current - previous) * phase / rows;
      graph.draw_diff[n][static_cast<std::size_t>(c)] = value;
    }
  }
}

GraphRowData RowData(TransitGraph& graph, const Chart& natal, const AspectSet& aspects, int phase) {
  GraphRowData data;
  data.date = graph.row_date;
  const int rows = graph.configuration.rows_per_point;
  data.moment = phase >= rows ? graph.cur_moment
                              : graph.prev_moment + (graph.cur_moment - graph.prev_moment) * phase / rows;
  for (int i = 0; i < graph.configuration.member_count; ++i) {
    const ObjectId n = graph.configuration.members[static_cast<std::size_t>(i)];
    if (!TakesPart(graph, natal, n)) continue;
    for (int c = 0; c < kGraphColumnCount; ++c) {
      const auto k = static_cast<std::size_t>(c);
      const double difference = graph.draw_diff[n][k];
      const bool was_in = graph.prev_diff[n][k] != 0.0;
      const bool is_in = graph.cur_diff[n][k] != 0.0;
      // Both tables stay the same for all rows of a point, so without the test for phase 1 one
      // crossing would be told on each of them.
      const bool event = phase == 1 && was_in != is_in;
      if (difference == 0.0 && !event) continue;
      // The wider orb can still name an aspect that has just left the narrow one. When a
      // separation goes from 60.9 to 61.1, the current difference is 0, yet the sextile is found
      // within 2 degrees.
      const int aspect = LabelAspect(graph, natal, n, c, aspects);
      if (difference != 0.0) data.aspects.push_back({n, c, aspect, difference});
      if (event) data.events.push_back({n, c, aspect, is_in});
    }
  }
  return data;
}

GraphRowData GraphRow(TransitGraph& graph, GraphContext& context, int row, ChartNotes& notes) {
  const int rows_per_point = graph.configuration.rows_per_point;
  // Moments count in Julian centuries of 36525 days, so this is one day for type 2 and a seventh
  // of a day for type 1.
  const double step = 1.0 / (36525.0 * graph.configuration.points_per_day);
  // With 3 rows a point, rows 0, 1, 2 are phases 1, 2, 3 and row 3 is phase 1 again.
  const int phase = row % rows_per_point + 1;
  if (phase == 1) {
    // The moment advances before the date and the chart are taken from it, so the row's date is
    // that of the new point while the chart lies one step further on.
    graph.graph_moment += step;
    graph.row_date = DateFromMoment(graph.graph_moment);
    MergeChartNotes(notes, ComputeTransitStep(graph, context, graph.graph_moment + step));
  }
  // Must come before RowData, which reads the draw_diff filled here.
  InterpolateDifferences(graph, phase);
  GraphRowData data = RowData(graph, context.natal, context.aspects, phase);
  data.row = row;
  return data;
}

TransitGraphData BuildTransitGraph(const GraphConfiguration& configuration, const ChartRecord& transit_place,
                                   double start_moment, GraphContext& context) {
  TransitGraphData data;
  data.configuration = configuration;
  TransitGraph graph = NewTransitGraph(configuration, transit_place, start_moment);
  // Gives row 0 a real table to start from. Without this step its previous differences would all
  // be 0, and every aspect already in orb would be told as just entered.
  MergeChartNotes(data.notes, ComputeTransitStep(graph, context, graph.graph_moment));
  data.rows.reserve(kLastGraphRow + 1);
  // Type 1 starts a new point on 234 of these rows and type 2 on 176; with the step above, that
  // makes 235 or 177 transit charts.
  for (int row = 0; row <= kLastGraphRow; ++row) data.rows.push_back(GraphRow(graph, context, row, data.notes));
  data.computations = graph.computations;
  return data;
}

}  // namespace radix
