/*
 * Turns the yearly states of the progressed bodies into printed lines. The states of 101
 * successive days are computed first; then each year is compared with the one before it, the
 * differences become glyph entries in cells, and the cells become rows of 600 dot bytes that go to
 * the sink line by line. TableWriter carries the sink's status and the line count through the
 * whole table, and PageHeader has to come before the first year block and again after each page
 * change.
 */
#include "reports/progression_table.h"

#include <cstdlib>

#include "base/text.h"
#include "chart/sexagesimal.h"
#include "escp/commands.h"
#include "reports/report_chart.h"
#include "sphere/calendar.h"

namespace radix {

namespace {

// The marks drawn in cells besides the glyphs.
constexpr std::string_view kIngressMark{"\x81\xFF\x81\x00\x7F\x20\x40\x40\x3F", 9};  // the letters I n
constexpr std::string_view kNatalMark{"\x7F\x10\x20\x40\x20", 5};                    // the letter r
// The length has to be given: a view made from the literal alone would end at the first zero byte
// and be empty.
constexpr std::string_view kThinSpace{"\x00", 1};
constexpr std::string_view kEntryGap{"\x00\x00\x00", 3};

using escp::kLineEnd;
constexpr auto kLineSpacing = escp::LineSpacing216(24);        // bands 24/216 inch apart
constexpr auto kBitImage = escp::SingleDensityImage(kLineDots);  // the line's 600 columns
constexpr std::size_t kPrefixWidth = 5;

constexpr std::uint8_t kGridDot = 0xFF;
constexpr std::uint8_t kTopDot = 0x80;
constexpr std::uint8_t kMiddleDot = 0x08;
constexpr std::uint8_t kBottomDot = 0x01;

std::string Bytes(const Glyph& glyph) { return std::string(glyph.begin(), glyph.end()); }

// An entry: the glyphs joined by thin spaces, the last piece as it is.
std::string GlyphEntry(const Glyph& first, const Glyph& second) {
  return Bytes(first) + std::string(kThinSpace) + Bytes(second);
}

std::string IngressEntry(const Glyph& glyph) {
  return std::string(kIngressMark) + std::string(kThinSpace) + Bytes(glyph);
}

// Dot columns count from 1, the array from 0. Columns outside 1..600 are ignored, so Copy cannot
// write past the line.
void Put(DotLine& dots, int dot_column, std::uint8_t byte) {
  if (dot_column >= 1 && dot_column <= kLineDots) dots[static_cast<std::size_t>(dot_column - 1)] = byte;
}

// The lines stand at dot column 1 and three columns before each later start: column 2 starts at
// 73, so its line is at 70, and the last is at 432 - 3 = 429, where the rules end.
void SetGrid(DotLine& dots) {
  Put(dots, 1, kGridDot);
  for (int k = 2; k <= kProgressedBodyCount + 1; ++k) Put(dots, kColumnStart[static_cast<std::size_t>(k)] - 3, kGridDot);
}

void Copy(DotLine& dots, int from, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    Put(dots, from + static_cast<int>(i), static_cast<std::uint8_t>(bytes[i]));
}

// A 0 in either year means that the sign or house was not known then, so a change from or to 0 is
// no ingress.
void AddSignAndHouse(ColumnCells& cells, int width, const ProgressionState& before, const ProgressionState& now) {
  if (now.sign != before.sign && before.sign != 0 && now.sign != 0)
    if (const Glyph* sign = SignGlyph(now.sign)) AddCellEntry(cells, width, IngressEntry(*sign));
  if (now.house != before.house && before.house != 0 && now.house != 0)
    if (const Glyph* cusp = ObjectGlyph(kCuspObject[now.house])) AddCellEntry(cells, width, IngressEntry(*cusp));
}

// Codes of opposite signs in the two years: the aspect became exact.
bool BecameExact(std::int8_t before, std::int8_t now) { return before * now < 0; }

void AddAspects(ColumnCells& cells, int width, const ProgressionState& before, const ProgressionState& now) {
  for (int j = 0; j < kAspectedObjectCount; ++j) {
    const std::int8_t code = now.progressed[ObjectAt(j)];
    // A code of 0 in either year makes the product 0, so an aspect that only comes into or leaves
    // the orb gives no entry. Codes 3 and then -3 give -9 and do.
    if (!BecameExact(before.progressed[ObjectAt(j)], code)) continue;
    const Glyph* aspect = AspectGlyph(std::abs(code));
    const Glyph* object = ObjectGlyph(ObjectAt(j));
    if (aspect && object) AddCellEntry(cells, width, GlyphEntry(*aspect, *object));
  }
  // The natal aspects come second and get only the room that the progressed ones left in the
  // cells. The mark at the end tells the two sorts apart.
  for (int j = 0; j < kAspectedObjectCount; ++j) {
    const std::int8_t code = now.natal[ObjectAt(j)];
    if (!BecameExact(before.natal[ObjectAt(j)], code)) continue;
    const Glyph* aspect = AspectGlyph(std::abs(code));
    const Glyph* object = ObjectGlyph(ObjectAt(j));
    if (aspect && object)
      AddCellEntry(cells, width, GlyphEntry(*aspect, *object) + std::string(kThinSpace) + std::string(kNatalMark));
  }
}

// Writes the table's lines and counts those that fill the page.
class TableWriter {
 public:
  TableWriter(ByteSink& sink, const Chart& natal) : sink_(sink), natal_(natal) {}
  bool ok() const { return ok_; }
  bool page_full() const { return page_full_; }
  void NewPage() { page_full_ = false; }

