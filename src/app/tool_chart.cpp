// radix-tool chart "NAME D.M.Y.H:MMSS(LAT,LON)" [options]
// radix-tool chart --moment T [--lat X] [--lon Y] [options]
//
// Computes one chart as the workstation does (ResetLongitudes, the slot's
// data and marks, ComputeChart) and prints the 31 objects in ObjectId order
// and the twelve cusps. Notes the engine raises (Pluto table missing, a bad
// table file, the house-system fallback near the poles) go to stderr as
// "note: ..." lines, so that stdout stays one table.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/tool_commands.h"
#include "app/tool_support.h"
#include "base/cp866.h"
#include "base/text.h"
#include "chart/catalogue.h"
#include "chart/record_line.h"
#include "ephemeris/chart_driver.h"
#include "settings/settings.h"
#include "sphere/calendar.h"
#include "sphere/houses.h"
#include "sphere/placement.h"

namespace radix {

namespace {

constexpr std::string_view kCommand = "chart";

// Moments far outside the calendar the data entry accepts (-3000 to 3000)
// are refused; this leaves room around it.
constexpr double kMomentLimit = 100.0;

// Indexed by the house-system number, the same 0..5 that --houses takes, so the order here must
// match the help text. PrintText uses it both for the system chosen and for the one actually used.
constexpr std::string_view kHouseSystemNames[kHouseSystemCount] = {
    "Topocentric", "Placidus", "Regiomontanus", "Campanus", "Koch", "Equal from the Ascendant"};

// What ParseOptions gathers for FillSlot and RunChartCommand. Once ParseOptions succeeds, exactly
// one of record_line and moment is given. The optionals keep "not given" apart from zero: --lat 0
// beside a record line is still refused, while a missing --lat beside --moment becomes 0.
struct ChartOptions {
  std::string record_line;  // UTF-8, the positional words joined
  std::optional<double> moment;
  std::optional<double> latitude;
  std::optional<double> longitude;
  Settings settings;
  // The set used when --marks is absent; a --marks option replaces it whole and is not merged into
  // it.
  ObjectMarks marks = StandardObjectSet(1);
  bool tsv = false;
};

// Plain decimal text with a fixed number of decimals. snprintf cuts at the end of the buffer
// instead of writing past it.
std::string Fixed(double x, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  return text;
}

// A longitude in [0, 360) with 6 decimals; one a hair below 360 that the
// rounding would print as 360.000000 is the same direction as 0.000000.
std::string LongitudeText(double longitude) {
  std::string text = Fixed(longitude, 6);
  // Comparing the finished text catches just the values that round up: 359.9999997 prints as
  // 360.000000 and becomes 0.000000, while 359.9999994 stays 359.999999.
  return text == "360.000000" ? "0.000000" : text;
}

// ID=MARK,ID=MARK,...: the listed objects get their marks, the rest are off.
std::optional<ObjectMarks> ParseMarkList(std::string_view text, std::string& problem) {
  // The braces set each mark to 0, which is what leaves the objects missing from the list switched
  // off.
  ObjectMarks marks{};
  const std::vector<std::string> items = SplitWords(text, ",");
  if (items.empty()) {
    problem = "empty --marks list";
    return std::nullopt;
  }
  for (const std::string& item : items) {
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos) {
      problem = "--marks item \"" + item + "\" is not ID=MARK";
      return std::nullopt;
    }
    const std::optional<int> id = IntegerArgument(item.substr(0, eq));
    const std::optional<int> mark = IntegerArgument(item.substr(eq + 1));
    if (!id || *id < 0 || *id >= kObjectCount) {
      problem = "--marks: object id in \"" + item + "\" must be 0..30";
      return std::nullopt;
    }
    if (!mark || (*mark != 0 && *mark != 1 && *mark != 9 && *mark != 17)) {
      problem = "--marks: mark in \"" + item + "\" must be 0, 1, 9 or 17";
      return std::nullopt;
    }
    // A repeated id is not an error, the later item wins: "3=1,3=9" leaves object 3 with mark 9.
    marks[static_cast<std::size_t>(*id)] = static_cast<ObjectMark>(*mark);
  }
  return marks;
}

// Tries the fixed words first and the list last. A text such as "std6" matches neither fixed form
// and has no '=', so it gets the general message about the accepted forms instead of a complaint
// about a list item.
std::optional<ObjectMarks> ParseMarks(std::string_view text, std::string& problem) {
  if (text == "all") {
    ObjectMarks marks;
    marks.fill(kMarkCounted);
    return marks;
  }
  // The length is tested first, so text[3] exists when it is read; "std3" then gives '3' - '0' =
  // 3.
  if (text.size() == 4 && text.substr(0, 3) == "std" && text[3] >= '1' && text[3] <= '5') {
    return StandardObjectSet(text[3] - '0');
  }
  if (text.find('=') == std::string_view::npos) {
    problem = "--marks must be std1..std5, all or ID=MARK,...";
    return std::nullopt;
  }
  return ParseMarkList(text, problem);
}

// Reads the arguments; on a problem returns its text.
std::optional<std::string> ParseOptions(std::span<const std::string> args, ChartOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string word = args[i];
    if (word.rfind("--", 0) != 0) {
      // A record line typed without quotes arrives as several words and is put together again with
      // single spaces. A word with one leading dash also lands here, unless an option before it
      // has taken it as its value.
      if (!o.record_line.empty()) o.record_line += ' ';
      o.record_line += word;
      continue;
    }
    std::string value;
    bool has_value = false;
    // Both "--name value" and "--name=value" are accepted. The cut is at the first '=', so
    // "--marks=3=1,4=9" gives the option --marks and the value "3=1,4=9".
    const std::size_t eq = word.find('=');
    if (eq != std::string::npos) {
      value = word.substr(eq + 1);
      word = word.substr(0, eq);
      has_value = true;
    }
    if (word == "--pluto-table") {
      if (has_value) return "--pluto-table takes no value";
      o.settings.pluto_from_file = true;
      continue;
    }
    // Tested before a value is fetched, so an unknown option at the end of the line is reported as
    // unknown and not as lacking a value. A new option that takes a value must be added here as
    // well as to the chain below.
    const bool known = word == "--moment" || word == "--lat" || word == "--lon" || word == "--houses" ||
                       word == "--marks" || word == "--node-planet" || word == "--cusp-orb" || word == "--format";
    if (!known) return "unknown option " + word;
    if (!has_value) {
      if (i + 1 >= args.size()) return word + " needs a value";
      // Stepping i keeps the value from being read again as part of the record line. It is taken
      // whatever it starts with, so "--lon -37.5" works.
      value = args[++i];
    }
    if (word == "--moment") {
      const std::optional<double> t = RealArgument(value);
      if (!t) return "--moment: \"" + value + "\" is not a number";
      if (std::fabs(*t) > kMomentLimit) return "--moment must lie between -100 and 100 centuries";
      o.moment = *t;
    } else if (word == "--lat") {
      const std::optional<double> x = RealArgument(value);
      if (!x || *x < -90.0 || *x > 90.0) return "--lat must be a latitude from -90 to 90";
      o.latitude = *x;
    } else if (word == "--lon") {
      const std::optional<double> x = RealArgument(value);
      if (!x || *x < -180.0 || *x > 180.0) return "--lon must be a longitude from -180 to 180";
      o.longitude = *x;
    } else if (word == "--houses") {
      const std::optional<int> h = IntegerArgument(value);
      if (!h || *h < 0 || *h >= kHouseSystemCount) return "--houses must be 0..5";
      o.settings.house_system = static_cast<std::uint8_t>(*h);
    } else if (word == "--marks") {
      std::string problem;
      const std::optional<ObjectMarks> marks = ParseMarks(value, problem);
      if (!marks) return problem;
      o.marks = *marks;
    } else if (word == "--node-planet") {
      const std::optional<int> p = IntegerArgument(value);
      if (!p || *p < kMercury || *p > kPluto) return "--node-planet must be 2..9 (Mercury to Pluto)";
      o.settings.node_planet = static_cast<std::uint8_t>(*p);
    } else if (word == "--cusp-orb") {
      const std::optional<double> x = RealArgument(value);
      if (!x || *x < 0.0 || *x > 30.0) return "--cusp-orb must be a number of degrees from 0 to 30";
      o.settings.cusp_orb = *x;
    } else if (word == "--format") {
      if (value == "tsv") {
        o.tsv = true;
      } else if (value == "text") {
        o.tsv = false;
      } else {
        return "--format must be text or tsv";
      }
    }
  }
  // An empty argument leaves record_line empty and so counts as no chart given.
  if (o.record_line.empty() && !o.moment) return "missing chart: give \"NAME D.M.Y.H:MMSS(LAT,LON)\" or --moment T";
  if (!o.record_line.empty() && o.moment) return "give either a record line or --moment, not both";
  if (!o.record_line.empty() && (o.latitude || o.longitude)) return "--lat and --lon go with --moment";
  return std::nullopt;
}

