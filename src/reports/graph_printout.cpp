/*
 * Turns a transit graph into printer bytes: a header block, then bands of dots with text and
 * glyphs printed over them. PrintBand sends the dots first, goes back to the start of the line for
 * the date and for each column's labels, and ends the line only after the last of them. Column
 * names and labels step by the same width.
 */
#include "reports/graph_printout.h"

#include <algorithm>

#include "base/text.h"
#include "chart/catalogue.h"
#include "chart/sexagesimal.h"
#include "escp/commands.h"
#include "reports/glyphs.h"
#include "reports/report_chart.h"

namespace radix {

namespace {

constexpr int kMinimumExtra = -11;
constexpr int kMaximumExtra = 38;  // 5 x 49 + 7 = 252; 5 x 50 + 7 would pass 255
constexpr int kFirstLabelColumn = 7;
constexpr std::size_t kColumnNameLineMax = 80;
constexpr int kNotReadyWaitMilliseconds = 100;

// Bands 24/216 inch apart, each a bit image of mode 6 (90 dots an inch).
constexpr auto kBandSpacing = escp::LineSpacing216(24);
// 24/216 inch equals 8/72, the height of eight dots on a 9-pin head, so successive bands join
// without a gap.
constexpr auto kBandImage = escp::BitImage(6, kBandWidth);
using escp::kLineEnd;

void WaitIfNotReady(ReportHost& host) {
  // Pauses once at most; the caller then writes whether or not the printer has become ready.
  if (!host.PrinterReady()) host.Pause(kNotReadyWaitMilliseconds);
}

void AppendGlyph(std::string& bytes, const Glyph* glyph) {
  if (glyph == nullptr) {
    bytes += '*';
    return;
  }
  bytes += GlyphImage(*glyph);
  bytes += kGlyphSpacer;
}

}  // namespace

int GraphLabelWidth(int column_label_extra) {
  // The result runs from 0 to 49: an extra of 0 gives 11, and anything below -11 gives 0, so the
  // space count in ColumnLabelBytes cannot go negative for columns from 1 up.
  return std::clamp(column_label_extra, kMinimumExtra, kMaximumExtra) + 11;
}

std::string GraphHeaderLine(const ChartSlot& natal) {
  return ReportHeaderLine(natal, "GMT");
}

std::string GraphHeaderBytes(std::string_view header, const GraphConfiguration& configuration,
                             int column_label_extra) {
  std::string bytes;
  if (!header.empty()) {
    bytes += header;
    bytes += kLineEnd;
  }
  const auto width = static_cast<std::size_t>(GraphLabelWidth(column_label_extra));
  std::string names = " ";
  for (ObjectId o : configuration.column_objects) names += PadRight(ObjectShortName(o), width);
  bytes += CutTo(names, kColumnNameLineMax);
  bytes += kLineEnd;
  return bytes;
}

std::string BandImageBytes(const TransitGraph& graph) {
  std::string bytes(std::string_view{kBandSpacing});
  bytes += std::string_view{kBandImage};
  bytes.append(graph.dot_band.begin(), graph.dot_band.end());
  return bytes;
}

std::string ColumnLabelBytes(int column, const ColumnLabel& label, int column_label_extra) {
  std::string bytes(escp::kCarriageReturn);
  // With an extra of 0, column 3 starts after 2 * 11 + 7 = 29 spaces.
  bytes.append(static_cast<std::size_t>((column - 1) * GraphLabelWidth(column_label_extra) + kFirstLabelColumn), ' ');
  for (int i = 0; i < label.count; ++i) {
    const LabelPair& pair = label.pairs[static_cast<std::size_t>(i)];
    AppendGlyph(bytes, AspectGlyph(pair.aspect));
    AppendGlyph(bytes, GraphPrintsObjectGlyph(pair.object) ? ObjectGlyph(pair.object) : nullptr);
  }
  return bytes;
}

bool PrintBand(TransitGraph& graph, int column_label_extra, ByteSink& sink, ReportHost& host) {
  WaitIfNotReady(host);
  std::string bytes = BandImageBytes(graph);
  if (!graph.date_label.empty()) {
    bytes += escp::kCarriageReturn;
    bytes += graph.date_label;
    // Emptied in the caller's graph so that the next band does not print the same date again.
    graph.date_label.clear();
  }
  if (!sink.Write(bytes)) return false;
  for (int c = 0; c < kGraphColumnCount; ++c) {
    const ColumnLabel& label = graph.column_labels[static_cast<std::size_t>(c)];
    if (label.empty()) continue;
    WaitIfNotReady(host);
    if (!sink.Write(ColumnLabelBytes(c + 1, label, column_label_extra))) return false;
  }
  return sink.Write(kLineEnd);
}

}  // namespace radix
