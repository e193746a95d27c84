// radix-tool chart "NAME D.M.Y.H:MMSS(LAT,LON)" [options]
// radix-tool chart --moment T [--lat X] [--lon Y] [options]
//
// Computes one chart as the workstation does (the slot's data and marks,
// ComputeSlotChart) and prints the 31 objects in ObjectId order
// and the twelve cusps. Only the tables the chart can ask for are loaded
// (Chiron when it is marked, Pluto with --pluto-table), from the current
// folder, RADIX_DATA, or share/radix beside the program's folder. Notes the
// engine raises (a table missing or refused, and why; the house-system
// fallback near the poles) go to stderr as "note: ..." lines, so that stdout
// stays one table; the text format names the table files it used.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "front/rows.h"
#include "front/tool_commands.h"
#include "front/options.h"
#include "front/tool_support.h"
#include "aspects/placement.h"
#include "base/cp866.h"
#include "base/fixed_text.h"
#include "base/text.h"
#include "chart/catalogue.h"
#include "chart/record_line.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/table_files.h"
#include "events/motion.h"
#include "jobs/job.h"
#include "pair/composite.h"
#include "sphere/calendar.h"
#include "sphere/houses.h"

namespace radix {

namespace {

// Computes one chart, from a record line or from a moment and place, and prints it as a text
// table, TSV or JSON. ParseOptions fills ChartCommandOptions, SourceOf turns that into the chart
// source, and StartToolJob and RunChartJob supply the tables and the chart. With a partner line,
// PairChart then replaces the job's chart and notes, so whatever is computed or printed afterwards
// is about the pair. The daily motions must therefore come after that step. The chart goes to out,
// while notes and problems go to err.
constexpr std::string_view kCommand = "chart";


// What the words asked for. The moment and the place are optional values, so that a typed 0
// differs from nothing typed: "--lat 0" beside a record line is still refused, and a missing
// latitude becomes 0 only in SourceOf.
struct ChartCommandOptions {
  std::string record_line;  // the positional words joined
  std::optional<double> moment;
  std::optional<double> latitude;
  std::optional<double> longitude;
  ToolChartOptions chart;
  enum class Format { kText, kTsv, kJson } format = Format::kText;
  bool speeds = false;  // --speeds: each moving object's daily motion and mark
  // --composite LINE2 or --davison LINE2: the relationship's chart with a
  // second chart; --composite-houses mc|cusps: how the composite's houses
  // are found.
  enum class Pair { kNone, kComposite, kDavison } pair = Pair::kNone;
  // Filled together with the pair kind above; it means nothing while that is kNone.
  std::string partner_line;
  // Read only for a composite. The Davison chart gets its houses from its own moment and place.
  CompositeHouses composite_houses = CompositeHouses::kMidheaven;
};

std::string Fixed(double x, int decimals) { return FixedText(x, decimals); }

// The longest object name, for the text table's column.
std::size_t NameWidth() {
  // Taken from the records themselves, so a longer name added there widens the column without a
  // change here.
  std::size_t width = 0;
  for (const ObjectRecord& object : ObjectRecords()) width = std::max(width, object.name.size());
  return width;
}

// Joined to the shared chart options in ParseOptions. The flag says whether a value follows, and a
// name listed here needs its branch in ApplyOwnOption, since what is left over goes to
// ApplyChartOption.
constexpr ToolOption kOwnOptions[] = {
    {"--moment", true}, {"--lat", true}, {"--lon", true}, {"--format", true}, {"--speeds", false},
    {"--composite", true}, {"--davison", true}, {"--composite-houses", true}};

// Applies one option and returns the problem's text, or nothing when it was taken. Only the
// option's own value is judged here, except for a repeated pair option; rules between options wait
// for ParseOptions.
std::optional<std::string> ApplyOwnOption(std::string_view word, const std::string& value, ChartCommandOptions& o) {
  if (word == "--moment") {
    const std::optional<double> t = RealArgument(value);
    if (!t) return "--moment: \"" + value + "\" is not a number";
    if (std::fabs(*t) > kToolMomentLimit) return "--moment must lie between -100 and 100 centuries";
    o.moment = *t;
  } else if (word == "--lat") {
    const std::optional<double> x = RealArgument(value);
    // Both ends are allowed, so the poles themselves can be given.
    if (!x || *x < -90.0 || *x > 90.0) return "--lat must be a latitude from -90 to 90";
    o.latitude = *x;
  } else if (word == "--lon") {
    const std::optional<double> x = RealArgument(value);
    if (!x || *x < -180.0 || *x > 180.0) return "--lon must be a longitude from -180 to 180";
    o.longitude = *x;
  } else if (word == "--speeds") {
    o.speeds = true;
  } else if (word == "--composite" || word == "--davison") {
    // There is room for one partner line, so a second pair option is refused even when it repeats
    // the first; otherwise the later line would silently replace the earlier.
    if (o.pair != ChartCommandOptions::Pair::kNone) return "give one of --composite and --davison, once";
    o.pair = word == "--composite" ? ChartCommandOptions::Pair::kComposite : ChartCommandOptions::Pair::kDavison;
    o.partner_line = value;
  } else if (word == "--composite-houses") {
    if (value == "mc") o.composite_houses = CompositeHouses::kMidheaven;
    else if (value == "cusps") o.composite_houses = CompositeHouses::kCuspMidpoints;
    else return "--composite-houses must be mc or cusps";
  } else if (word == "--format") {
    if (value == "text") o.format = ChartCommandOptions::Format::kText;
    else if (value == "tsv") o.format = ChartCommandOptions::Format::kTsv;
    else if (value == "json") o.format = ChartCommandOptions::Format::kJson;
    else return "--format must be text, tsv or json";
  } else {
    return ApplyChartOption(word, value, o.chart);
  }
  return std::nullopt;
}

// Reads the arguments; on a problem returns its text.
std::optional<std::string> ParseOptions(std::span<const std::string> args, ChartCommandOptions& o) {
  // Lets the walk hand over each option without knowing this command's option type.
  const auto apply = [&o](std::string_view word, const std::string& value) { return ApplyOwnOption(word, value, o); };
  std::vector<ToolOption> options(std::begin(kChartOptions), std::end(kChartOptions));
  options.insert(options.end(), std::begin(kOwnOptions), std::end(kOwnOptions));
  if (std::optional<std::string> problem = WalkToolArguments(args, options, o.record_line, apply)) return problem;
  // These rules are tested after the walk, so the order of the words does not matter. Together
  // they leave exactly one source, a record line or a moment, and allow a typed place only with
  // the moment, as the record line brings its own.
  if (o.record_line.empty() && !o.moment) return "missing chart: give \"NAME D.M.Y.H:MMSS(LAT,LON)\" or --moment T";
  if (!o.record_line.empty() && o.moment) return "give either a record line or --moment, not both";
  if (!o.record_line.empty() && (o.latitude || o.longitude)) return "--lat and --lon go with --moment";
  // The Davison chart may have speeds, because it is computed for an actual moment; a composite is
  // made of midpoints.
  if (o.pair == ChartCommandOptions::Pair::kComposite && o.speeds)
    return "--speeds does not go with --composite: a composite does not move";
  return std::nullopt;
}

// The natal chart the options give: the record line, or the moment's date
// fields (the two always come together) and the place typed.
ChartSource SourceOf(const ChartCommandOptions& o) {
  // Relies on ParseOptions having made sure that a record line is there whenever the moment is
  // not.
  if (!o.moment) return ChartSource::RecordLine(o.record_line, o.chart.marks);
  ChartRecord fields;
  fields.name = "NonName";
  SetChartMoment(fields, *o.moment);
  // A place left out is the equator on the Greenwich meridian, and either coordinate may be given
  // alone.
  fields.geo_latitude = o.latitude.value_or(0.0);
  fields.geo_longitude = o.longitude.value_or(0.0);
  return ChartSource::Fields(fields, o.chart.marks);
}

std::string LongitudeCell(Longitude longitude) {
  // Degrees are asked for only when the longitude was computed. The dash keeps the TSV cell
  // visibly filled, where a batch row leaves it empty.
  return longitude.computed() ? LongitudeText(longitude.degrees()) : "-";
}

// Degrees and minutes within the sign, minutes cut (never 30 00).
std::string WithinSign(double longitude) {
  // For 45.5 the sign is 2, which leaves 15.5 degrees, or 930 minutes, shown as 15 and 30. For
  // 59.999 the 1799.94 minutes are cut to 1799, shown as 29 and 59; rounding would give 30 and 00,
  // which belongs to the next sign. Callers pass the value from ShownLongitude, so this text
  // agrees with the six decimals beside it.
  const double in_sign = longitude - 30.0 * (SignOfLongitude(longitude) - 1);
  const long minutes = static_cast<long>(std::floor(in_sign * 60.0));
  char text[32];
  std::snprintf(text, sizeof text, "%2ld\u00b0%02ld'", minutes / 60, minutes % 60);
  return text;
}

// The speed cells: degrees a day (6 decimals) and the mark, R for
// retrograde, S for a station, D for direct; empty for an object that does
// not move or was not computed.
std::string SpeedCells(const ObjectArray<double>* motions, ObjectId object, char separator) {
  // No motions means the speeds were not asked for, and then there are no cells at all, as the
  // header has no columns for them. This differs from an object without a motion, which gets two
  // empty cells.
  if (!motions) return "";
  const double v = (*motions)[object];
  std::string cells(1, separator);
  // Both separators are written although the cells are empty, so the row keeps as many columns as
  // the header.
  if (!std::isfinite(v)) return cells + separator;
  cells += FixedText(v, 6);
  cells += separator;
  const MotionMark mark = MotionMarkOf(object, v);
  // A station hides the direction here: the cell says S even when the speed is negative. The sign
  // of the speed in the cell before still tells it.
  cells += mark == MotionMark::kStationary ? 'S' : mark == MotionMark::kRetrograde ? 'R' : 'D';
  return cells;
}

// The header and SpeedCells go by the same motions pointer, so the two extra columns appear in
// both or in neither.
void PrintTsv(const Chart& slot, const ChartOptions& options, const ObjectArray<double>* motions,
              std::ostream& out) {
  out << "id\tname\tlongitude\tsign\thouse" << (motions ? "\tspeed\tmotion" : "") << "\n";
  for (const ObjectRecord& object : ObjectRecords()) {
    const Longitude l = slot.positions[object.id];
    out << Index(object.id) << '\t' << object.name << '\t' << LongitudeCell(l) << '\t' << ShownSign(l) << '\t'
        << HouseOf(slot, l, options.cusp_orb) << SpeedCells(motions, object.id, '\t') << '\n';
  }
  // The cusp lines have three fields and start with the word "cusp" where an object's line has its
  // id, which is how a reader tells them apart. All twelve are written even without houses, each
  // then with a dash.
  for (int k = 1; k <= 12; ++k) out << "cusp\t" << k << '\t' << LongitudeCell(slot.positions.cusp(k)) << '\n';
}

// One JSON object: the chart's record and every object, as a batch row
// without its file and line.
void PrintJson(const Chart& slot, const ChartOptions& options, std::ostream& out) {
  BatchColumns columns;
  columns.format = BatchFormat::kJsonl;
  // Every object is listed, not the shorter default of a batch run, so the keys do not depend on
  // the marks; what was not computed is null.
  columns.objects.assign(kAllObjects.begin(), kAllObjects.end());
  columns.cusp_orb = options.cusp_orb;
  columns.settings = NamesSettings(options);
  // Leaves out the file and line, which is why the empty name and the 0 passed below do not show.
  columns.origin = false;
  std::string row;
  AppendBatchRow(columns, {}, 0, slot, row);
  out << row;
}

// Prints the heading, the houses and ephemeris used, the objects, then the cusps. Parts that do
// not apply are left out, so the number of lines varies; TSV and JSON are the formats with a fixed
// shape.
void PrintText(const Chart& slot, const ChartOptions& options, const ChartNotes& result,
               const ObjectArray<double>* motions, std::ostream& out) {
  const bool houses_computed = slot.positions.houses_computed();
  const ChartRecord& r = slot.record();
  // The name is held in CP866, so it is converted to UTF-8 first and only then made fit to show.
  out << ShownText(Cp866ToUtf8(r.name)) << "  " << r.day << '.' << r.month << '.' << r.year << "  "
      << Fixed(r.time_of_day, 4) << " h GMT  latitude " << Fixed(r.geo_latitude, 4) << "  longitude "
      << Fixed(r.geo_longitude, 4) << "  T = " << Fixed(r.moment, 9) << '\n';
  if (houses_computed) {
    // Names the system the houses were really found with, which after a fallback is not the one in
    // the options. It can be read only because the houses are known to be computed.
    out << "houses: " << HouseSystemRecordOf(*slot.positions.house_system).english_name;
    if (result.house_fallback) out << " (fallback from " << HouseSystemRecordOf(options.house_system).english_name << ")";
    out << ", cusp orb " << Fixed(options.cusp_orb, 2);
    if (NamesSettings(options))
      out << (slot.positions.house_latitude == HouseLatitude::kGeographic ? ", geographic latitude"
                                                                          : ", geocentric latitude");
    out << '\n';
  }
  if (NamesSettings(options)) {
    // Present only when the positions came from the precise ephemeris, so it serves both as the
    // test and as the figure shown.
    const std::optional<double> delta_t = slot.positions.precise_delta_t;
    if (delta_t) {
      out << "ephemeris: precise (VSOP87, ELP/MPP02, Pluto and Chiron tables), TT - UT " << Fixed(*delta_t, 3)
          << " s (Espenak and Meeus)\n";
    } else {
      out << "ephemeris: theory\n";
    }
  }
  out << '\n';
  for (const ObjectRecord& object : ObjectRecords()) {
    const int k = Index(object.id);
    const Longitude l = slot.positions[object.id];
    const std::string name = PadRight(object.name, NameWidth());
    out << (k < 10 ? " " : "") << k << "  " << name << "  ";
    if (!l.computed()) {
      out << "   -\n";
      continue;
    }
    // The house is found from the longitude as computed, while the sign and the digits come from
    // the rounded value below.
    const int house = HouseOf(slot, l, options.cusp_orb);
    // One rounded value feeds the sign, the degrees in it and the decimals. A longitude of
    // 29.9999999 becomes 30.000000 and is shown as 0 degrees of the second sign; taken unrounded,
    // it would read 29 degrees 59 of the first beside 30.000000.
    const double shown = ShownLongitude(l.degrees());
    out << WithinSign(shown) << ' ' << Cp866ToUtf8(PadRight(SignAbbreviation(SignOfLongitude(shown)), 8)) << "  "
        << LongitudeText(shown);
    // With speeds, a house of one digit is padded, so that the speeds after it line up.
    if (house != 0) out << "  house " << (motions && house < 10 ? " " : "") << house;
    if (motions && std::isfinite((*motions)[object.id])) {
      const double v = (*motions)[object.id];
      if (house == 0) out << "         ";
      // A negative number brings its own sign; the plus is added for the others, zero included.
      out << "  " << (v < 0 ? "" : "+") << FixedText(v, 6) << " deg/day";
      const MotionMark mark = MotionMarkOf(object.id, v);
      if (mark == MotionMark::kRetrograde) out << "  R";
      // The text shows more than the TSV mark here: a station with a negative speed reads "S R".
      if (mark == MotionMark::kStationary) out << "  S" << (v < 0 ? " R" : "");
    }
    out << '\n';
  }
  // Without houses the cusps have no degrees to read, so the table ends with the objects.
  if (!houses_computed) return;
  out << '\n';
  for (int k = 1; k <= 12; ++k) {
    const double l = ShownLongitude(slot.positions.cusp(k).degrees());
    out << "cusp " << (k < 10 ? " " : "") << k << "  " << WithinSign(l) << ' '
        << Cp866ToUtf8(PadRight(SignAbbreviation(SignOfLongitude(l)), 8)) << "  " << LongitudeText(l) << '\n';
  }
}

// Which table files gave this chart's Chiron and Pluto.
void PrintTablesUsed(const Chart& slot, const ChartOptions& options, const EphemerisTables& tables,
                     std::ostream& out) {
  const bool chiron = slot.positions[kChiron].computed() && tables.chiron.Loaded();
  // Asking for the Pluto table is not enough to name it. Pluto must be marked, the file loaded,
  // and an entry found for this very moment, so the lookup is done again here just for its status.
  const bool pluto = options.pluto_from_file && slot.marks()[kPluto] != 0 && tables.pluto.Loaded() &&
                     ReadPlutoFile(tables.pluto, slot.input.moment()).status == TableStatus::kFound;
  const bool precise = slot.positions.precise_delta_t.has_value();
  // With the precise ephemeris only its own path is named; the separate Pluto and Chiron files are
  // not mentioned.
  if (precise) {
    out << "\nPositions from " << tables.precise.path.string() << '\n';
    return;
  }
  if (!chiron && !pluto) return;
  out << '\n';
  if (pluto) out << "Pluto from  " << tables.pluto.path.string() << '\n';
  if (chiron) out << "Chiron from " << tables.chiron.path.string() << '\n';
}

// The composite or Davison chart of the job's chart with the partner line's,
// put in the job's place (its name both names joined by "+", its notes its
// own). False, with the message on err, when the partner does not read or
// the Davison chart has no mean place.
bool PairChart(const ChartCommandOptions& o, const JobRequest& request, const EphemerisTables& tables,
               JobResult& job, std::ostream& err) {
  JobRequest partner_request = request;
  // The partner takes the first chart's options and marks, so both charts hold the same objects
  // and each can be paired.
  partner_request.natal = ChartSource::RecordLine(o.partner_line, request.natal.marks);
  const std::optional<EphemerisTables> partner_tables = StartToolJob(partner_request, kCommand, err);
  if (!partner_tables) return false;
  const JobResult partner = RunChartJob(partner_request, tables);
  // Printed now because the partner's result ends with this function, and only the pair's own
  // notes are passed back in the job.
  PrintChartNotes(partner.notes, err);
  // Refers into the job's chart, which is replaced near the end of this function; whatever is
  // needed from it must be read before that.
  const Chart& first = *job.natal;
  const Chart& second = *partner.natal;
  Chart pair = first;
  if (o.pair == ChartCommandOptions::Pair::kComposite) {
    pair = ComputeComposite(first, second, request.options, o.composite_houses);
  } else {
    Result<Chart> davison = ComputeDavison(first, second, request.options, tables);
    if (!davison) {
      ToolUsageError(err, kCommand, "the two places are antipodes: a Davison chart has no mean place");
      return false;
    }
    pair = std::move(*davison);
  }
  ChartRecord record = pair.record();
  // Two charts named A and B give "A+B", in the order first, then partner.
  record.name = first.record().name + "+" + second.record().name;
  const ChartNotes notes = pair.notes;
  // The chart is built anew from the changed record, keeping the pair's marks, positions and
  // notes, so the joined name is what the printers find in its record.
  job.natal = Chart{ChartInput::OfRecord(record, pair.input.marks()), pair.positions, notes};
  job.notes = notes;
  return true;
}

}  // namespace

int RunChartCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(kCommand) << "\n"
        << "       radix-tool chart --moment T [--lat X] [--lon Y] [options]\n"
           "  Computes one chart: the database record line (name, day.month.year,\n"
           "  Greenwich time H:MMSS, latitude and longitude in D.MMSS) or a Moment T\n"
           "  (Julian centuries from JD 2415020.0; the date and time follow from it;\n"
           "  latitude and longitude default to 0).\n"
           "  options:\n"
        << ChartOptionsHelp() << LocalTimeOptionsHelp()
        << "    --format text|tsv|json  readable table (default); tab-separated lines\n"
           "                        after a header line: id, name, longitude (6\n"
           "                        decimals, - when not computed), sign 1..12, house\n"
           "                        (0 when none), then cusp, k, longitude for the\n"
           "                        twelve cusps; or one JSON object (as a batch row)\n"
           "    --composite LINE2   the composite with a second chart: each object at\n"
           "                        the nearer midpoint of its two places; the houses\n"
           "                        from the midpoint of the two Midheavens at the\n"
           "                        mean place (or --composite-houses cusps: each cusp\n"
           "                        the midpoint of the two); none when either chart\n"
           "                        has none. Dated at the mean moment and place\n"
           "    --davison LINE2     the Davison chart: the chart of the mean moment at\n"
           "                        the mean place (the middle of the great-circle arc)\n"
           "    --speeds            each moving object's daily motion (degrees a day)\n"
           "                        and its mark: R retrograde, S stationary (within a\n"
           "                        tenth of its mean motion), in TSV the columns\n"
           "                        speed and motion (D, R or S)\n"
           "  pl.dat and chiron.dat are looked for in the current folder, then in\n"
           "  $RADIX_DATA, then in share/radix beside the program's folder; the text\n"
           "  format names the files it used.\n"
           "  Notes (a table missing or refused and why, Topocentric houses taken\n"
           "  where the chosen system has none) go to stderr as lines \"note: ...\".\n"
           "  example: radix-tool chart \"NonName 2.4.1963.1:3000(55.0000,37.0000)\"\n";
    return kToolOk;
  }
  ChartCommandOptions options;
  if (std::optional<std::string> problem = ParseOptions(args, options)) return ToolUsageError(err, kCommand, *problem);
  JobRequest request = ToolJobRequest(options.chart, {});
  // Set before StartToolJob, which goes by the request to decide on the tables; a source set later
  // would not be taken into account.
  request.natal = SourceOf(options);
  // Only the tables this chart can ask for are read.
  const std::optional<EphemerisTables> loaded = StartToolJob(request, kCommand, err);
  if (!loaded) return kToolUsageError;
  const EphemerisTables& tables = *loaded;
  const ChartOptions& chart_options = request.options;
  JobResult job = RunChartJob(request, tables);
  // Printed before PairChart replaces them. With a partner the notes thus come in three groups:
  // the first chart's, the partner's and the pair's.
  PrintChartNotes(job.notes, err);
  if (options.pair != ChartCommandOptions::Pair::kNone) {
    if (!PairChart(options, request, tables, job, err)) return kToolUsageError;
    PrintChartNotes(job.notes, err);
  }
  // Bound only after PairChart, so that it refers to the chart to be shown, be it the single one
  // or the pair.
  const Chart& slot = *job.natal;
  const ChartNotes& result = job.notes;

  // The daily motions, only when asked for: two more charts.
  std::optional<ObjectArray<double>> motions;
  // Uses the chart's final positions and moment, so for a Davison chart these are the motions at
  // the mean moment.
  if (options.speeds) motions = ChartDailyMotions(slot.positions, slot.input.moment(), TheorySource(chart_options, tables));
  // A null pointer tells the printers that speeds were not asked for, and they then leave out the
  // columns altogether.
  const ObjectArray<double>* shown_motions = motions ? &*motions : nullptr;
  if (options.format == ChartCommandOptions::Format::kTsv) {
    PrintTsv(slot, chart_options, shown_motions, out);
  } else if (options.format == ChartCommandOptions::Format::kJson) {
    PrintJson(slot, chart_options, out);
  } else {
    // Only the text format gets a title line; in TSV it would stand before the header, and in JSON
    // outside the object.
    if (options.pair == ChartCommandOptions::Pair::kComposite)
      out << "composite (houses from the midpoint of the "
          << (options.composite_houses == CompositeHouses::kMidheaven ? "Midheavens" : "cusps") << ")\n";
    if (options.pair == ChartCommandOptions::Pair::kDavison) out << "Davison chart\n";
    PrintText(slot, chart_options, result, shown_motions, out);
    PrintTablesUsed(slot, chart_options, tables, out);
  }
  return kToolOk;
}

}  // namespace radix