// The slot's data from the options: the record line's fields (its moment
// from the date fields) or the moment's date fields.
std::optional<std::string> FillSlot(const ChartOptions& o, ChartSlot& slot) {
  // Here the date fields follow from the moment; for a record line below it is the reverse. Either
  // way the slot ends with both, which PrintText shows side by side.
  if (o.moment) {
    slot.name = "NonName";
    slot.moment = *o.moment;
    const CalendarDate date = DateFromMoment(slot.moment);
    slot.year = date.year;
    slot.month = date.month;
    slot.day = date.day;
    slot.time_of_day = date.hour;
    slot.geo_latitude = o.latitude.value_or(0.0);
    slot.geo_longitude = o.longitude.value_or(0.0);
    return std::nullopt;
  }
  const std::string line = Cp866FromUtf8(o.record_line);
  // Converting back and comparing finds a character lost on the way into code page 866, without
  // depending on what the converter puts in its place.
  if (Cp866ToUtf8(line) != o.record_line) return "the record line holds characters that code page 866 lacks";
  const RecordLineWords words = SplitRecordLine(line);
  if (words.name.empty()) return "empty record line";
  if (words.data.empty()) return "the record line has no date after the name";
  slot.name = words.name;
  const RecordLineError error = ReadRecordData(words.data, slot);
  if (error != RecordLineError::kNone) return "invalid record line: " + std::string(RecordLineErrorText(error));
  // Must follow ReadRecordData, which fills the date fields used here.
  slot.moment = MomentFromDate(slot.year, slot.month, slot.day, slot.time_of_day);
  // The same bound as for --moment: far beyond it the theories give no
  // numbers (an eccentricity leaves the ellipse) and nothing can be printed.
  if (!(std::fabs(slot.moment) <= kMomentLimit)) return "the record line's date lies more than 100 centuries from 1900";
  return std::nullopt;
}

