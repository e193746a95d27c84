// radix-tool events "LINE" --from D.M.Y --to D.M.Y [--kinds LIST]
//   [--aspects LIST] [--objects LIST] [--offset HOURS] [--format ...]
//
// The events of the natal chart over a span (src/events): transits to the
// natal points with their orbs, aspects between transiting bodies,
// stations, sign and house ingresses, the Moon's phases, progressed
// aspects and the solar and lunar returns, one line each in time order, in
// Greenwich time and, with --offset, local time as well.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "aspects/aspect_catalogue.h"
#include "base/fixed_text.h"
#include "chart/catalogue.h"
#include "ephemeris/chart_driver.h"
#include "events/event_search.h"
#include "front/options.h"
#include "front/tool_commands.h"
#include "front/tool_support.h"
#include "jobs/job.h"
#include "sphere/calendar.h"

namespace radix {

namespace {

// Lists what happens to a natal chart over a span of time. The arguments are gathered in
// EventsOptions and checked, the natal chart is computed as a job, and its positions go with the
// span, groups, bodies and aspects into the request for FindEvents. The search hands over its
// events one by one through a callback that turns each into text fields and prints it at once, so
// nothing is collected or sorted here. The header therefore has to be out before the search
// starts.
constexpr std::string_view kCommand = "events";

// The names --kinds takes, one for each group of events.
struct KindName {
  EventGroup group;
  std::string_view name;
};
// The error text of --kinds spells these names out again, so a new row here needs the same word
// there.
constexpr KindName kKindNames[] = {
    {EventGroup::kTransits, "transits"},   {EventGroup::kMutual, "mutual"},
    {EventGroup::kStations, "stations"},   {EventGroup::kIngresses, "ingresses"},
    {EventGroup::kPhases, "phases"},       {EventGroup::kProgressions, "progressions"},
    {EventGroup::kReturns, "returns"},
};

// What each event is called in the outputs.
std::string_view KindText(EventKind kind) {
  switch (kind) {
    case EventKind::kAspectExact: return "exact";
    case EventKind::kOrbEntered: return "orb entered";
    case EventKind::kOrbLeft: return "orb left";
    case EventKind::kMutualExact: return "mutual exact";
    case EventKind::kMutualOrbEntered: return "mutual orb entered";
    case EventKind::kMutualOrbLeft: return "mutual orb left";
    case EventKind::kStationRetrograde: return "station retrograde";
    case EventKind::kStationDirect: return "station direct";
    case EventKind::kSignIngress: return "sign ingress";
    case EventKind::kHouseIngress: return "house ingress";
    case EventKind::kMoonPhase: return "moon phase";
    case EventKind::kProgressedExact: return "progressed exact";
    case EventKind::kSolarReturn: return "solar return";
    case EventKind::kLunarReturn: return "lunar return";
  }
  // Reached only by a value outside the cases above; the kind column is then empty, and the JSON
  // line leaves the key out.
  return "";
}

constexpr std::string_view kSignNames[] = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                                           "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
constexpr std::string_view kPhaseNames[] = {"new moon", "first quarter", "full moon", "last quarter"};

// What the event reached: a sign, a house, a phase; empty for the others.
std::string ReachedText(const Event& e) {
  switch (e.kind) {
    // Signs are numbered from 1 and the names from 0: 1 gives 12 % 12 = 0, Aries, and 12 gives 23
    // % 12 = 11, Pisces. Adding 11 instead of taking 1 away keeps a zero from becoming a negative
    // index.
    case EventKind::kSignIngress: return std::string(kSignNames[(e.number + 11) % 12]);
    case EventKind::kHouseIngress: return "house " + std::to_string(e.number);
    // The mask keeps the index within the four names: 3 is the last quarter, and 4 would wrap
    // round to the new moon.
    case EventKind::kMoonPhase: return std::string(kPhaseNames[e.number & 3]);
    default: return "";
  }
}

// True for the kinds that relate the body to a second object. FieldsOf asks this before it looks
// up e.other, so a station or an ingress shows no second name whatever that field holds. A new
// aspect kind has to be added here, or its other column stays empty.
bool HasOther(EventKind kind) {
  return kind == EventKind::kAspectExact || kind == EventKind::kOrbEntered || kind == EventKind::kOrbLeft ||
         kind == EventKind::kMutualExact || kind == EventKind::kMutualOrbEntered ||
         kind == EventKind::kMutualOrbLeft || kind == EventKind::kProgressedExact;
}

// "YYYY-MM-DD HH:MM:SS" of a moment, to the nearest second: the moment is
// rounded to its second and read a quarter of a second later, so that the
// hour's rounding cannot fall back into the second before.
std::string DateTimeText(double moment) {
  // Moments count centuries of 36525 days, so one unit is 3,155,760,000 seconds.
  constexpr double kSecondsPerCentury = 36525.0 * 86400.0;
  const double rounded = std::round(moment * kSecondsPerCentury) / kSecondsPerCentury;
  // An instant at 12:00:00.6 rounds to 12:00:01 and is read as 12:00:01.25; the floor below then
  // gives 12:00:01 even if the conversion loses a little.
  const CalendarDate d = DateFromMoment(rounded + 0.25 / kSecondsPerCentury);
  // The cap holds an hour that comes back as 24 at 23:59:59, so that 24:00:00 is never printed.
  const long s = std::min(86399L, static_cast<long>(std::floor(d.hour * 3600.0)));
  char text[48];
  // s counts seconds since midnight: 45296 splits into 12, 34 and 56.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02ld:%02ld:%02ld", static_cast<int>(d.year), d.month, d.day,
                s / 3600, (s / 60) % 60, s % 60);
  return text;
}

// The command line once parsed. from and to are empty until given, and ParseOptions fails without
// them, so RunEventsCommand can read both without asking again.
struct EventsOptions {
  std::string record_line;
  ToolChartOptions chart;
  std::optional<CalendarDate> from, to;
  // Mutual aspects and progressions are not in the default set; they have to be asked for with
  // --kinds.
  EventGroups groups{EventGroup::kTransits, EventGroup::kStations, EventGroup::kIngresses, EventGroup::kPhases,
                     EventGroup::kReturns};
  // Empty when --objects was not given; RunEventsCommand then takes the Sun to Pluto.
  std::optional<ObjectMarks> bodies;
  // Unset drops the local time from the output, while an offset of 0 still shows it, equal to
  // Greenwich time.
  std::optional<double> zone;  // hours east of Greenwich
  enum class Format { kText, kTsv, kCsv, kJsonl } format = Format::kText;
};

// Each word here needs its branch in ApplyOwnOption; one without a branch would fall through to
// ApplyChartOption.
constexpr ToolOption kOwnOptions[] = {{"--from", true},    {"--to", true},   {"--kinds", true}, {"--objects", true},
                                      {"--aspects", true}, {"--offset", true}, {"--format", true}};

// Reads a comma-separated list of object ids into marks that all start as off. The first word that
// is not the id of a moving object ends the reading: problem is filled and nothing is returned. An
// id given twice counts once.
std::optional<ObjectMarks> ParseBodies(std::string_view text, std::string& problem) {
  ObjectMarks marks{};
  marks.fill(kMarkOff);
  std::size_t start = 0;
  // With <= the word after the last comma is read too: "0,1" is taken at 0 and 2 and ends the loop
  // at 4. An empty text or a trailing comma gives an empty word instead of being passed over.
  while (start <= text.size()) {
    // Without a further comma find returns npos; min makes that the text's end. Otherwise comma +
    // 1 would wrap to 0 and the loop would start over.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string word(text.substr(start, comma - start));
    const std::optional<int> id = IntegerArgument(word);
    // The order counts: ObjectAt is called only with an index that IsObjectIndex has accepted.
    if (!id || !IsObjectIndex(*id) || !IsMovingObject(ObjectAt(*id))) {
      problem = "--objects: \"" + word + "\" is not a moving object (ids 0..9, 14, 15, 24, 25, 27, 30)";
      return std::nullopt;
    }
    marks[ObjectAt(*id)] = kMarkCounted;
    start = comma + 1;
  }
  return marks;
}

// Stores one option's value in o and returns the problem text, or nothing when the value was
// taken. An option of this command given twice keeps the later value.
std::optional<std::string> ApplyOwnOption(std::string_view word, const std::string& value, EventsOptions& o) {
  std::string problem;
  if (word == "--from" || word == "--to") {
    const TypedDateTime typed = ParseTypedDateTime(value, 0.0);
    if (!typed.date) return std::string(word) + ": " + TypedTimeProblemText(typed.problem, value);
    (word == "--from" ? o.from : o.to) = *typed.date;
  } else if (word == "--kinds") {
    // The names gather in a set of their own that replaces o.groups at the end, so "--kinds
    // stations" asks for stations alone and does not add to the defaults.
    EventGroups groups;
    std::size_t start = 0;
    while (start <= value.size()) {
      const std::size_t comma = std::min(value.find(',', start), value.size());
      const std::string_view name = std::string_view(value).substr(start, comma - start);
      bool known = false;
      for (const KindName& k : kKindNames) {
        if (k.name == name) {
          groups.Add(k.group);
          known = true;
        }
      }
      // An empty name matches no row, so an empty list and a trailing comma, as in "returns,", are
      // refused here.
      if (!known)
        return "--kinds: \"" + std::string(name) +
               "\" is not one of transits, mutual, stations, ingresses, phases, progressions, returns";
      start = comma + 1;
    }
    o.groups = groups;
  } else if (word == "--objects") {
    o.bodies = ParseBodies(value, problem);
    if (!o.bodies) return problem;
  } else if (word == "--aspects") {
    const std::optional<AspectSet> set = ParseAspectList(value, problem);
    if (!set) return problem;
    // Kept among the chart options, from which RunEventsCommand passes the same set to the search.
    o.chart.aspects = *set;
  } else if (word == "--offset") {
    const TypedHours offset = ParseTypedOffset(value);
    if (!offset.hours) return "--offset: " + TypedTimeProblemText(offset.problem, value);
    o.zone = *offset.hours;
  } else if (word == "--format") {
    if (value == "text") o.format = EventsOptions::Format::kText;
    else if (value == "tsv") o.format = EventsOptions::Format::kTsv;
    else if (value == "csv") o.format = EventsOptions::Format::kCsv;
    else if (value == "jsonl") o.format = EventsOptions::Format::kJsonl;
    else return "--format must be text, tsv, csv or jsonl";
  } else {
    return ApplyChartOption(word, value, o.chart);
  }
  return std::nullopt;
}

// Walks the arguments with the chart options and this command's own in one list. Whether the chart
// line and both dates were given is checked after the walk, since the options may come in any
// order.
std::optional<std::string> ParseOptions(std::span<const std::string> args, EventsOptions& o) {
  const auto apply = [&o](std::string_view word, const std::string& value) { return ApplyOwnOption(word, value, o); };
  std::vector<ToolOption> options(std::begin(kChartOptions), std::end(kChartOptions));
  options.insert(options.end(), std::begin(kOwnOptions), std::end(kOwnOptions));
  if (std::optional<std::string> problem = WalkToolArguments(args, options, o.record_line, apply)) return problem;
  if (o.record_line.empty()) return "missing chart: give \"NAME D.M.Y.H:MMSS(LAT,LON)\"";
  if (!o.from || !o.to) return "give the span as --from D.M.Y and --to D.M.Y";
  return std::nullopt;
}

// One event's fields as the outputs show them.
struct EventFields {
  // local is empty without --offset, and other and reached are empty for the kinds that have none.
  // longitude and motion are numbers already written as text, which JSON takes without quotes.
  std::string greenwich, local, kind, body, aspect, other, reached, longitude, motion;
  bool natal_other = false;  // the other object is the natal chart's
};

EventFields FieldsOf(const Event& e, const std::optional<double>& zone) {
  EventFields f;
  f.greenwich = DateTimeText(e.moment);
  // The offset is in hours and the moment in centuries: 3 hours are 3 / 24 = 0.125 of kOneDay.
  // Shifting before the conversion lets the local date change as well as the hour.
  if (zone) f.local = DateTimeText(e.moment + *zone / 24.0 * kOneDay);
  f.kind = std::string(KindText(e.kind));
  f.body = std::string(ObjectRecordOf(e.body).name);
  f.aspect = AspectName(e.aspect);
  if (HasOther(e.kind)) f.other = std::string(ObjectRecordOf(e.other).name);
  // Only the text format reads this flag, to tell an aspect to a natal point from one between two
  // transiting bodies.
  f.natal_other = GroupOf(e.kind) == EventGroup::kTransits || GroupOf(e.kind) == EventGroup::kProgressions;
  f.reached = ReachedText(e);
  f.longitude = FixedText(e.longitude, 6);
  f.motion = FixedText(e.motion, 6);
  return f;
}

// A field with a comma, a quote or a line break is put in quotes and its own quotes are doubled:
// a"b becomes "a""b". Other fields are returned unchanged.
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Writes one event in the chosen format. The columns of the two table formats must keep the order
// of PrintHeader, with the local time second when there is an offset.
void PrintEvent(const EventFields& f, const EventsOptions& o, std::ostream& out) {
  const bool local = o.zone.has_value();
  switch (o.format) {
    case EventsOptions::Format::kTsv:
    case EventsOptions::Format::kCsv: {
      const bool csv = o.format == EventsOptions::Format::kCsv;
      const char sep = csv ? ',' : '\t';
      const auto cell = [csv](const std::string& s) { return csv ? CsvField(s) : s; };
      out << cell(f.greenwich);
      if (local) out << sep << cell(f.local);
      // Empty fields still get their separator, so that each row has as many columns as the
      // header.
      out << sep << cell(f.kind) << sep << cell(f.body) << sep << cell(f.aspect) << sep << cell(f.other) << sep
          << cell(f.reached) << sep << f.longitude << sep << f.motion << '\n';
      break;
    }
    case EventsOptions::Format::kJsonl: {
      std::string line = "{\"greenwich\":";
      AppendJsonString(line, f.greenwich);
      if (local) {
        line += ",\"local\":";
        AppendJsonString(line, f.local);
      }
      for (const auto& [key, value] : {std::pair{"kind", &f.kind}, std::pair{"body", &f.body},
                                       std::pair{"aspect", &f.aspect}, std::pair{"other", &f.other},
                                       std::pair{"reached", &f.reached}}) {
        // Unlike the table formats, JSON leaves an empty field out, so a reader has to expect
        // objects without aspect, other or reached.
        if (value->empty()) continue;
        line += ",\"";
        line += key;
        line += "\":";
        AppendJsonString(line, *value);
      }
      line += ",\"longitude\":" + f.longitude + ",\"motion\":" + f.motion + "}\n";
      out << line;
      break;
    }
    case EventsOptions::Format::kText: {
      std::string line = f.greenwich + " GMT";
      if (local) line += "  " + f.local;
      line += "  " + f.kind;
      line += "  " + f.body;
      // The other object is printed only along with an aspect: BODY ASPECT natal OTHER for
      // transits and progressions, BODY ASPECT OTHER for mutual aspects.
      if (!f.aspect.empty()) line += " " + f.aspect + (f.natal_other ? " natal " : " ") + f.other;
      if (!f.reached.empty()) line += " " + f.reached;
      line += "  (" + f.longitude + ", " + f.motion + " deg/day)";
      out << line << '\n';
      break;
    }
  }
}

// Only the table formats have a header; for text and JSON Lines this does nothing.
void PrintHeader(const EventsOptions& o, std::ostream& out) {
  if (o.format != EventsOptions::Format::kTsv && o.format != EventsOptions::Format::kCsv) return;
  const char sep = o.format == EventsOptions::Format::kCsv ? ',' : '\t';
  out << "greenwich";
  if (o.zone) out << sep << "local";
  out << sep << "kind" << sep << "body" << sep << "aspect" << sep << "other" << sep << "reached" << sep
      << "longitude" << sep << "motion" << '\n';
}

}  // namespace

