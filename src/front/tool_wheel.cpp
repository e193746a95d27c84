// radix-tool wheel "LINE" [--transit "LINE" | --transit-date D.M.Y[.H:MMSS]]
//                  [chart options] [--aspects LIST|setN] -o FILE.pdf|FILE.png|FILE.svg
//
// The chart wheel of a database record line, alone or inside a transit
// chart. It draws with cairo, so it runs in radix-tool-render (radix-tool
// starts it as "radix-tool-render --wheel ..."); the charts are computed
// through the job pipeline as every other command's.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "front/rows.h"
#include "front/tool_commands.h"
#include "front/options.h"
#include "front/problem_words.h"
#include "front/tool_support.h"
#include "atlas/atlas.h"
#include "atlas/chart_clock.h"
#include "atlas/zone.h"
#include "base/cp866.h"
#include "base/data_files.h"
#include "chart/sexagesimal.h"
#include "chart/catalogue.h"
#include "chart/record_line.h"
#include "jobs/chart_source.h"
#include "jobs/job.h"
#include "events/event_search.h"
#include "events/motion.h"
#include "sphere/calendar.h"
#include "sphere/houses.h"
#include "wheel/wheel.h"

namespace radix {

namespace {

constexpr std::string_view kCommand = "wheel";

// The flag beside each name says whether a value follows it. --table is the only one here without
// a value, so ApplyWheelOption ignores the value passed for it. A name added here also needs a
// branch there, or it falls through to ApplyReportOption.
constexpr ToolOption kWheelOptions[] = {
    {"--transit", true}, {"--partner", true}, {"--transit-date", true}, {"--correction", true}, {"--chart-zone", true},
    {"--width", true},   {"--format", true},       {"--return", true},     {"--year", true},
    {"--table", false}};

// Everything the command line says, filled option by option by ApplyWheelOption and checked as a
// whole by ParseWheelOptions. The optional members keep "not given" apart from real values: a
// correction of 0:00 or a return year of 0 is a legal choice.
struct WheelOptions {
  ReportOptions report;
  std::string record_line;
  std::string transit_line;  // --transit or --partner
  bool partner = false;       // the outer chart a second natal chart (--partner)
  std::optional<CalendarDate> transit_date;
  std::optional<double> correction;  // given: the header's local time by it alone
  std::string chart_zone;            // the natal chart's zone when chosen, not the nearest place's
  int width = 1000;
  bool table = false;
  // Empty until --format or the output's extension sets it. After ParseWheelOptions succeeds it
  // holds a value, and RunWheelCommand dereferences it without another check.
  std::optional<canvas::PageFormat> format;
  std::optional<ObjectId> return_body;  // --return solar (the Sun) or lunar (the Moon)
  std::optional<int> return_year;       // --year
};

// D.M.Y (0h) or D.M.Y.H:MM, Greenwich, as typed (chart/typed_time.h).
std::optional<CalendarDate> ParseTransitDate(const std::string& text, std::string& problem) {
  const TypedDateTime typed = ParseTypedDateTime(text, 0.0);
  if (!typed.date) problem = "--transit-date: " + TypedTimeProblemText(typed.problem, text);
  return typed.date;
}

// Stores one option and returns nothing on success, or the text of the problem. It looks at one
// option at a time; conflicts between options wait for ParseWheelOptions, because the options may
// come in any order. The one exception is --transit against --partner, which share a field.
std::optional<std::string> ApplyWheelOption(std::string_view name, const std::string& value, WheelOptions& o) {
  std::string problem;
  if (name == "--transit" || name == "--partner") {
    // Both options fill transit_line, so a line already there means one of the two came before.
    // Without this check the second would silently replace the first, and the partner flag with
    // it.
    if (!o.transit_line.empty()) return "give one of --transit and --partner, once";
    o.transit_line = value;
    o.partner = name == "--partner";
  } else if (name == "--transit-date") {
    o.transit_date = ParseTransitDate(value, problem);
    if (!o.transit_date) return problem;
  } else if (name == "--correction") {
    const TypedHours hours = ParseTypedOffset(value);
    if (!hours.hours) return "--correction: " + TypedTimeProblemText(hours.problem, value);
    o.correction = *hours.hours;
  } else if (name == "--chart-zone") {
    if (!IsZoneName(value)) return "--chart-zone takes an IANA time zone such as Asia/Kolkata";
    o.chart_zone = value;
  } else if (name == "--width") {
    const std::optional<int> width = IntegerArgument(value);
    if (!width || *width < wheel::kMinimumPngWidth || *width > wheel::kMaximumPngWidth)
      return "--width takes " + std::to_string(wheel::kMinimumPngWidth) + " to " +
             std::to_string(wheel::kMaximumPngWidth) + " pixels";
    o.width = *width;
  } else if (name == "--return") {
    if (value == "solar") o.return_body = kSun;
    else if (value == "lunar") o.return_body = kMoon;
    else return "--return takes solar or lunar";
  } else if (name == "--year") {
    const std::optional<int> year = IntegerArgument(value);
    if (!year || *year < -3000 || *year > 3000) return "--year takes a year from -3000 to 3000";
    o.return_year = *year;
  } else if (name == "--table") {
    o.table = true;
  } else if (name == "--format") {
    // FormatOfName reads the format from a file name's ending, so the bare word gets a dot: "svg"
    // is looked up as ".svg".
    o.format = canvas::FormatOfName("." + value);
    if (!o.format) return "--format takes pdf, png or svg";
  } else {
    // A name that is none of the wheel's own belongs to the options shared with the other report
    // commands, and the problem text comes from there.
    return ApplyReportOption(name, value, o.report);
  }
  return std::nullopt;
}

// Walks the arguments first and only then checks combinations, when all values are known. On
// success the record line is not empty, at most one source of an outer chart is set, and the
// format is known; RunWheelCommand relies on all three.
std::optional<std::string> ParseWheelOptions(std::span<const std::string> args, WheelOptions& o) {
  const auto apply = [&o](std::string_view name, const std::string& value) { return ApplyWheelOption(name, value, o); };
  if (auto problem = WalkToolArguments(args, ReportOptionList(kWheelOptions), o.record_line, apply)) return problem;
  if (o.record_line.empty()) return "missing chart: give \"NAME D.M.Y.H:MMSS(LAT,LON)\"";
  // A partner's line is kept in transit_line too, so this check and the one for --return refuse
  // --partner in the same way.
  if (!o.transit_line.empty() && o.transit_date) return "give --transit or --transit-date, not both";
  // The two differ when just one of them was given. Past this line, a return body implies a year,
  // so RunWheelCommand may read the year after testing the body alone.
  if (o.return_body.has_value() != o.return_year.has_value()) return "--return and --year go together";
  if (o.return_body && (!o.transit_line.empty() || o.transit_date))
    return "a return is the outer chart: give --return or --transit, not both";
  if (o.correction && !o.chart_zone.empty()) return "give --correction or --chart-zone, not both";
  if (auto problem = CheckReportOutput(o.report)) return problem;
  // A given --format wins over the output's ending. With -o - there is no ending to read, so the
  // format has to be named.
  if (!o.format) o.format = canvas::FormatOfName(o.report.output);
  if (!o.format) return "the output must end in .pdf, .png or .svg (or give --format)";
  return std::nullopt;
}

// The clocks of the charts' places: the zone of the nearest place of the
// atlas (the chosen zone for the natal chart), with the place named when it
// lies within 30 km. Without the atlas or the zone the header takes the
// start correction, and a note under the wheel and on stderr says so.
class WheelClocks {
 public:
  WheelClocks(const std::string& chart_zone, std::ostream& err, std::vector<std::string>& notes)
      : chart_zone_(chart_zone), err_(err), notes_(notes) {}