// The test to make before a longitude is used for a sign, a house or a printed angle, since
// kNotComputed is a marker and not a direction.
bool Computed(double longitude) { return longitude != kNotComputed; }

int SignOf(double longitude) { return Computed(longitude) ? SignOfLongitude(longitude) : 0; }

// An Ascendant that was not computed stands for houses that were not computed, the same test
// RunChartCommand makes, so the house is then 0.
int HouseOf(const ChartSlot& slot, double longitude, double cusp_orb) {
  if (!Computed(longitude) || !Computed(slot.longitudes[kAscendant])) return 0;
  return HouseOfLongitude(slot, longitude, cusp_orb);
}

// Degrees and minutes within the sign, minutes cut (never 30 00).
std::string WithinSign(double longitude) {
  // Signs count from 1, so sign 2 starts at 30. For 45.999 this leaves 15.999 degrees, or 959.94
  // minutes, cut to 959 and printed as 15 degrees 59. Rounding could turn 29.9999 into 30 00,
  // which belongs to the next sign.
  const double in_sign = longitude - 30.0 * (SignOfLongitude(longitude) - 1);
  const long minutes = static_cast<long>(std::floor(in_sign * 60.0));
  char text[32];
  std::snprintf(text, sizeof text, "%2ld\u00b0%02ld'", minutes / 60, minutes % 60);
  return text;
}

// The number of lines is the same for any chart: what was not computed is printed as "-" with sign
// and house 0, and the cusp lines appear even without houses.
void PrintTsv(const ChartSlot& slot, const Settings& settings, std::ostream& out) {
  for (int k = 0; k < kObjectCount; ++k) {
    const double l = slot.longitudes[static_cast<std::size_t>(k)];
    out << k << '\t' << Cp866ToUtf8(ObjectShortName(k)) << '\t' << (Computed(l) ? LongitudeText(l) : "-") << '\t'
        << SignOf(l) << '\t' << HouseOf(slot, l, settings.cusp_orb) << '\n';
  }
  // Cusps are numbered from 1, and kCuspObject gives the place of each among the slot's
  // longitudes.
  for (int k = 1; k <= 12; ++k) {
    const double l = slot.longitudes[kCuspObject[static_cast<std::size_t>(k)]];
    out << "cusp\t" << k << '\t' << (Computed(l) ? LongitudeText(l) : "-") << '\n';
  }
}

