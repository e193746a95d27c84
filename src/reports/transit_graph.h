// The transit graph: six transiting bodies as vertical lines on a dot-matrix
// printout, time running down the paper, and beside each line a trail of
// dots for every natal object one of them aspects within one degree, its
// distance from the line growing as the aspect nears exactness (harmonious
// aspects to the right, the others to the left).
//
// This file holds the computation: the configuration of the two graph
// types, the time steps (one chart computation per time point), the aspect
// differences and their interpolation over the rows of a point, and what
// each of the 701 rows holds: its moment and the aspects in force with their
// differences, and the aspects that entered or left the orb. No byte of the
// printout is made here: graph_printout.h draws the rows into bands and
// turns them into printer bytes; graph_run.h runs a whole graph.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "aspects/aspect_set.h"
#include "chart/chart_record.h"
#include "ephemeris/chart_driver.h"
#include "chart/chart_options.h"
#include "sphere/calendar.h"

namespace radix {

inline constexpr int kGraphColumnCount = 6;
// A run draws rows 0..700; every 8th row completes a band.
inline constexpr int kLastGraphRow = 700;
// Half-width of the orb (degrees) within which an aspect draws, and of the
// wider one that decides the side of a dot and the glyph of a label.
inline constexpr double kGraphOrb = 1.0;
inline constexpr double kGraphLabelOrb = 2.0;

using ObjectSet = std::bitset<kObjectCount>;

// What a graph type sets and the natal marks leave of it.
struct GraphConfiguration {
  std::array<ObjectId, kGraphColumnCount> column_objects{};  // transit body of columns 1..6
  int rows_per_point = 3;  // dot rows per computed time point
  int points_per_day = 7;  // computed time points per day
  ObjectSet graph_objects;  // natal objects that take part
  ObjectSet cusp_objects;   // of those, the ones with conjunction and opposition only
  // graph_objects in ascending order, for the loops of every row.
  std::array<ObjectId, kObjectCount> members{};
  int member_count = 0;
};

// Type 1 (near planets): Sun, Mercury to Saturn, 3 rows a point, 7 points a
// day. Type 2 (far planets): Jupiter to Pluto and the ascending node, 4 rows
// a point, 1 point a day. The natal objects are the Sun to Pluto, the
// Ascendant, the Nadir, the ascending node and the cusps of houses 2, 3, 5
// and 6 (the Nadir and the cusps with conjunction and opposition only),
// less every object whose natal mark is 0. Any other type counts as 1.
GraphConfiguration SelectGraphType(int graph_type, const ObjectMarks& natal_marks);

// The objects whose glyph a label prints; any other prints as "*".
bool GraphPrintsObjectGlyph(ObjectId object);

// The aspect difference of natal object n to transit body o, in degrees:
// the separation less the angle of the first aspect of `aspects` met within
// kGraphOrb, so between -1 and +1; a conjunction or opposition with the
// natal object behind the body is negated, so that every difference changes
// sign as the aspect passes exactness. 0 when no aspect is met, when a
// conjunctions-and-oppositions-only object meets another aspect, or when
// either longitude was not computed.
double AspectDifference(const Chart& natal, ObjectId n, const Chart& transit, ObjectId o, bool cusp_object,
                        const AspectSet& aspects);

// The side of a dot: +1 right for a harmonious aspect code (1, 2, 4, 6, 7),
// -1 left for every other, 0 included.
int AspectSide(int aspect);

// Natal object x column.
using DifferenceTable = ObjectArray<std::array<double, kGraphColumnCount>>;

// An aspect in force on a row: a natal object within kGraphOrb of the
// aspect to the body of a column, between the time points of the row.
struct GraphAspect {
  ObjectId natal = kSun;
  int column = 0;  // 0..5
  int aspect = 0;  // the aspect within kGraphLabelOrb on the transit chart of the row's point (0: none)
  double difference = 0.0;  // degrees, -1..+1, interpolated for the row; never 0
};

// An aspect that entered or left the kGraphOrb orb between the two time
// points, told on the first row of the later point.
struct GraphEvent {
  ObjectId natal = kSun;
  int column = 0;
  int aspect = 0;  // as in GraphAspect
  bool entered = false;  // false: it left
};

// One dot row of the graph.
struct GraphRowData {
  int row = 0;              // 0..kLastGraphRow
  double moment = 0.0;      // the moment its differences stand for
  CalendarDate date;        // the Greenwich date of its time point, which the day ticks go by
  std::vector<GraphAspect> aspects;  // natal object by natal object, column by column
  std::vector<GraphEvent> events;    // the same order
};

// A whole graph, row by row, and what computing it met.
struct TransitGraphData {
  GraphConfiguration configuration;
  std::vector<GraphRowData> rows;  // rows 0..kLastGraphRow
  int computations = 0;            // transit charts computed
  ChartNotes notes;                // what the chart computations reported, merged
};

// One run of the graph: the configuration it was started with, the
// transit chart it computes and its difference tables. A new run starts
// from a new object, so nothing of an earlier run is left in it.
struct TransitGraph {
  GraphConfiguration configuration;
  ChartRecord transit_place;    // where the transit charts are computed
  std::optional<Chart> transit;  // the transit chart of the latest step (TransitObjectSet)
  double graph_moment = 0;  // moment of the current time point
  CalendarDate row_date;   // its Greenwich date, which the day ticks and labels go by
  DifferenceTable prev_diff{};
  DifferenceTable cur_diff{};
  double prev_moment = 0.0;  // the moments prev_diff and cur_diff stand for
  double cur_moment = 0.0;
  DifferenceTable draw_diff{};  // interpolated (signed), for the row being drawn
  int computations = 0;    // transit charts computed so far
  // The aspect within kGraphLabelOrb of each natal object and column on the
  // transit chart as it stands (the side of a dot, the glyph of a label),
  // found when first asked after the transit chart changed: transit_stamp
  // counts the changes, label_stamp says for which one an entry was found.
  int transit_stamp = 1;
  ObjectArray<std::array<int, kGraphColumnCount>> label_aspect{};
  ObjectArray<std::array<int, kGraphColumnCount>> label_stamp{};
};

// What the graph reads: the natal chart, the chart options and aspects of
// the run, and the loaded tables.
struct GraphContext {
  const Chart& natal;
  const ChartOptions& options;  // what the transit charts are computed with
  const AspectSet& aspects;
  const EphemerisTables& tables;
};

// A run at the start moment: the configuration, the transit charts to be
// computed at the place of the transit record, and empty tables.
TransitGraph NewTransitGraph(const GraphConfiguration& configuration, const ChartRecord& transit_place,
                             double start_moment);

// prev_diff := cur_diff; cur_diff := the differences of the transit chart as
// it now stands (which also forgets the label aspects found before).
void StoreDifferences(TransitGraph& graph, const Chart& natal, const AspectSet& aspects);
// The transit chart computed at the moment with TransitObjectSet, then
// StoreDifferences. Returns what the computation reports.
ChartNotes ComputeTransitStep(TransitGraph& graph, GraphContext& context, double moment);

// draw_diff := prev + (cur - prev) x phase / rows_per_point, the last phase
// giving cur itself and 0 staying 0.
void InterpolateDifferences(TransitGraph& graph, int phase);

// What the row of that phase holds once the differences are interpolated:
// the aspects in force (draw_diff not 0), and on phase 1 the aspects that
// entered or left the orb (exactly one of prev_diff and cur_diff 0). Only
// natal objects of the graph that the natal chart computed take part.
GraphRowData RowData(TransitGraph& graph, const Chart& natal, const AspectSet& aspects, int phase);

// Row 0..kLastGraphRow: a time step on the first row of each point (the
// moment one step on, the transit chart computed a step ahead of it), the
// interpolation, and the row's data. Chart notes are merged into `notes`.
GraphRowData GraphRow(TransitGraph& graph, GraphContext& context, int row, ChartNotes& notes);

// The whole graph: the first time step at the start moment, then rows
// 0..kLastGraphRow.
TransitGraphData BuildTransitGraph(const GraphConfiguration& configuration, const ChartRecord& transit_place,
                                   double start_moment, GraphContext& context);

}  // namespace radix