  // Gives the clock for one chart's moment and place, or nothing when the zone cannot be found;
  // the chart then keeps the start correction. The chosen zone applies to the natal chart alone,
  // and the outer chart goes by its own nearest place.
  std::optional<wheel::WheelClock> Of(const ChartRecord& chart, bool natal) {
    const double moment = chart.moment;
    if (natal && !chart_zone_.empty()) {
      const std::optional<Zone> zone = LoadZone(chart_zone_);
      if (zone) return Clock(ClockInZone(*zone, moment, chart.geo_longitude), chart);
      // A chosen zone that cannot be loaded does not fall back to the nearest place's zone: the
      // user asked for a particular one, so the header takes the correction and the note names the
      // zone.
      Note("the system has no time zone " + chart_zone_);
      return std::nullopt;
    }
    if (!Ready()) return std::nullopt;
    const std::optional<ChartClock> clock = ClockOfPlace(
        *atlas_, NearestAtlasPlace(*atlas_, chart.geo_latitude, chart.geo_longitude), chart.geo_longitude, moment);
    if (!clock) Note("the system has no time zone of the place's atlas entry");
    return clock ? Clock(*clock, chart) : std::optional<wheel::WheelClock>();
  }

 private:
  // Loads the atlas at the first chart that needs it and remembers the attempt, so a failed load
  // is not repeated for the second chart. With --chart-zone and no outer chart the atlas is not
  // read at all.
  bool Ready() {
    if (!tried_) {
      tried_ = true;
      AtlasLoad loaded = LoadAtlas(ProgramDataDirectories());
      atlas_ = std::move(loaded.atlas);
      if (!atlas_) Note(Cp866ToUtf8(loaded.problem));
    }
    return atlas_.has_value();
  }
  wheel::WheelClock Clock(const ChartClock& clock, const ChartRecord& chart) const {
    wheel::WheelClock shown{clock.offset_seconds, clock.local_mean_time, clock.zone, ""};
    // The atlas may be absent here, since a chosen zone is handled before Ready is called. The
    // distance decides only whether the place is named: a chart 45 km from its nearest place still
    // takes that place's zone, but its place stays an empty string.
    if (atlas_ && clock.place != kNoAtlasIndex) {
      const AtlasPlace place = atlas_->Place(clock.place);
      if (DistanceKm(chart.geo_latitude, chart.geo_longitude, place.latitude, place.longitude) <= 30.0)
        shown.place = Cp866ToUtf8(AtlasPlaceName(*atlas_, clock.place));
    }
    return shown;
  }
  // Reports the first problem only. When both charts fail, usually for the same reason, one line
  // on stderr and one under the wheel are enough. The reason itself goes to stderr; the wheel
  // carries a fixed Russian sentence.
  void Note(std::string problem) {
    if (noted_) return;
    noted_ = true;
    // The note has to stay on one line, so each CR LF pair in the message becomes a space:
    // "a\r\nb" is shown as "a b". The loop ends because a replacement cannot form a new pair.
    for (std::size_t at = problem.find("\r\n"); at != std::string::npos; at = problem.find("\r\n")) problem.replace(at, 2, " ");
    err_ << "note: local time by the correction " << FormatHoursMinutes(kStartGreenwichCorrection)
         << " h: " << ShownText(problem) << '\n';
    notes_.push_back("Местное время по поправке " + FormatHoursMinutes(kStartGreenwichCorrection) +
                     " ч: часовой пояс места не найден.");
  }