  void PageHeader() {
    Counted(ProgressionHeaderText(natal_) + std::string(kLineEnd));
    Uncounted(BitImageLine("", RuleDots(kTopDot, false)));
    Counted(BitImageLine("", HeadingDots()));
    Counted(BitImageLine("", RuleDots(kMiddleDot, false)));
  }
  void ClosingRule() { Uncounted(BitImageLine("", RuleDots(kBottomDot, false))); }
  void YearBlock(const ProgressionStates& previous, const ProgressionStates& current, int year) {
    const ProgressionCells cells = YearCells(previous, current);
    // Empty rows are skipped, yet the year is not lost: the cells of a column are equally wide, so
    // its first entry goes into row 0 if it fits at all.
    for (int row = 0; row < kCellRows; ++row) {
      bool any = false;
      for (const ColumnCells& column : cells) any = any || !column[static_cast<std::size_t>(row)].empty();
      if (any) Counted(BitImageLine(row == 0 ? std::to_string(year) : std::string(), CellRowDots(cells, row)));
    }
    // States can differ without giving an entry, for example when a code goes from 0 to 3; such a
    // year prints this dashed rule alone.
    if (previous != current) Counted(BitImageLine("", RuleDots(kMiddleDot, true)));
  }

 private:
  // After the first refused write nothing more is sent, so callers may go on and ask ok() later.
  void Uncounted(const std::string& line) {
    if (ok_) ok_ = sink_.Write(line);
  }
  void Counted(const std::string& line) {
    Uncounted(line);
    ++lines_;
    if (lines_ % kPageLines == 0) page_full_ = true;
  }

