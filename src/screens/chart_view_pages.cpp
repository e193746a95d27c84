/*
 * Turns charts that are already computed into the text of the chart view: ChartPages gives the
 * pages and ChartHeader the line above them. Positions pages come first, then the pages of the
 * aspect grid, which may be none. ChartShown picks whose objects, time and place are shown, but
 * the houses and the grid's columns are the natal chart's in both cases. Widths are counted in
 * bytes, which works because the text is CP866 with one byte per character; text that arrives as
 * UTF-8 (the zone name, the offset's words) is converted before it is cut or joined. Nothing is
 * kept between calls.
 */
#include "screens/chart_view_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "aspects/aspect_catalogue.h"
#include "aspects/chart_summary.h"
#include "base/cp866.h"
#include "base/text.h"
#include "chart/sexagesimal.h"
#include "chart/typed_time.h"
#include "screens/setup_screen.h"
#include "events/motion.h"
#include "sphere/houses.h"

namespace radix {

namespace {

constexpr char kDegree = '\xF8';  // ° in CP866
// Where the right-hand column of the first positions page starts. Its longer lines are cut to
// kLeftWidth - 2, so 40 + 38 = 78 characters at most for those.
constexpr std::size_t kLeftWidth = 40;
constexpr std::size_t kNameWidth = 13;
// Must equal the length of the two literals that open the grid's heading, six characters each, or
// the column codes no longer stand over their cells.
constexpr std::size_t kGridLabelWidth = 6;
// GridCode cuts to one less than this, so that a blank remains between neighbouring codes.
constexpr std::size_t kCellWidth = 5;

// Any fill other than '0' means a blank. A value of three digits is not cut, so it would shift
// what follows it on the line.
std::string TwoDigits(int value, char fill) {
  char text[8];
  std::snprintf(text, sizeof text, fill == '0' ? "%02d" : "%2d", value);
  return text;
}

// "Asc", "IC", "Dsc", "MC" for the angles, blanks for the other cusps.
std::string_view CuspLabel(int house) {
  switch (house) {
    case 1: return "Asc";
    case 4: return "IC ";
    case 7: return "Dsc";
    case 10: return "MC ";
    default: return "   ";
  }
}

// The object's code for the grid: at most four characters.
std::string GridCode(ObjectId object) { return CutTo(Trim(ObjectCode(object)), kCellWidth - 1); }

// The set's short names in catalogue order: "0 60 90 120 180".
std::string AspectNames(const AspectSet& aspects) {
  std::string names;
  for (AspectNumber k = 1; k <= kAspectCount; ++k) {
    if (!aspects.Contains(k)) continue;
    if (!names.empty()) names += ' ';
    names += AspectCatalogueRow(k).short_name;
  }
  return names.empty() ? std::string("нет"_cp) : names;
}

// The motion mark after the house: " R" retrograde, " ст." a station;
// nothing for direct motion or an object that does not move.
std::string MotionMarkText(ObjectId object, const std::optional<ObjectArray<double>>& motions) {
  if (!motions) return "";
  switch (MotionMarkOf(object, (*motions)[object])) {
    case MotionMark::kRetrograde: return " R";
    case MotionMark::kStationary: return std::string(" ст."_cp);
    case MotionMark::kDirect: return "";
  }
  return "";
}

// The widest line fits the left column: 1 + 13 + 1 for the name, 15 for the zodiac place, 4 for
// the house and 4 for the station mark make 38 of kLeftWidth's 40.
std::string ObjectLine(const PlacedObject& placed, const ObjectNames& names,
                       const std::optional<ObjectArray<double>>& motions) {
  const ZodiacPlace& p = placed.place;
  std::string line = " " + PadRight(CutTo(ObjectFullName(placed.object, names), kNameWidth), kNameWidth) + " " +
                     FormatZodiacPlace(p.sign, p.degree, p.minute);
  // House 0 means that no house is known; the dash takes the same four characters as a number, so
  // the motion marks stay aligned.
  line += placed.house ? "  " + TwoDigits(placed.house, ' ') : std::string("   -");
  line += MotionMarkText(placed.object, motions);
  return line;
}

// The right-hand column of the first positions page: the cusps, the house
// system, the aspects.
// "55°45' с.ш.": degrees and minutes of a latitude or longitude with its side.
std::string PlaceText(double degrees, std::string_view positive, std::string_view negative) {
  // Rounded to whole minutes before the split, so that the minutes never reach 60: 55.9999 gives
  // 3360 minutes and so 56°00', not 55°60'. The side comes from the unrounded sign, and zero
  // counts as positive.
  const auto minutes = static_cast<long>(std::lround(std::fabs(degrees) * 60.0));
  return std::to_string(minutes / 60) + kDegree + TwoDigits(static_cast<int>(minutes % 60), '0') + "' " +
         std::string(degrees < 0 ? negative : positive);
}

// The chart's time and place under the cusps: Greenwich time, the place,
// the coordinates, the zone, and the forms' correction when it is not the
// chart's own offset.
void AddWhenWhere(std::vector<std::string>& column, const ChartViewCharts& charts, ChartShown shown) {
  const bool transit = shown == ChartShown::kTransit;
  const ChartRecord& chart = transit ? charts.transit.record() : charts.natal.record();
  const std::optional<ChartClock>& clock = transit ? charts.transit_clock : charts.natal_clock;
  const std::string& place = transit ? charts.transit_place : charts.natal_place;
  const std::size_t width = kLeftWidth - 2;
  column.emplace_back();
  column.push_back(std::string("Гринвич: "_cp) + FormatDateTime(chart.moment));
  if (!place.empty()) column.push_back(CutTo(std::string("Место: "_cp) + place, width));
  column.push_back(PlaceText(chart.geo_latitude, "с.ш."_cp, "ю.ш."_cp) + " " +
                   PlaceText(chart.geo_longitude, "в.д."_cp, "з.д."_cp));
  // Without a clock there is neither a zone to name nor an offset to compare the correction with.
  if (!clock) return;
  column.push_back(CutTo(std::string("Пояс: "_cp) + Cp866FromUtf8(clock->zone), width));
  // The correction is in hours and the offset in seconds, so both are brought to whole minutes
  // first: 3.0 hours and 10800 seconds are both 180, and no line is added.
  if (std::lround(charts.form_correction * 60.0) != std::lround(clock->offset_seconds / 60.0))
    column.push_back(std::string("Поправка форм: "_cp) + FormatHoursMinutes(charts.form_correction) +
                     std::string(" ч"_cp));
}

std::vector<std::string> CuspColumn(const ChartViewCharts& charts, ChartShown shown) {
  std::vector<std::string> column;
  // Natal cusps for the transit too; shown matters only for the time and place at the end. A
  // result that is not empty is read as twelve cusps, house 1 at index 0.
  const std::vector<ZodiacPlace> cusps = PlaceCusps(charts.natal.positions);
  if (cusps.empty()) {
    column.push_back(std::string("Дома не вычислены"_cp));
  } else {
    for (int house = 1; house <= 12; ++house) {
      const ZodiacPlace& p = cusps[static_cast<std::size_t>(house - 1)];
      column.push_back(TwoDigits(house, ' ') + " " + std::string(CuspLabel(house)) + "  " +
                       FormatZodiacPlace(p.sign, p.degree, p.minute));
    }
  }
  column.emplace_back();
  // The system the cusps came from (Topocentric where the chosen one has none).
  if (const std::optional<HouseSystem> system = charts.natal.positions.house_system)
    column.push_back(CutTo(std::string("Дома: "_cp) + std::string(HouseSystemRecordOf(*system).russian_name),
                           kLeftWidth - 2));
  column.push_back(CutTo(std::string("Аспекты: "_cp) + AspectNames(charts.aspects), kLeftWidth - 2));
  AddWhenWhere(column, charts, shown);
  return column;
}

std::vector<ChartPage> PositionPages(const ChartViewCharts& charts, ChartShown shown) {
  const bool transit = shown == ChartShown::kTransit;
  const Chart& chart = transit ? charts.transit : charts.natal;
  // The objects are those of the chart shown, the houses they are placed in those of the radix.
  const std::vector<PlacedObject> placed =
      PlaceObjects(chart.positions, charts.natal.positions, charts.options.cusp_orb);
  const std::vector<std::string> cusps = CuspColumn(charts, shown);
  const std::string heading =
      PadRight(transit ? " Транзит        Положение       Дом Р."_cp : " Объект         Положение       Дом"_cp,
               kLeftWidth) +
      std::string(transit ? "Дома радикса"_cp : "Дома"_cp);
  std::vector<ChartPage> pages;
  std::size_t next = 0;
  // The body runs at least once, so a chart without objects still gets a page with the cusp
  // column. The index next runs on from page to page.
  do {
    ChartPage page{std::string("Положения"_cp), heading, {}};
    // Every row is filled at first, blank or not, so that a cusp line keeps its row when the
    // objects run out; blank rows at the end are dropped afterwards. Cusp lines past
    // kChartPageLines are not carried to the next page.
    for (int line = 0; line < kChartPageLines; ++line) {
      std::string text = next < placed.size()
                             ? ObjectLine(placed[next++], charts.names, transit ? charts.transit_motion : charts.natal_motion)
                             : std::string();
      if (pages.empty() && static_cast<std::size_t>(line) < cusps.size())
        text = PadRight(text, kLeftWidth) + cusps[static_cast<std::size_t>(line)];
      page.lines.push_back(text);
    }
    while (!page.lines.empty() && page.lines.back().empty()) page.lines.pop_back();
    pages.push_back(std::move(page));
  } while (next < placed.size());
  return pages;
}

std::string OrbText(double orb) {
  // Rounded down, unlike PlaceText, so an orb is never shown larger than it is: 1.999 degrees is
  // 119.94 minutes and reads 1°59. Expects an orb that is not negative.
  const auto minutes = static_cast<int>(std::floor(orb * 60.0));
  return std::to_string(minutes / 60) + kDegree + TwoDigits(minutes % 60, '0');
}

std::vector<ChartPage> GridPages(const ChartViewCharts& charts, ChartShown shown) {
  const bool transit = shown == ChartShown::kTransit;
  const Chart& row_chart = transit ? charts.transit : charts.natal;
  const std::vector<ObjectId> rows = AspectedObjects(row_chart.positions);
  std::vector<ObjectId> columns = AspectedObjects(charts.natal.positions);
  // One chart against itself: the last object has no column left of the diagonal.
  if (!transit && !columns.empty()) columns.pop_back();
  // In a chart against itself the first object has nothing left of the diagonal, so its row would
  // be blank.
  const std::size_t first_row = transit ? 0 : 1;
  // ChartPages accepts an empty result; a single natal object ends here, since its only column was
  // removed above.
  if (rows.size() <= first_row || columns.empty()) return {};
  const AspectGrid grid =
      FindAspectGrid(row_chart.positions, rows, charts.natal.positions, columns, charts.aspects, !transit);

  std::vector<ChartPage> pages;
  for (std::size_t c0 = 0; c0 < columns.size(); c0 += kGridColumnsPerPage) {
    const std::size_t c1 = std::min(columns.size(), c0 + kGridColumnsPerPage);
    std::string heading(transit ? "Тр\\Р  "_cp : "      ");
    for (std::size_t c = c0; c < c1; ++c) heading += PadRight(GridCode(columns[c]), kCellWidth);
    for (std::size_t r0 = std::max(first_row, c0 + first_row); r0 < rows.size(); r0 += kGridRowsPerPage) {
      ChartPage page{std::string("Аспекты"_cp), heading, {}};
      for (std::size_t r = r0; r < std::min(rows.size(), r0 + kGridRowsPerPage); ++r) {
        std::string names = PadRight(GridCode(rows[r]), kGridLabelWidth);
        std::string orbs(kGridLabelWidth, ' ');
        for (std::size_t c = c0; c < c1; ++c) {
          const AspectCell& cell = grid.At(r, c);
          // A dot says that the pair was searched and no aspect found; a blank marks the diagonal
          // and the pairs above it, which would only repeat those below.
          const bool searched = transit || c < r;
          const std::string name = cell.aspect ? std::string(AspectCatalogueRow(cell.aspect).short_name)
                                   : searched  ? std::string(".")
                                               : std::string();
          // Short names are set right in three characters, then padded to the cell: "60" becomes "
          // 60  ".
          names += PadRight(PadLeft(name, 3), kCellWidth);
          orbs += PadRight(cell.aspect ? OrbText(cell.orb) : std::string(), kCellWidth);
        }
        // Each object takes two lines, the orbs under the aspect names, so a page has up to twice
        // kGridRowsPerPage lines.
        page.lines.push_back(names);
        page.lines.push_back(orbs);
      }
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

std::string ChartWhenWhere(const ChartRecord& chart) {
  return FormatDateTime(chart.moment) + std::string(" Гр.  "_cp) + PlaceText(chart.geo_latitude, "с.ш."_cp, "ю.ш."_cp) +
         " " + PlaceText(chart.geo_longitude, "в.д."_cp, "з.д."_cp);
}

// "14.08.1947 18:30 (Гр. +5 ч 30 мин)": the local date and time of the
// chart's clock with its offset.
std::string LocalWhen(const ChartRecord& chart, const ChartClock& clock) {
  // Moments count in centuries of 36525 days, hence the two divisions: 19800 seconds (5 h 30 min)
  // are 0.22917 of a day, about 6.27e-6 of a century.
  const double local = chart.moment + clock.offset_seconds / 86400.0 / 36525.0;
  return FormatDateTime(local) + (clock.local_mean_time ? std::string(" по местному ср. времени"_cp) : std::string()) +
         std::string(" (Гр. "_cp) + Cp866FromUtf8(OffsetWords(clock.offset_seconds, "-")) + ")";
}

}  // namespace

std::string FormatZodiacPlace(int sign, int degree, int minute) {
  // Blanks as wide as a real place (2 + 1 + 2 + 2 + 8), so that the columns after it do not move.
  if (sign < 1 || sign > 12) return std::string(15, ' ');
  return TwoDigits(degree, ' ') + kDegree + TwoDigits(minute, '0') + "' " + PadRight(SignNominative(sign), 8);
}

std::vector<ChartPage> ChartPages(const ChartViewCharts& charts, ChartShown shown) {
  // Gives at least one page, which ChartView relies on: it draws page 0 without checking that
  // there is one.
  std::vector<ChartPage> pages = PositionPages(charts, shown);
  for (ChartPage& page : GridPages(charts, shown)) pages.push_back(std::move(page));
  return pages;
}

std::string ChartHeader(const ChartViewCharts& charts, ChartShown shown) {
  const std::string& name = charts.natal.record().name;
  const std::string natal = std::string("Радикс: "_cp) + name;
  const bool transit = shown == ChartShown::kTransit;
  const ChartRecord& chart = transit ? charts.transit.record() : charts.natal.record();
  const std::optional<ChartClock>& clock = transit ? charts.transit_clock : charts.natal_clock;
  // Without a clock, as after a return has taken the transit's place, the header falls back to
  // Greenwich time and the coordinates.
  const std::string when = clock ? LocalWhen(chart, *clock) : ChartWhenWhere(chart);
  if (!transit) return CutTo(" " + natal + "  " + when, 80);
  const std::string label = charts.transit_label.empty() ? std::string("Транзит"_cp) : charts.transit_label;
  // The cut takes the end of the line, so here a long natal name is shortened and the time stays;
  // in the natal header the name comes first and the time is what gets cut.
  return CutTo(" " + label + " " + when + std::string(" к "_cp) + name, 80);
}

}  // namespace radix
