// The transit graph on paper: the rows of the graph's data drawn into bands
// of eight dot rows (the lines of the columns, day ticks on their left, an
// event tick on their right where an aspect enters or leaves the orb, and a
// dot for every aspect in force, its distance from the line growing as the
// aspect nears exactness, harmonious aspects to the right), the header and
// column-name lines, and each band as one bit-image line with the date label
// and the column labels printed over it. Bytes for a 9-pin printer: ESC "3"
// 24 makes successive bands touch, ESC "*" 6 sends the 630 columns of a band
// at 90 dots an inch, labels are text and ESC "K" glyphs after a carriage
// return.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "chart/chart_record.h"
#include "reports/report_io.h"
#include "reports/transit_graph.h"
#include "sphere/calendar.h"

namespace radix {

// Dot columns of a band, 1..630, and its dot rows, 1 (top) to 8.
inline constexpr int kBandWidth = 630;
inline constexpr int kBandHeight = 8;
// The dot column of each column's vertical line.
inline constexpr std::array<int, kGraphColumnCount> kColumnDotPositions = {50, 150, 250, 350, 450, 550};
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

struct LabelPair {
  int aspect = 0;  // aspect code, 0 when none was met within kGraphLabelOrb
  ObjectId object = kSun;  // the natal object
};
struct ColumnLabel {
  std::array<LabelPair, kLabelPairsMax> pairs{};
  int count = 0;
  bool empty() const { return count == 0; }
};

// The band being drawn and what is printed over it.
struct GraphBand {
  std::array<std::uint8_t, kBandWidth> dot_band{};  // index = dot column - 1; bit 7 = band row 1
  std::array<int, kGraphColumnCount> column_mark{};  // event tick of the row: 0 or kEventMark
  std::array<ColumnLabel, kGraphColumnCount> column_labels{};
  std::string date_label;  // CP866; printed with the next band
};

// The day tick of the first row of a day by its date (0 for another row),
// setting the band's date label where one is printed: the month's
// abbreviation on the 1st, "21.XI" on the 11th, 21st and 31st of a graph of
// 15 rows a day or more.
int DayTick(GraphBand& band, const GraphConfiguration& configuration, const CalendarDate& date);

// column_mark and the labels of the row's events (a sixth pair of a column
// waits for the next band).
void MarkRow(GraphBand& band, const GraphRowData& row);
// One dot row into the band (band_row 1..8): MarkRow, the lines, the day
// ticks (tick dots to the left, 0 for none), the event ticks and the dots
// of the aspects in force.
void DrawRow(GraphBand& band, const GraphRowData& row, int band_row, int tick);
// The row drawn at its place: band row and day tick from its number and
// date. True when it completes a band (band row 8): the caller prints it
// and then clears the band and the labels.
bool DrawGraphRow(GraphBand& band, const GraphConfiguration& configuration, const GraphRowData& row);

void ClearBand(GraphBand& band);
void ClearColumnLabels(GraphBand& band);

// The width of a column label and of a column name: column_label_extra + 11,
// the extra brought into -11..38 so that the width and the label column of
// every column, (c - 1) x width + 7, stay within 0..255 characters.
int GraphLabelWidth(int column_label_extra);

// "  Name: " + natal name + "  " + its Greenwich date and time + " GMT  " +
// "  Lat=" and " Long=" with the packed latitude and longitude, 4 decimals
// in 7 columns.
std::string GraphHeaderLine(const Chart& natal);

// The header line with CR LF (nothing when it is empty), then the column
// names: " " and each column's short name padded to the label width, cut
// to 80 characters, CR LF.
std::string GraphHeaderBytes(std::string_view header, const GraphConfiguration& configuration,
                             int column_label_extra);

// ESC "3" 24, ESC "*" 6 118 2 and the band's 630 bytes.
std::string BandImageBytes(const GraphBand& band);
// CR, the spaces up to column c's label (c = 1..6), and for each pair the
// aspect glyph and the spacer, then the object's glyph and the spacer, or
// "*" for an object the graph has no glyph for (an aspect without one
// prints "*" as well).
std::string ColumnLabelBytes(int column, const ColumnLabel& label, int column_label_extra);

// The band to the printer: the image, the date label (CR and its text; it
// is then cleared), the non-empty column labels, CR LF. Before the image and
// before each label a printer that is not ready gets 100 ms. False as soon
// as the sink refuses bytes.
bool PrintBand(GraphBand& band, int column_label_extra, ByteSink& sink, ReportHost& host);

}  // namespace radix