// The arguments and the span are checked before the tables are loaded and the chart is computed.
// Each failure returns before PrintHeader, so out stays empty when the status is not 0.
int RunEventsCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(kCommand)
        << "\n"
           "  The events of the natal chart in the span [--from, --to) (Greenwich\n"
           "  dates D.M.Y[.H:MM], the span's end not included), one line each in\n"
           "  time order, to the second:\n"
           "    transits      a transiting body's aspect to a natal point: the moment\n"
           "                  it is exact and the moments its orb (the aspect's own,\n"
           "                  as in the chart view) is entered and left\n"
           "    mutual        the same between two transiting bodies\n"
           "    stations      a body turning retrograde or direct\n"
           "    ingresses     a body entering a sign, or a natal house (a body less\n"
           "                  than the cusp orb before a cusp counts in its house)\n"
           "    phases        new moon, first quarter, full moon, last quarter\n"
           "    progressions  a progressed body's exact aspect to a natal point (one\n"
           "                  day after birth for each year, as the progression table)\n"
           "    returns       the Sun and the Moon back on their natal longitudes\n"
           "  options:\n"
           "    --kinds LIST          default transits,stations,ingresses,phases,returns\n"
           "    --objects LIST        the transiting bodies by id (default 0..9: the Sun\n"
           "                          to Pluto); the natal points are the chart's marks\n"
           "    --aspects LIST|setN   as for the reports (default 1,2,3,4,5)\n"
           "    --offset HOURS         local time as well: hours east of Greenwich (3,\n"
           "                          -3:30, 5.30)\n"
           "    --format text|tsv|csv|jsonl\n"
        << ChartOptionsHelp() << LocalTimeOptionsHelp()
        << "  Each line: the Greenwich (and local) time, the kind, the body, the aspect\n"
           "  and the other object, the sign, house or phase reached, the body's\n"
           "  longitude and its daily motion then (negative: retrograde).\n"
           "  At a pole the natal chart has no houses: house ingresses are left out\n"
           "  and a note says so.\n"
           "  example: radix-tool events \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" "
           "--from 1.1.2027 --to 1.2.2027\n";
    return kToolOk;
  }
  EventsOptions options;
  if (std::optional<std::string> problem = ParseOptions(args, options)) return ToolUsageError(err, kCommand, *problem);
  const double from = MomentFromDate(options.from->year, options.from->month, options.from->day, options.from->hour);
  const double to = MomentFromDate(options.to->year, options.to->month, options.to->day, options.to->hour);
  // Equal dates are refused, as the span would be empty. The negated form also refuses a NaN, for
  // which every comparison is false.
  if (!(to > from)) return ToolUsageError(err, kCommand, "--to must come after --from");
  // The limit is 200 * 365.25 = 73050 days, brought to the unit of a Moment by kOneDay.
  if (to - from > 200.0 * 365.25 * kOneDay) return ToolUsageError(err, kCommand, "the span is limited to 200 years");
  JobRequest request = ToolJobRequest(options.chart, options.record_line);
  // Chiron transits need its table whether or not the natal chart has it.
  if (options.bodies && (*options.bodies)[kChiron] != kMarkOff) request.natal.marks[kChiron] = kMarkCounted;
  const std::optional<EphemerisTables> loaded = StartToolJob(request, kCommand, err);
  if (!loaded) return kToolUsageError;
  const JobResult job = RunChartJob(request, *loaded);
  PrintChartNotes(job.notes, err);

  EventRequest events;
  events.from = from;
  events.to = to;
  events.groups = options.groups;
  if (options.bodies) {
    events.bodies = *options.bodies;
  } else {
    events.bodies.fill(kMarkOff);
    // Relies on the Sun to Pluto having consecutive indexes, 0 to 9.
    for (int k = Index(kSun); k <= Index(kPluto); ++k) events.bodies[ObjectAt(k)] = kMarkCounted;
  }
  events.aspects = options.chart.aspects;
  events.natal = job.natal->positions;
  events.natal_moment = job.natal->input.moment();
  // The cusp orb comes from the job's own request, so that the search places bodies in houses by
  // the same setting as the natal chart.
  events.cusp_orb = request.options.cusp_orb;
  // Built from the same options and tables as the natal job, so that moving and natal positions
  // rest on one set of settings.
  const TheorySource source(request.options, *loaded);
  PrintHeader(options, out);
  const EventNotes notes =
      FindEvents(events, source, [&](const Event& e) { PrintEvent(FieldsOf(e, options.zone), options, out); });
  // Known only once the search has returned. It goes to err, apart from the rows, and leaves the
  // status at 0.
  if (notes.no_houses) err << "note: the natal chart has no houses (a pole): no house ingresses\n";
  return kToolOk;
}

}  // namespace radix
