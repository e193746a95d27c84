// The transit graph on paper: the header and column-name lines, and each
// band as one bit-image line with the date label and the column labels
// printed over it. Bytes for a 9-pin printer: ESC "3" 24 makes successive
// bands touch, ESC "*" 6 sends the 630 columns of a band at 90 dots an inch,
// labels are text and ESC "K" glyphs after a carriage return.
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_slot.h"
#include "reports/report_io.h"
#include "reports/transit_graph.h"

namespace radix {

// The width of a column label and of a column name: column_label_extra + 11,
// the extra brought into -11..38 so that the width and the label column of
// every column, (c - 1) x width + 7, stay within 0..255 characters.
int GraphLabelWidth(int column_label_extra);

// "  Name: " + natal name + "  " + its Greenwich date and time + " GMT  " +
// "  Lat=" and " Long=" with the packed latitude and longitude, 4 decimals
// in 7 columns.
std::string GraphHeaderLine(const ChartSlot& natal);

// The header line with CR LF (nothing when it is empty), then the column
// names: " " and each column's short name padded to the label width, cut
// to 80 characters, CR LF.
std::string GraphHeaderBytes(std::string_view header, const GraphConfiguration& configuration,
                             int column_label_extra);

// ESC "3" 24, ESC "*" 6 118 2 and the band's 630 bytes.
std::string BandImageBytes(const TransitGraph& graph);
// CR, the spaces up to column c's label (c = 1..6), and for each pair the
// aspect glyph and the spacer, then the object's glyph and the spacer, or
// "*" for an object the graph has no glyph for (an aspect without one
// prints "*" as well).
std::string ColumnLabelBytes(int column, const ColumnLabel& label, int column_label_extra);

// The band to the printer: the image, the date label (CR and its text; it
// is then cleared), the non-empty column labels, CR LF. Before the image and
// before each label a printer that is not ready gets 100 ms. False as soon
// as the sink refuses bytes.
bool PrintBand(TransitGraph& graph, int column_label_extra, ByteSink& sink, ReportHost& host);

}  // namespace radix