  ByteSink& sink_;
  const Chart& natal_;
  bool ok_ = true;
  bool page_full_ = false;
  long lines_ = 0;
};

}  // namespace

bool AddCellEntry(ColumnCells& cells, int width, std::string_view entry) {
  // The search starts at the top each time, so a short entry can still fill a gap in a cell that a
  // longer one had to pass over.
  for (std::string& cell : cells) {
    // With width 31 and entries of 11 bytes, the first needs 12 and leaves the cell at 14 with its
    // gap, the second needs 26 and leaves 28, and the third would need 40, so it goes to the next
    // cell.
    if (static_cast<std::size_t>(width) < cell.size() + entry.size() + 1) continue;
    cell += entry;
    cell += kEntryGap;
    return true;
  }
  return false;
}

ProgressionCells YearCells(const ProgressionStates& previous, const ProgressionStates& current) {
  ProgressionCells cells;
  for (int k = 0; k < kProgressedBodyCount; ++k) {
    const ProgressionState& before = previous[static_cast<std::size_t>(k)];
    const ProgressionState& now = current[static_cast<std::size_t>(k)];
    if (before == now) continue;
    ColumnCells& column = cells[static_cast<std::size_t>(k)];
    const int width = ColumnWidth(k + 1);
    AddSignAndHouse(column, width, before, now);
    AddAspects(column, width, before, now);
  }
  return cells;
}

DotLine GridDots() {
  DotLine dots{};
  SetGrid(dots);
  return dots;
}

DotLine RuleDots(std::uint8_t dot, bool dashed) {
  DotLine dots = GridDots();
  // Dashed, columns 1..8 are set, 9..15 blank, 16..24 set, and so on: after the first, dashes of
  // nine dots with gaps of seven.
  for (int c = 1; c <= kRuleEnd; ++c)
    if (!dashed || c % 16 < 9) Put(dots, c, dot);
  // Put replaces the whole byte, so the rule has overwritten the grid lines and they must be set
  // again.
  SetGrid(dots);
  return dots;
}

DotLine HeadingDots() {
  DotLine dots = GridDots();
  for (int k = 1; k <= kProgressedBodyCount; ++k) {
    // The glyph starts ten dots left of the column's middle: for column 1, (2 + 73) / 2 - 10 = 27
    // in whole numbers.
    const int from = (kColumnStart[static_cast<std::size_t>(k)] + kColumnStart[static_cast<std::size_t>(k + 1)]) / 2 - 10;
    if (const Glyph* glyph = ObjectGlyph(kProgressedBodies[static_cast<std::size_t>(k - 1)])) Copy(dots, from, Bytes(*glyph));
  }
  return dots;
}

DotLine CellRowDots(const ProgressionCells& cells, int row) {
  DotLine dots = GridDots();
  for (int k = 1; k <= kProgressedBodyCount; ++k)
    Copy(dots, kColumnStart[static_cast<std::size_t>(k)], cells[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(row)]);
  return dots;
}

std::string BitImageLine(std::string_view prefix, const DotLine& dots) {
  std::string line = PadRight(prefix, kPrefixWidth);
  line += std::string_view{kLineSpacing};
  // The command announces 600 data bytes (88 + 2 * 256), so exactly the dots must follow it; with
  // another count the printer would take text for dots or dots for text.
  line += std::string_view{kBitImage};
  line.append(dots.begin(), dots.end());
  line += kLineEnd;
  return line;
}

std::string ProgressionHeaderText(const Chart& natal) {
  return ReportHeaderLine(natal, "GMD");
}

ProgressionStart ProgressionStartOf(double natal_moment) {
  ProgressionStart start;
  start.year = DateFromMoment(natal_moment).year;
  // The time from birth to the next 1 January shrinks by the ratio of a year to a day: 182.628
  // days of life become half a day after birth.
  start.moment = natal_moment + (MomentFromDate(start.year + 1, 1, 1, 0.0) - natal_moment) / kDaysPerProgressedYear;
  return start;
}

ProgressionTableData ProgressionTableOf(double natal_moment,
                                        const std::function<ProgressionStates(double moment)>& state_at) {
  ProgressionTableData data;
  data.start = ProgressionStartOf(natal_moment);
  data.years.reserve(kProgressionYears + 1);
  for (int i = 0; i <= kProgressionYears; ++i) data.years.push_back(state_at(data.start.moment + i * kOneDay));
  return data;
}

ProgressionTableData BuildProgressionTable(const Chart& natal, const ChartRecord& place, const ChartOptions& options,
                                           const AspectSet& aspects, const EphemerisTables& tables) {
  ChartNotes notes;
  const auto state_at = [&](double moment) {
    const Chart progressed = ComputeChart(
        ChartInput::AtMoment(moment, place.geo_latitude, place.geo_longitude, TransitObjectSet), options, tables);
    // The chart is gone when this call returns, so its notes are collected here.
    MergeChartNotes(notes, progressed.notes);
    return ProgressionStatesOf(progressed, natal, options, aspects);
  };
  ProgressionTableData data = ProgressionTableOf(natal.input.moment(), state_at);
  // The notes are filled while ProgressionTableOf calls state_at, so they can be copied only after
  // it.
  data.notes = notes;
  return data;
}

ProgressionOutcome WriteProgressionTable(const Chart& natal, const ProgressionTableData& data, ByteSink& sink,
                                         ReportHost& host) {
  TableWriter writer(sink, natal);
  writer.PageHeader();
  ProgressionOutcome outcome;
  for (int i = 1; i < static_cast<int>(data.years.size()) && writer.ok(); ++i) {
    // Asked before the page change, so a user who stops need not put in new paper first.
    if (host.StopRequested()) {
      outcome.stopped = true;
      break;
    }
    // The page changes only when another year follows; a page filled by the last year just gets
    // the closing rule after the loop.
    if (writer.page_full()) {
      writer.ClosingRule();
      writer.NewPage();
      if (!writer.ok()) break;
      host.WaitForNextPage();
      writer.PageHeader();
    }
    writer.YearBlock(data.years[static_cast<std::size_t>(i - 1)], data.years[static_cast<std::size_t>(i)],
                     data.start.year + i);
  }
  // A stopped table is closed too. After a refused write this sends nothing, and delivered becomes
  // false.
  writer.ClosingRule();
  outcome.delivered = writer.ok();
  return outcome;
}

ProgressionTableResult PrintProgressionTable(const Chart& natal, const ChartRecord& place, const ChartOptions& options,
                                             const AspectSet& aspects,
                                             const EphemerisTables& tables, ByteSink& sink, ReportHost& host) {
  const ProgressionTableData data = BuildProgressionTable(natal, place, options, aspects, tables);
  return {WriteProgressionTable(natal, data, sink, host), data.notes};
}

}  // namespace radix
