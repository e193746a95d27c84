#include "screens/chart_view.h"

#include <algorithm>
#include <filesystem>
#include <cmath>

#include "base/file_error.h"
#include "base/text.h"
#include "chart/chart_list.h"
#include "chart/record_line.h"
#include "ephemeris/chart_driver.h"
#include "events/event_search.h"
#include "events/motion.h"
#include "kit/keys.h"
#include "kit/menus.h"
#include "reports/state_matrix.h"
#include "screens/place_search.h"
#include "shell/compute.h"
#include "shell/services.h"

namespace radix {

namespace {

enum class ChartViewMove {
  kNextPage,
  kPreviousPage,
  kFirstPage,
  kSwitchChart,
  kWriteWheel,
  kSolarReturn,
  kLunarReturn
};
struct ChartViewKey {
  kit::KeyCode key;
  std::string_view description;  // for F1
  std::string_view hint;         // for the key line on row 25
  ChartViewMove move;
};
constexpr ChartViewKey kChartViewKeys[] = {
    {kit::keys::kPgDn, "следующая страница"_cp, "Страницы"_cp, ChartViewMove::kNextPage},
    {kit::keys::kPgUp, "предыдущая страница"_cp, "Страницы"_cp, ChartViewMove::kPreviousPage},
    {kit::keys::kHome, "первая страница"_cp, "", ChartViewMove::kFirstPage},
    {kit::keys::kTab, "радикс или транзит к нему"_cp, "Радикс/Транзит"_cp, ChartViewMove::kSwitchChart},
    {kit::keys::kF5, "колесо карты в PDF в буферную директорию"_cp, "Колесо в PDF"_cp, ChartViewMove::kWriteWheel},
    {kit::MakeKey(0x1F, 'S'), "соляр: солнечный возврат года транзита на месте радикса"_cp, "", ChartViewMove::kSolarReturn},
    {kit::MakeKey(0x1F, 's'), "соляр: солнечный возврат года транзита на месте радикса"_cp, "", ChartViewMove::kSolarReturn},
    {kit::MakeKey(0x26, 'L'), "лунар: первый лунный возврат от момента транзита"_cp, "", ChartViewMove::kLunarReturn},
    {kit::MakeKey(0x26, 'l'), "лунар: первый лунный возврат от момента транзита"_cp, "", ChartViewMove::kLunarReturn},
};

constexpr int kHeaderRow = 1;
constexpr int kPageNameRow = 2;
constexpr int kHeadingRow = 3;
constexpr int kFirstLineRow = 4;
constexpr int kTextColumn = 2;
constexpr int kMessageColumn = 15;
constexpr int kMessageRow = 11;
constexpr std::uint8_t kMessageAttribute = 0x30;

// Row 25: the keys with a hint, as the main screen's help lines show keys.
std::string KeyLine() {
  kit::KeyHelp hints;
  for (const ChartViewKey& row : kChartViewKeys) {
    // A row with an empty hint, such as Home, stays off the bottom line but still works and is
    // still passed to the help.
    if (!row.hint.empty()) kit::AddKeyLine(hints, row.key, row.hint);
  }
  kit::AddKeyLine(hints, kit::keys::kF1, "Помощь"_cp);
  kit::AddKeyLine(hints, kit::keys::kEsc, "Выход"_cp);
  std::string line;
  for (const kit::KeyHelpLine& hint : hints.lines) {
    std::string keys = hint.keys;
    keys.erase(std::remove(keys.begin(), keys.end(), ' '), keys.end());
    line += " \x01" + keys + "\x01-" + hint.text;
  }
  return line;
}

// The chart of the record with the natal marks, its notes shown.
Chart Compute(const ChartRecord& record, kit::Console& console, ProgramState& state) {
  Chart chart = ComputeChart(ChartInput::OfRecord(record, state.charts[kNatalSlot].marks), state.settings.chart,
                             state.tables);
  ShowChartResult(console, state, chart.notes);
  return chart;
}

// The clock of a chart's place: the zone chosen on the natal form while the
// chart stands there, else the nearest place's; the place named when it
// lies within 30 km.
void ClockOf(const Atlas& atlas, const AtlasState& state, const ChartRecord& chart, std::optional<ChartClock>& clock,
             std::string& place) {
  const std::optional<ChosenPlace>& chosen = state.natal_place;
  if (chosen && std::fabs(chosen->latitude - chart.geo_latitude) < 1e-9 &&
      std::fabs(chosen->longitude - chart.geo_longitude) < 1e-9) {
    if (const std::optional<Zone> zone = LoadZone(chosen->zone)) {
      clock = ClockInZone(*zone, chart.moment, chart.geo_longitude);
      place = chosen->name;
      return;
    }
  }
  const std::uint32_t nearest = NearestAtlasPlace(atlas, chart.geo_latitude, chart.geo_longitude);
  clock = ClockOfPlace(atlas, nearest, chart.geo_longitude, chart.moment);
  const AtlasPlace found = atlas.Place(nearest);
  if (clock && DistanceKm(chart.geo_latitude, chart.geo_longitude, found.latitude, found.longitude) <= 30.0)
    place = std::string(AtlasPlaceName(atlas, nearest));
}

}  // namespace

std::optional<ChartViewCharts> ChartViewChartsAt(kit::Console& console, ProgramState& state, int entry) {
  ChartSlot record = state.charts[kNatalSlot];
  if (entry != 1 && !LoadEntry(state.chart_list, entry, record)) return std::nullopt;
  Chart natal = Compute(record, console, state);
  // The transit with the natal chart's objects, as the wheel draws it.
  Chart transit = Compute(state.charts[kTransitSlot], console, state);
  ChartViewCharts charts{std::move(natal), std::move(transit), state.object_names, state.settings.chart,
                         state.settings.current_aspects};
  const TheorySource source(state.settings.chart, state.tables);
  charts.natal_motion = ChartDailyMotions(charts.natal.positions, charts.natal.input.moment(), source);
  charts.transit_motion = ChartDailyMotions(charts.transit.positions, charts.transit.input.moment(), source);
  charts.form_correction = state.settings.greenwich_correction;
  // The returns, at the natal place: the Sun's in the transit chart's year,
  // the Moon's first from the transit moment on.
  const auto return_chart = [&](ObjectId body, double from, double to) -> std::optional<ChartViewCharts::Return> {
    if (!charts.natal[body].computed()) return std::nullopt;
    const std::optional<double> back = FindReturn(source, body, charts.natal[body].degrees(), from, to);
    if (!back) return std::nullopt;
    ChartRecord at = charts.natal.record();
    SetChartMoment(at, *back);
    Chart chart = ComputeChart(ChartInput::OfRecord(at, charts.natal.input.marks()), state.settings.chart,
                               state.tables);
    ObjectArray<double> motion = ChartDailyMotions(chart.positions, *back, source);
    return ChartViewCharts::Return{std::move(chart), motion};
  };
  const double transit_moment = charts.transit.input.moment();
  const int year = DateFromMoment(transit_moment).year;
  charts.solar_return = return_chart(kSun, MomentFromDate(year, 1, 1, 0.0), MomentFromDate(year + 1, 1, 1, 0.0));
  charts.lunar_return = return_chart(kMoon, transit_moment, transit_moment + 40 * kOneDay);
  // Each chart's local time by its own place's clock, when the atlas is there.
  if (const Atlas* atlas = UseAtlas(state.atlas)) {
    ClockOf(*atlas, state.atlas, charts.natal.record(), charts.natal_clock, charts.natal_place);
    ClockOf(*atlas, state.atlas, charts.transit.record(), charts.transit_clock, charts.transit_place);
  }
  return charts;
}

WheelJob WheelJobFor(const ChartViewCharts& charts, ChartShown shown, const Settings& settings) {
  WheelJob job;
  const ChartRecord& natal = charts.natal.record();
  job.natal_line = natal.name + " " + FormatRecordLine(natal);
  if (shown == ChartShown::kTransit)
    job.transit_line = charts.transit.record().name + " " + FormatRecordLine(charts.transit.record());
  job.marks = charts.natal.input.marks();
  job.options = charts.options;
  job.aspects = charts.aspects;
  // The wheel's local time by the chart's own zone, as the view shows it;
  // without the atlas by the forms' correction.
  if (charts.natal_clock) job.chart_zone = charts.natal_clock->zone;
  job.greenwich_correction = settings.greenwich_correction;
  // The whole name made safe, so that two charts whose names begin alike
  // never share a file.
  job.file = BufferFileOfWholeName(settings.buffer_directory, natal.name,
                                   shown == ChartShown::kTransit ? "tr.pdf" : "pdf");
  return job;
}

std::string WheelMessage(const WheelJob& job, const std::optional<std::string>& failure) {
  if (!failure) return std::string(kWheelWrittenMessage) + job.file;
  // One line of the reason, its control characters shown as "_", kept
  // within a message box.
  constexpr std::size_t kReasonMax = 74;
  // radix-tool words a failure "program: cannot write FILE: reason"; the
  // file is in the message already, so a reason it knows is said alone, in
  // the workstation's words.
  std::string line = failure->substr(0, failure->find('\n'));
  // The last ": " is taken because the program and file parts may hold colons too. From "program:
  // cannot write FILE: reason" the tail is "reason". ReasonTextOf giving the tail back unchanged
  // counts as an unknown reason, and then the whole first line is kept.
  if (const std::size_t colon = line.rfind(": "); colon != std::string::npos) {
    const std::string tail = line.substr(colon + 2);
    if (std::string russian = ReasonTextOf(tail); russian != tail) line = std::move(russian);
  }
  // Converted to CP866 before the cut below: there one character is one byte, so the limit of 74
  // counts screen columns and cannot split a character.
  const std::string reason = Cp866FromUtf8(line);
  return std::string(kWheelFailedMessage) + job.file + "\r\n" + CutTo(PrintableText(reason), kReasonMax);
}

// The charts are owned by the view, but the settings are held by reference and must outlive it.
// They are read when a wheel is written, for the buffer directory and the Greenwich correction.
ChartView::ChartView(ChartViewCharts charts, const Settings& settings, WheelWriter write_wheel)
    : charts_(std::move(charts)), settings_(settings), write_wheel_(std::move(write_wheel)) {
  Show(ChartShown::kNatal);
}

// Rebuilds the pages and returns to the first, since the other chart may have fewer pages and the
// old index could lie past the end. The constructor calls this too, so there are pages before the
// first Draw.
void ChartView::Show(ChartShown shown) {
  shown_ = shown;
  pages_ = ChartPages(charts_, shown);
  page_ = 0;
}

void ChartView::Draw(kit::Console& console) {
  console.screen().SetCursorVisible(false);
  DrawPage(console.screen());
}

void ChartView::DrawPage(kit::Screen& screen) const {
  // Blanks the whole screen first, so that nothing of a longer page drawn before remains. The
  // header bar and the texts have to come after it.
  screen.FillArea({1, 1, kit::kScreenColumns, kit::kScreenRows}, kit::Cell{' ', kChartViewAttribute});
  screen.FillArea({1, kHeaderRow, kit::kScreenColumns, kHeaderRow}, kit::Cell{' ', kChartViewHeaderAttribute});
  screen.WriteAt(1, kHeaderRow, ChartHeader(charts_, shown_), kChartViewHeaderAttribute);
  const ChartPage& page = pages_[static_cast<std::size_t>(page_)];
  // Left of the clock, which runs from column 31 of row 2.
  screen.WriteAt(kTextColumn, kPageNameRow,
                 page.name + std::string("  стр. "_cp) + std::to_string(page_ + 1) + "/" + std::to_string(PageCount()),
                 kChartViewHeadingAttribute);
  screen.WriteAt(kTextColumn, kHeadingRow, page.heading, kChartViewHeadingAttribute);
  for (std::size_t i = 0; i < page.lines.size(); ++i)
    screen.WriteAt(kTextColumn, kFirstLineRow + static_cast<int>(i), page.lines[i], kChartViewAttribute);
  DrawHelpLine(screen, kit::kScreenRows, KeyLine());
}

kit::ViewOutcome ChartView::HandleKey(kit::Console& console, kit::KeyCode key) {
  const ChartViewKey* row = kit::FindKeyRow(kChartViewKeys, key);
  if (row == nullptr) return kit::ViewOutcome::Continue();
  switch (row->move) {
    case ChartViewMove::kNextPage:
      page_ = std::min(page_ + 1, PageCount() - 1);
      break;
    case ChartViewMove::kPreviousPage:
      page_ = std::max(page_ - 1, 0);
      break;
    case ChartViewMove::kFirstPage:
      page_ = 0;
      break;
    case ChartViewMove::kSwitchChart:
      Show(shown_ == ChartShown::kNatal ? ChartShown::kTransit : ChartShown::kNatal);
      break;
    case ChartViewMove::kSolarReturn:
    case ChartViewMove::kLunarReturn: {
      // The return takes the transit chart's place (Tab goes back to the
      // radix, F5 draws the bi-wheel); the transit chart is not kept.
      const bool solar = row->move == ChartViewMove::kSolarReturn;
      std::optional<ChartViewCharts::Return>& wanted = solar ? charts_.solar_return : charts_.lunar_return;
      if (!wanted) break;
      charts_.transit = wanted->chart;
      charts_.transit_motion = wanted->motion;
      charts_.transit_clock.reset();
      charts_.transit_label = std::string(solar ? "Соляр"_cp : "Лунар"_cp);
      Show(ChartShown::kTransit);
      break;
    }
    case ChartViewMove::kWriteWheel: {
      std::string message(kWheelUnavailableMessage);
      if (write_wheel_) {
        const WheelJob job = WheelJobFor(charts_, shown_, settings_);
        // A file already there is replaced only when the user says so.
        std::error_code error;
        const bool there = std::filesystem::exists(std::filesystem::path(Cp866ToUtf8(job.file)), error);
        const int choice = there ? kit::PopupMenu(console, std::string(kReplaceWheelItems),
                                                  std::string(kWheelExistsTitle), kMessageColumn, kMessageRow, 0x4E,
                                                  0x2F, 2)
                                 : 1;
        message = choice == 1 ? WheelMessage(job, write_wheel_(job)) : std::string(kWheelKeptMessage) + job.file;
      }
      ShowMessageBox(console, message, kMessageColumn, kMessageRow, kMessageAttribute, kMessageAttribute, "");
      break;
    }
  }
  DrawPage(console.screen());
  return kit::ViewOutcome::Continue();
}

kit::KeyHelp ChartView::Help() const {
  kit::KeyHelp help{std::string(kChartViewHelpTitle), {}};
  kit::AddKeyRows(help, kChartViewKeys);
  return help;
}

KeyOutcome OpenChartView(MainScreenContext& context) {
  const std::optional<ChartViewCharts> charts =
      ChartViewChartsAt(context.console, context.state, context.state.chart_list.list_cursor);
  // An unreadable entry is reported here and still counts as handled; no view is opened.
  if (!charts) {
    ShowMessageBox(context.console, kEntryUnreadableMessage, kMessageColumn, kMessageRow, 0x4E, 0x4E, "");
    return KeyOutcome::kHandled;
  }
  ChartView view(*charts, context.state.settings, context.steps.write_wheel);
  kit::RunModal(context.console, view);
  return KeyOutcome::kHandled;
}

}  // namespace radix
