// The transit graph: six transiting bodies as vertical lines on a dot-matrix
// printout, time running down the paper, and beside each line a trail of
// dots for every natal object one of them aspects within one degree, its
// distance from the line growing as the aspect nears exactness (harmonious
// aspects to the right, the others to the left). Day ticks on the left of
// the lines, event ticks on the right where an aspect enters or leaves the
// orb, and the aspect and object glyphs printed over the band there.
//
// This file holds the configuration of the two graph types, the state of
// one run and the row work: the time steps (one chart computation per time
// point), the aspect differences, their interpolation over the rows of a
// point, and the drawing of a row into the band. graph_printout.h turns
// bands and labels into printer bytes; graph_run.h runs a whole graph.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "aspects/aspect_set.h"
#include "chart/chart_slot.h"
#include "ephemeris/chart_driver.h"
#include "chart/chart_options.h"
#include "sphere/calendar.h"

namespace radix {

inline constexpr int kGraphColumnCount = 6;
// Dot columns of a band, 1..630, and its dot rows, 1 (top) to 8.
inline constexpr int kBandWidth = 630;
inline constexpr int kBandHeight = 8;
// The dot column of each column's vertical line.
inline constexpr std::array<int, kGraphColumnCount> kColumnDotPositions = {50, 150, 250, 350, 450, 550};
// A run draws rows 0..700; every 8th row completes a band.
inline constexpr int kLastGraphRow = 700;
// Half-width of the orb (degrees) within which an aspect draws, and of the
// wider one that decides the side of a dot and the glyph of a label.
inline constexpr double kGraphOrb = 1.0;
inline constexpr double kGraphLabelOrb = 2.0;
// Dots from the line to an exact aspect.
inline constexpr int kExactOffset = 40;
// Day tick lengths: the first of a month, the 11th/21st/31st, other days.
inline constexpr int kMonthTick = 25;
inline constexpr int kDecadeTick = 12;
inline constexpr int kDayTick = 5;
// Event tick code: the tick is one dot longer than the code.
inline constexpr int kEventMark = 8;
// A column label holds at most five (aspect, object) pairs: ten characters.
inline constexpr int kLabelPairsMax = 5;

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
double AspectDifference(const ChartSlot& natal, ObjectId n, const ChartSlot& transit, ObjectId o, bool cusp_object,
                        const AspectSet& aspects);

// The side of a dot: +1 right for a harmonious aspect code (1, 2, 4, 6, 7),
// -1 left for every other, 0 included.
int AspectSide(int aspect);

// Natal object x column.
using DifferenceTable = ObjectArray<std::array<double, kGraphColumnCount>>;

struct LabelPair {
  int aspect = 0;  // aspect code, 0 when none was met within kGraphLabelOrb
  ObjectId object = kSun;  // the natal object
};
struct ColumnLabel {
  std::array<LabelPair, kLabelPairsMax> pairs{};
  int count = 0;
  bool empty() const { return count == 0; }
};

// One run of the graph: the configuration it was started with, the
// transit chart it computes, and its buffers. A new run starts from a new
// object, so nothing of an earlier run (ended or stopped) is left in it.
struct TransitGraph {
  GraphConfiguration configuration;
  ChartSlot transit;       // the transit chart: TransitObjectSet, moved one step at a time
  double graph_moment = 0;  // moment of the current time point
  CalendarDate row_date;   // its Greenwich date, which the day ticks and labels go by
  DifferenceTable prev_diff{};
  DifferenceTable cur_diff{};
  DifferenceTable draw_diff{};  // interpolated, absolute, for the row being drawn
  std::array<std::uint8_t, kBandWidth> dot_band{};  // index = dot column - 1; bit 7 = band row 1
  std::array<int, kGraphColumnCount> column_mark{};  // event tick of the row: 0 or kEventMark
  std::array<ColumnLabel, kGraphColumnCount> column_labels{};
  std::string date_label;  // CP866; printed with the next band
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
  const ChartSlot& natal;
  const ChartOptions& options;  // what the transit charts are computed with
  const AspectSet& aspects;
  const EphemerisTables& tables;
};

// A run at the start moment: the configuration, the transit chart taking
// slot 2's place (its data as given) and empty buffers.
TransitGraph NewTransitGraph(const GraphConfiguration& configuration, const ChartSlot& transit_slot,
                             double start_moment);

// prev_diff := cur_diff; cur_diff := the differences of the transit chart as
// it now stands (which also forgets the label aspects found before).
void StoreDifferences(TransitGraph& graph, const ChartSlot& natal, const AspectSet& aspects);
// The transit chart computed at the moment with TransitObjectSet, then
// StoreDifferences. Returns what the computation reports.
ChartNotes ComputeTransitStep(TransitGraph& graph, GraphContext& context, double moment);

// draw_diff := |prev + (cur - prev) x phase / rows_per_point|, the last
// phase giving cur itself and 0 staying 0.
void InterpolateDifferences(TransitGraph& graph, int phase);
// column_mark and, on phase 1, the labels of aspects that entered or left
// the orb between the two time points.
void MarkRow(TransitGraph& graph, const ChartSlot& natal, const AspectSet& aspects, int phase);
// One dot row into the band: MarkRow, the lines, the day ticks (tick dots to
// the left, 0 for none), the event ticks and the aspect dots.
void DrawRow(TransitGraph& graph, const ChartSlot& natal, const AspectSet& aspects, int band_row, int phase, int tick);

// Row 0..kLastGraphRow: a time step on the first row of each point, the
// interpolation, the day tick and date label on the first row of a day, and
// DrawRow. True when this row completes a band (band row 8): the caller
// prints it and then clears the band and the labels. Chart notes are merged
// into `notes`.
bool GraphRow(TransitGraph& graph, GraphContext& context, int row, ChartNotes& notes);

void ClearBand(TransitGraph& graph);
void ClearColumnLabels(TransitGraph& graph);

}  // namespace radix