void PrintText(const ChartSlot& slot, const Settings& settings, const ChartResult& result, bool houses_computed,
               std::ostream& out) {
  out << Cp866ToUtf8(slot.name) << "  " << slot.day << '.' << slot.month << '.' << slot.year << "  "
      << Fixed(slot.time_of_day, 4) << " h GMT  latitude " << Fixed(slot.geo_latitude, 4) << "  longitude "
      << Fixed(slot.geo_longitude, 4) << "  T = " << Fixed(slot.moment, 9) << '\n';
  if (houses_computed) {
    // The remainder keeps the index inside the table of names. The chosen system needs none, as
    // ParseOptions has held it to 0..5.
    out << "houses: " << kHouseSystemNames[result.house_system_used % kHouseSystemCount];
    if (result.house_fallback) out << " (fallback from " << kHouseSystemNames[settings.house_system] << ")";
    out << ", cusp orb " << Fixed(settings.cusp_orb, 2) << '\n';
  }
  out << '\n';
  for (int k = 0; k < kObjectCount; ++k) {
    const double l = slot.longitudes[static_cast<std::size_t>(k)];
    // Padded while still in code page 866, where a character is one byte. In UTF-8 a Cyrillic
    // letter takes two, and padding by bytes would put the columns out of line.
    std::string name = Cp866ToUtf8(PadRight(ObjectShortName(k), 10));
    out << (k < 10 ? " " : "") << k << "  " << name << "  ";
    if (!Computed(l)) {
      out << "   -\n";
      continue;
    }
    const int house = HouseOf(slot, l, settings.cusp_orb);
    out << WithinSign(l) << ' ' << Cp866ToUtf8(PadRight(SignAbbreviation(SignOfLongitude(l)), 8)) << "  "
        << LongitudeText(l);
    if (house != 0) out << "  house " << house;
    out << '\n';
  }
  // The cusp lines below call WithinSign without testing each longitude, so they rely on this
  // return.
  if (!houses_computed) return;
  out << '\n';
  for (int k = 1; k <= 12; ++k) {
    const double l = slot.longitudes[kCuspObject[static_cast<std::size_t>(k)]];
    out << "cusp " << (k < 10 ? " " : "") << k << "  " << WithinSign(l) << ' '
        << Cp866ToUtf8(PadRight(SignAbbreviation(SignOfLongitude(l)), 8)) << "  " << LongitudeText(l) << '\n';
  }
}

std::string OneLine(std::string_view cp866) {
  std::string text = Cp866ToUtf8(cp866);
  // Each line break inside a message becomes one space, so that a note stays on one line of
  // stderr. The loop ends because each pass removes a pair and the space cannot form a new one.
  for (std::size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, " ");
  return text;
}

}  // namespace

// Help is looked for before the options are parsed, so it is shown even beside a faulty option.
// Usage problems end the command before anything is computed; the notes do not change the status,
// which stays kToolOk.
int RunChartCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(kCommand) << "\n"
        << "       radix-tool chart --moment T [--lat X] [--lon Y] [options]\n"
           "  Computes one chart: the database record line (name, day.month.year,\n"
           "  Greenwich time H:MMSS, latitude and longitude in D.MMSS) or a Moment T\n"
           "  (Julian centuries from JD 2415020.0; the date and time follow from it;\n"
           "  latitude and longitude default to 0).\n"
           "  options:\n"
           "    --houses 0..5       0 Topocentric (default), 1 Placidus, 2 Regiomontanus,\n"
           "                        3 Campanus, 4 Koch, 5 equal from the Ascendant\n"
           "    --marks SET         std1..std5 (default std1), all, or ID=MARK,...\n"
           "                        (listed objects only; MARK 0, 1, 9 or 17)\n"
           "    --node-planet 2..9  the planet whose node is object 30\n"
           "    --cusp-orb X        degrees before a cusp that count in its house (5)\n"
           "    --pluto-table       Pluto from pl.dat where the table covers the moment\n"
           "    --format text|tsv   readable table (default) or tab-separated lines:\n"
           "                        id, name, longitude (6 decimals, - when not\n"
           "                        computed), sign 1..12, house (0 when none); then\n"
           "                        cusp, k, longitude for the twelve cusps\n"
           "  Notes (no Pluto table, a bad table file, Topocentric houses taken where\n"
           "  the chosen system has none) go to stderr as lines \"note: ...\".\n"
           "  example: radix-tool chart \"NonName 2.4.1963.1:3000(55.0000,37.0000)\"\n";
    return kToolOk;
  }
  ChartOptions options;
  if (std::optional<std::string> problem = ParseOptions(args, options)) return ToolUsageError(err, kCommand, *problem);
  ChartSlot slot;
  if (std::optional<std::string> problem = FillSlot(options, slot)) return ToolUsageError(err, kCommand, *problem);

  // The slot already holds its moment and place from FillSlot; the longitudes are reset and the
  // marks set before ComputeChart works on it.
  ResetLongitudes(slot);
  slot.marks = options.marks;
  EphemerisTables tables;
  Settings settings = options.settings;
  const ChartResult result = ComputeChart(slot, settings, tables);

  if (result.pluto_file_missing) err << "note: " << OneLine(kPlutoFileMissingMessage) << '\n';
  for (const TableProblem& problem : result.table_problems) err << "note: " << OneLine(TableProblemText(problem)) << '\n';
  const bool houses_computed = Computed(slot.longitudes[kAscendant]);
  // Without computed houses PrintText names no house system, so a note about a fallback would
  // refer to nothing in its table.
  if (houses_computed && result.house_fallback) err << "note: " << OneLine(kHouseFallbackMessage) << '\n';

  if (options.tsv) {
    PrintTsv(slot, settings, out);
  } else {
    PrintText(slot, settings, result, houses_computed, out);
  }
  return kToolOk;
}

}  // namespace radix