  // This reference and the two below are not owned: the zone name, the stream and the note list
  // must outlive the object. In RunWheelCommand the list is the request's own, so a note added
  // here reaches the drawing.
  const std::string& chart_zone_;
  std::ostream& err_;
  std::vector<std::string>& notes_;
  bool tried_ = false;
  bool noted_ = false;
  std::optional<Atlas> atlas_;
};

}  // namespace

// Parses the options, computes the natal chart, then builds at most one second job from a typed
// line, a date or a return, and computes it with the same tables. The request for DrawWheel is
// filled from both results, and the bytes are written only when the drawing succeeds. The return
// value is the tool's exit code.
int RunWheelCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(kCommand) << "\n"
        << "  The chart wheel of a database record line: the zodiac, the houses, every\n"
           "  computed object and the aspects of the set, with a header and a legend in\n"
           "  Russian, on an A4 page as PDF, PNG or SVG (by the output's name).\n"
           "    --transit \"LINE\"     a transit chart around it (a bi-wheel)\n"
           "    --partner \"LINE\"     a second person's natal chart around it (a\n"
           "                        synastry bi-wheel, each chart named; the aspects\n"
           "                        between the two)\n"
           "    --transit-date D.M.Y[.H:MMSS]  the transit chart of that Greenwich moment\n"
           "                        at the natal place\n"
           "    --correction H:MM   the header's local time = Greenwich + H:MM (5:30 or 5.30\n"
           "                        for India); without it each chart's own: the time zone of\n"
           "                        the nearest place of the atlas, with its history and local\n"
           "                        mean time before standard time\n"
           "    --chart-zone ZONE   the natal chart's time zone instead (Asia/Kolkata)\n"
           "    --return solar|lunar --year Y  the solar (or lunar) return of year Y around\n"
           "                        it: the chart of the moment the Sun (the Moon: from\n"
           "                        1 January of Y on) is back on its natal longitude, at\n"
           "                        the natal place\n"
           "    --width N           PNG pixels across the page (1000)\n"
           "    --format pdf|png|svg  for -o - (standard output)\n"
           "    --table             the positions, the cusps and the aspect grid beside\n"
           "                        the wheel, on a page twice as wide (A3 across)\n"
        << ChartOptionsHelp() << ReportOptionsHelp() << LocalTimeOptionsHelp()
        << "  example: radix-tool wheel \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" -o wheel.pdf\n";
    return kToolOk;
  }
  WheelOptions options;
  if (auto problem = ParseWheelOptions(args, options)) return ToolUsageError(err, kCommand, *problem);
  // The natal chart through the job pipeline, as every command computes
  // its charts; the transit chart as a second job of the same options.
  const JobRequest natal_job = ToolJobRequest(options.report.chart, options.record_line);
  std::optional<JobRequest> transit_job;
  if (!options.transit_line.empty()) {
    ChartRecord record;
    std::vector<std::string> notes;
    // The line is read here only to check it, so that a mistake is reported under the option's own
    // name before the tables are loaded. The record and notes of this reading are dropped; the job
    // gets the typed line again.
    if (Status read = ReadChartSource(ChartSource::RecordLine(options.transit_line, {}), record, notes); !read)
      return ToolUsageError(err, kCommand, (options.partner ? "--partner: " : "--transit: ") + ProblemText(read.problem()));
    transit_job = ToolJobRequest(options.report.chart, options.transit_line);
  }
  const std::optional<EphemerisTables> tables = StartToolJob(natal_job, kCommand, err);
  if (!tables) return kToolUsageError;
  const JobResult natal = RunChartJob(natal_job, *tables);
  PrintChartNotes(natal.notes, err);
  if (options.transit_date) {
    // The transit moment at the natal place.
    ChartRecord record = natal.natal->record();
    const CalendarDate& d = *options.transit_date;
    SetChartDate(record, d.year, d.month, d.day, d.hour);
    // Written as a negated comparison so that a moment that is not a number is refused too; a
    // plain "greater than" test would let it pass.
    if (!(std::fabs(record.moment) <= kToolMomentLimit))
      return ToolUsageError(err, kCommand, "--transit-date lies more than 100 centuries from 1900");
    // Copying the natal job keeps every calculation option the same for both charts; only the
    // source of the chart is replaced.
    transit_job = natal_job;
    transit_job->natal = ChartSource::Fields(record, natal_job.natal.marks);
  }
  std::optional<std::string> return_note;
  if (options.return_body) {
    // The return chart at the natal place: the first moment in the year
    // (the lunar one: from its 1 January on) the body is back on its natal
    // longitude.
    const TheorySource source(natal_job.options, *tables);
    const ObjectId body = *options.return_body;
    const double from = MomentFromDate(*options.return_year, 1, 1, 0.0);
    // The Sun is searched through the whole calendar year, so 2024 gives 1 January 2024 to 1
    // January 2025. The Moon goes round the zodiac in a little over 27 days, so 40 days from 1
    // January hold at least one return.
    const double to = body == kSun ? MomentFromDate(*options.return_year + 1, 1, 1, 0.0) : from + 40 * kOneDay;
    // The target longitude comes from the same source as the search, with the same options, so
    // both sides of the comparison are measured alike.
    const double longitude = source.LongitudeAt(natal.natal->input.moment(), body);
    const std::optional<double> back = FindReturn(source, body, longitude, from, to);
    if (!back) return ToolUsageError(err, kCommand, "no return in that year (the body is not computed then)");
    ChartRecord record = natal.natal->record();
    SetChartMoment(record, *back);
    transit_job = natal_job;
    transit_job->natal = ChartSource::Fields(record, natal_job.natal.marks);
    const CalendarDate d = DateFromMoment(*back);
    // Rounding can reach the end of the day: an hour of 23.99999 gives 86399.96 seconds, which
    // rounds to 86400 and would print as 24:00:00. The cap holds it at 23:59:59 of the same date.
    const long seconds = std::min(86399L, std::lround(d.hour * 3600.0));
    char text[96];
    std::snprintf(text, sizeof text, "%s: %02d.%02d.%04d %02ld:%02ld:%02ld Гр.",
                  body == kSun ? "Солнечный возврат" : "Лунный возврат", d.day, d.month, static_cast<int>(d.year),
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    // The text is copied into a string here because the buffer is filled again at once with the
    // English note for stderr.
    return_note = text;
    std::snprintf(text, sizeof text, "note: %s return %04d-%02d-%02d %02ld:%02ld:%02ld GMT\n",
                  body == kSun ? "solar" : "lunar", static_cast<int>(d.year), d.month, d.day, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    err << text;
  }
  wheel::WheelRequest request{*natal.natal};
  if (return_note) request.notes.push_back(*return_note);
  if (transit_job) {
    // Runs whichever outer chart was set up above. Its notes go to stderr only, while the natal
    // chart's also go under the wheel.
    const JobResult transit = RunChartJob(*transit_job, *tables);
    for (const std::string& note : transit.source_notes) err << "note: " << ShownText(note) << '\n';
    PrintChartNotes(transit.notes, err);
    request.transit = transit.natal;
    request.partner = options.partner;
  }
  // The natal chart's notes stand under the wheel as well.
  for (std::string line : ChartNoteLines(natal.notes))
    request.notes.push_back(line.rfind("note: ", 0) == 0 ? line.substr(6) : line);
  if (const auto planet = options.report.chart.chart.node_planet)
    request.planet_node_name = Cp866ToUtf8(PlanetNodeFullName(*planet));
  request.aspects = options.report.chart.aspects;
  request.name_settings = NamesSettings(options.report.chart.chart);
  // With a given correction no clock is looked up, so neither the atlas nor a zone is loaded and
  // no note about them can appear.
  if (options.correction) {
    request.greenwich_correction = *options.correction;
  } else {
    WheelClocks clocks(options.chart_zone, err, request.notes);
    request.natal_clock = clocks.Of(request.natal.record(), true);
    if (request.transit) request.transit_clock = clocks.Of(request.transit->record(), false);
  }
  // The retrograde objects' labels take their mark.
  const TheorySource motion_source(natal_job.options, *tables);
  const auto retrograde = [&motion_source](const Chart& chart) {
    const ObjectArray<double> motion = ChartDailyMotions(chart.positions, chart.input.moment(), motion_source);
    ObjectArray<bool> backwards{};
    // Only a motion below zero counts as retrograde; an object whose daily motion is exactly 0
    // gets no mark.
    for (ObjectId object : kAllObjects) backwards[object] = motion[object] < 0;
    return backwards;
  };
  request.natal_retrograde = retrograde(request.natal);
  if (request.transit) request.transit_retrograde = retrograde(*request.transit);
  request.format = *options.format;
  request.png_width = options.width;
  request.table = options.table;
  request.cusp_orb = options.report.chart.chart.cusp_orb;
  std::string bytes;
  // The whole picture is built in memory first, so a failed drawing returns before
  // WriteReportBytes and no partial picture is written.
  if (auto problem = wheel::DrawWheel(request, bytes)) {
    err << "radix-tool wheel: cannot draw the wheel: " << ShownText(*problem) << '\n';
    return kToolFileError;
  }
  return WriteReportBytes(bytes, options.report, kCommand, out, err);
}

}  // namespace radix
