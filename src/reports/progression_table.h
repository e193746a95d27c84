// The progression table: one hundred years of secondary progressions (one
// day after birth for one year of life) printed as a grid of bit-image
// lines. Ten progressed bodies are the columns; each year whose states
// differ from the year before gets a block of lines in which every sign
// ingress, house ingress and aspect that became exact during the year is
// drawn as printer glyphs in its body's column.
//
// The table is its data first, the states of every year (computing the
// progressed chart of each), then the printed lines made from those states
// alone. The pieces are pure (states, entries, cells, lines) so that they
// can be checked on hand-made charts. Objects the chart could not compute
// take no part.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_record.h"
#include "ephemeris/chart_driver.h"
#include "reports/glyphs.h"
#include "reports/report_io.h"
#include "aspects/aspect_set.h"
#include "chart/chart_options.h"

namespace radix {

inline constexpr int kProgressedBodyCount = 10;
// The bodies of columns 1..10, left to right.
inline constexpr std::array<ObjectId, kProgressedBodyCount> kProgressedBodies = {
    kSun, kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto, kAscendingNode};
// The objects an aspect code can name: ObjectId 0..23.
inline constexpr int kAspectedObjectCount = 24;
inline constexpr double kProgressionOrb = 2.0;
inline constexpr int kProgressionYears = 100;
// Days in a year of life (one progressed day).
inline constexpr double kDaysPerProgressedYear = 365.256;

// The bit-image line: 600 dot columns, numbered from 1.
inline constexpr int kLineDots = 600;
using DotLine = std::array<std::uint8_t, kLineDots>;
// Where column k (1..10) starts, S(k), and S(11), the end of the last one.
inline constexpr std::array<int, 12> kColumnStart = {0, 2, 73, 144, 215, 246, 277, 308, 339, 370, 401, 432};
inline constexpr int kRuleEnd = 429;  // rules run over dot columns 1..429
inline constexpr int ColumnWidth(int column) { return kColumnStart[column + 1] - kColumnStart[column]; }

inline constexpr int kCellRows = 10;
inline constexpr int kPageLines = 70;

// One body's state in one year.
struct ProgressionState {
  std::uint8_t sign = 0;   // 1..12, 0 when the body has no longitude
  std::uint8_t house = 0;  // natal house 1..12, 0 when there is none
  ObjectArray<std::int8_t, kAspectedObjectCount> progressed{};  // signed aspect codes with the progressed bodies
  ObjectArray<std::int8_t, kAspectedObjectCount> natal{};       // signed aspect codes with the natal objects
  bool operator==(const ProgressionState&) const = default;
};
using ProgressionStates = std::array<ProgressionState, kProgressedBodyCount>;

// The signed aspect code of object a of chart_a with object b of chart_b:
// the first aspect of the set within 2 degrees, only a conjunction counting
// when b is not one of Sun to Ascendant, Zenith and the ascending node; 0 for
// none or when either has no longitude. Conjunction and opposition are
// positive while a is ahead of b, the
// other aspects while the separation is below the aspect's angle, so the
// code changes sign in the year the aspect becomes exact.
int SignedAspectCode(const Chart& chart_a, ObjectId a, const Chart& chart_b, ObjectId b,
                     const AspectSet& aspects);

// The states of the ten bodies of a computed progressed chart against the
// natal chart (its houses and its objects switched on).
ProgressionStates ProgressionStatesOf(const Chart& progressed, const Chart& natal, const ChartOptions& options,
                                      const AspectSet& aspects);

// Ten cells (top to bottom) for each column, each a run of glyph column
// bytes no wider than the column and its entry gap.
using ColumnCells = std::array<std::string, kCellRows>;
using ProgressionCells = std::array<ColumnCells, kProgressedBodyCount>;

// Puts an entry into the first cell of the column that still has room for
// it (width >= cell + entry + 1), followed by the three blank columns of the
// entry gap; false when no cell has room (the entry is dropped).
bool AddCellEntry(ColumnCells& cells, int width, std::string_view entry);

// The entries of one year, column by column in the order: sign ingress,
// house ingress, aspects to progressed bodies that became exact, aspects to
// natal objects that became exact.
ProgressionCells YearCells(const ProgressionStates& previous, const ProgressionStates& current);

// The printed forms of the table's lines.
// The empty line: zeros with the grid lines.
DotLine GridDots();
// A rule of the given dot byte over dot columns 1..429; dashed: only the
// columns whose number modulo 16 is below 9. Grid lines stay whole.
DotLine RuleDots(std::uint8_t dot, bool dashed);
// The body glyphs of the heading.
DotLine HeadingDots();
// Cell row r (0..9) of every column copied into the grid.
DotLine CellRowDots(const ProgressionCells& cells, int row);
// The prefix padded to 5 characters, ESC 3 24, ESC K 88 2, the 600 bytes,
// CR LF.
std::string BitImageLine(std::string_view prefix, const DotLine& dots);
// "  Name: " ... " GMD  " ... "  Lat=" ... " Long=" ..., without the line end.
std::string ProgressionHeaderText(const Chart& natal);

// The moment that stands for 1 January of the year after the birth year,
// and that year.
struct ProgressionStart {
  double moment = 0.0;
  int year = 0;  // the birth year; year i of the table is labelled year + i
};
ProgressionStart ProgressionStartOf(double natal_moment);

// The table's data: where it starts and the states of years 0..100, year
// 0 the state at the start moment (the year before the first that can
// print), year i the state one progressed day per year on.
struct ProgressionTableData {
  ProgressionStart start;
  std::vector<ProgressionStates> years;  // kProgressionYears + 1 of them
  ChartNotes notes;                      // what the computations of the progressed charts want shown
};

// The data from a function that gives the states at a progressed moment.
ProgressionTableData ProgressionTableOf(double natal_moment,
                                        const std::function<ProgressionStates(double moment)>& state_at);

// The data of a computed natal chart, each year's progressed chart computed
// at the place of the record `place` (the transit chart's).
ProgressionTableData BuildProgressionTable(const Chart& natal, const ChartRecord& place, const ChartOptions& options,
                                           const AspectSet& aspects, const EphemerisTables& tables);

// The table from its data: the page header, the year blocks of years
// 1..100, a page message to the host when a page passed 70 counted lines,
// the closing rule. The host's End ends the table at the start of a year
// (closing rule first).
struct ProgressionOutcome {
  bool delivered = true;  // false: the sink refused bytes; the table ended there
  bool stopped = false;   // the user ended it
};
ProgressionOutcome WriteProgressionTable(const Chart& natal, const ProgressionTableData& data, ByteSink& sink,
                                         ReportHost& host);

struct ProgressionTableResult {
  ProgressionOutcome outcome;
  ChartNotes notes;  // what the computations of the progressed charts want shown
};
// BuildProgressionTable, then WriteProgressionTable.
ProgressionTableResult PrintProgressionTable(const Chart& natal, const ChartRecord& place, const ChartOptions& options,
                                             const AspectSet& aspects,
                                             const EphemerisTables& tables, ByteSink& sink, ReportHost& host);

}  // namespace radix
