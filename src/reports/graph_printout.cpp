/*
 * Turns rows of transit data into bands of eight dot rows and sends each band to the printer with
 * its labels over it. DrawGraphRow works out a row's place and tick, and DrawRow ORs its dots into
 * a GraphBand, which also gathers the labels. Once DrawGraphRow returns true the band is due for
 * PrintBand. Its dots and column labels must be cleared before the next row is drawn, since
 * neither drawing nor printing resets them.
 */
#include "reports/graph_printout.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "chart/catalogue.h"
#include "chart/sexagesimal.h"
#include "escp/commands.h"
#include "reports/glyphs.h"
#include "reports/report_chart.h"

namespace radix {

namespace {

// At -11 the label width is 0; a lower value would make it negative and turn huge when cast to
// std::size_t for padding.
constexpr int kMinimumExtra = -11;
constexpr int kMaximumExtra = 38;  // 5 x 49 + 7 = 252; 5 x 50 + 7 would pass 255
constexpr int kFirstLabelColumn = 7;
constexpr std::size_t kColumnNameLineMax = 80;
constexpr int kNotReadyWaitMilliseconds = 100;

// Bands 24/216 inch apart, each a bit image of mode 6 (90 dots an inch).
constexpr auto kBandSpacing = escp::LineSpacing216(24);
constexpr auto kBandImage = escp::BitImage(6, kBandWidth);
using escp::kLineEnd;

// One pause at most, not a loop: the write that follows goes ahead even if the printer is still
// not ready.
void WaitIfNotReady(ReportHost& host) {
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

// Tick bit of band rows 1..8.
constexpr std::uint8_t BandRowBit(int band_row) { return static_cast<std::uint8_t>(0x80u >> (band_row - 1)); }

// ORs the bit in, so lines, ticks and aspect dots can overlap; a column outside 1..630 is ignored.
void SetDot(GraphBand& band, int dot_column, std::uint8_t bit) {
  if (dot_column >= 1 && dot_column <= kBandWidth) band.dot_band[static_cast<std::size_t>(dot_column - 1)] |= bit;
}

void AppendLabelPair(ColumnLabel& label, int aspect, ObjectId object) {
  if (label.count >= kLabelPairsMax) return;
  label.pairs[static_cast<std::size_t>(label.count++)] = {aspect, object};
}

}  // namespace

int DayTick(GraphBand& band, const GraphConfiguration& configuration, const CalendarDate& date) {
  const int rows_per_day = configuration.rows_per_point * configuration.points_per_day;
  const int day = date.day;
  if (day == 1) {
    band.date_label = std::string(MonthAbbreviation(date.month));
    return kMonthTick;
  }
  if (day == 11 || day == 21 || day == 31) {
    // The 31st and the next 1st can share a band only below 8 rows a day, so from 15 up a decade
    // label is not overwritten by the month's in the single date_label. Below 15 the tick is still
    // drawn.
    if (rows_per_day >= 15) band.date_label = std::to_string(day) + "." + std::string(RomanNumeral(date.month));
    return kDecadeTick;
  }
  return kDayTick;
}

void MarkRow(GraphBand& band, const GraphRowData& row) {
  // Event ticks belong to one row and are reset here, while the labels gather over the whole band.
  band.column_mark.fill(0);
  for (const GraphEvent& event : row.events) {
    const auto c = static_cast<std::size_t>(event.column);
    band.column_mark[c] = kEventMark;
    AppendLabelPair(band.column_labels[c], event.aspect, event.natal);
  }
}

void DrawRow(GraphBand& band, const GraphRowData& row, int band_row, int tick) {
  MarkRow(band, row);
  const std::uint8_t bit = BandRowBit(band_row);
  for (int c = 0; c < kGraphColumnCount; ++c) {
    const int x = kColumnDotPositions[static_cast<std::size_t>(c)];
    SetDot(band, x, bit);
    for (int k = 1; k <= tick; ++k) SetDot(band, x - k, bit);
    const int mark = band.column_mark[static_cast<std::size_t>(c)];
    if (mark > 0)
      for (int k = 1; k <= mark + 1; ++k) SetDot(band, x + k, bit);
  }
  for (const GraphAspect& aspect : row.aspects) {
    const int x = kColumnDotPositions[static_cast<std::size_t>(aspect.column)];
    // The closer to exact, the farther from the line: a difference of 0 gives 40 dots, 0.25 gives
    // 30, and 1 or -1 gives 0, on the line itself.
    const int offset = static_cast<int>(std::lround((1.0 - std::fabs(aspect.difference)) * kExactOffset));
    SetDot(band, x + AspectSide(aspect.aspect) * offset, bit);
  }
}

// Rows count from 0, so row 7 lands on band row 8 and returns true. A last band with fewer than
// eight rows never does. Both configuration factors must be above zero, as their product is a
// divisor.
bool DrawGraphRow(GraphBand& band, const GraphConfiguration& configuration, const GraphRowData& row) {
  const int rows_per_day = configuration.rows_per_point * configuration.points_per_day;
  const int band_row = row.row % kBandHeight + 1;
  const int tick = row.row % rows_per_day == 0 ? DayTick(band, configuration, row.date) : 0;
  DrawRow(band, row, band_row, tick);
  return band_row == kBandHeight;
}

void ClearBand(GraphBand& band) { band.dot_band.fill(0); }

void ClearColumnLabels(GraphBand& band) { band.column_labels.fill(ColumnLabel{}); }

int GraphLabelWidth(int column_label_extra) {
  return std::clamp(column_label_extra, kMinimumExtra, kMaximumExtra) + 11;
}

std::string GraphHeaderLine(const Chart& natal) {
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
  // Wide columns overrun the line: six names padded to 14 make 85 characters with the leading
  // space, so the last is cut short.
  bytes += CutTo(names, kColumnNameLineMax);
  bytes += kLineEnd;
  return bytes;
}

std::string BandImageBytes(const GraphBand& band) {
  std::string bytes(std::string_view{kBandSpacing});
  bytes += std::string_view{kBandImage};
  // All 630 bytes must follow, zeros included: the command announces 118 + 2 x 256 columns, and
  // the printer would take later text as dots if any were missing.
  bytes.append(band.dot_band.begin(), band.dot_band.end());
  return bytes;
}

std::string ColumnLabelBytes(int column, const ColumnLabel& label, int column_label_extra) {
  std::string bytes(escp::kCarriageReturn);
  // Column counts from 1 here: column 3 with an extra of 0 gets 2 x 11 + 7 = 29 spaces.
  bytes.append(static_cast<std::size_t>((column - 1) * GraphLabelWidth(column_label_extra) + kFirstLabelColumn), ' ');
  for (int i = 0; i < label.count; ++i) {
    const LabelPair& pair = label.pairs[static_cast<std::size_t>(i)];
    AppendGlyph(bytes, AspectGlyph(pair.aspect));
    AppendGlyph(bytes, GraphPrintsObjectGlyph(pair.object) ? ObjectGlyph(pair.object) : nullptr);
  }
  return bytes;
}

bool PrintBand(GraphBand& band, int column_label_extra, ByteSink& sink, ReportHost& host) {
  WaitIfNotReady(host);
  std::string bytes = BandImageBytes(band);
  if (!band.date_label.empty()) {
    bytes += escp::kCarriageReturn;
    bytes += band.date_label;
    // Cleared before the write, so the label is gone even if the sink refuses the bytes.
    band.date_label.clear();
  }
  if (!sink.Write(bytes)) return false;
  for (int c = 0; c < kGraphColumnCount; ++c) {
    const ColumnLabel& label = band.column_labels[static_cast<std::size_t>(c)];
    if (label.empty()) continue;
    WaitIfNotReady(host);
    if (!sink.Write(ColumnLabelBytes(c + 1, label, column_label_extra))) return false;
  }
  // The only line feed of the band: until here carriage returns keep everything on one line, and
  // now the paper moves on by the 24/216 inch set with the image.
  return sink.Write(kLineEnd);
}

}  // namespace radix
