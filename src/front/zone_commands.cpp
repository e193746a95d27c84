// radix-tool place QUERY and radix-tool zone PLACE|ZONE D.M.Y.H:MMSS, run
// by radix-tool-zones (see zone_tool.h).
#include <charconv>
#include <cmath>
#include <vector>

#include "front/tool_commands.h"
#include "front/tool_support.h"
#include "front/zone_support.h"
#include "base/cp866.h"
#include "base/shown_text.h"
#include "base/text.h"

namespace radix {

namespace {

constexpr std::size_t kPlaceLimitMax = 100000;

struct PlaceRequest {
  std::string query;
  std::size_t limit = 10;
  bool jsonl = false;
};

// Reads the query and options in any order and returns the problem text, or nothing when the
// request is complete. A repeated option overrides the earlier one, but a second query is refused.
std::optional<std::string> ReadPlaceRequest(std::span<const std::string> args, PlaceRequest& request) {
  bool have_query = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--limit" || word == "--format") {
      if (i + 1 >= args.size()) return word + " needs a value";
      // Steps over the value, so the loop does not take it for a query. The check above guarantees
      // that it exists.
      const std::string& value = args[++i];
      if (word == "--format") {
        if (value != "tsv" && value != "jsonl") return "--format is tsv or jsonl, not \"" + ShownText(value) + "\"";
        request.jsonl = value == "jsonl";
        continue;
      }
      const std::optional<int> limit = ParseInteger(value);
      // The test for less than 1 comes before the cast: a negative number turned into std::size_t
      // would become a huge one.
      if (!limit || *limit < 1 || static_cast<std::size_t>(*limit) > kPlaceLimitMax)
        return "--limit is a whole number from 1 to " + std::to_string(kPlaceLimitMax);
      request.limit = static_cast<std::size_t>(*limit);
    } else if (!word.empty() && word[0] == '-' && word.size() > 1) {
      // A lone "-" is not treated as an option and passes on as a query, as does an empty word.
      return "unknown option \"" + ShownText(word) + "\"";
    } else if (have_query) {
      return "one query only (\"" + ShownText(word) + "\" is a second)";
    } else {
      request.query = word;
      // A flag rather than a test for an empty string, so that an empty word still counts as the
      // one query given.
      have_query = true;
    }
  }
  if (!have_query) return std::string("missing query (the beginning of a place's name)");
  return std::nullopt;
}

// Adds one match to the output as a tab-separated line or a JSON object. The order of the fields
// is a contract with kKeys below and with the header line in RunPlaceCommand; a new column has to
// go into all three at the same position.
void AppendPlaceRow(std::string& row, const Atlas& atlas, const AtlasMatch& match, bool jsonl) {
  const AtlasPlace place = atlas.Place(match.place);
  const std::string fields[] = {
      Cp866ToUtf8(AtlasNameText(atlas, match.name)),
      Cp866ToUtf8(AtlasPlaceName(atlas, match.place)),
      std::string(AtlasNameText(atlas, place.latin_name)),
      Cp866ToUtf8(AtlasRegionName(atlas, place.region)),
      std::string(atlas.RegionCountry(place.region)),
      FormatFixed(place.latitude, 0, 4),
      FormatFixed(place.longitude, 0, 4),
      std::to_string(place.population),
      std::string(atlas.ZoneName(place.zone)),
      Cp866ToUtf8(atlas.CountryName(place.region)),
  };
  static constexpr std::string_view kKeys[] = {"name",      "shown",      "latin", "region",      "country",
                                               "latitude",  "longitude",  "population", "zone", "country_name"};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (jsonl) {
      row += i == 0 ? "{\"" : ",\"";
      row += kKeys[i];
      row += "\":";
      // Positions 5, 6 and 7 are latitude, longitude and population, which JSON takes as bare
      // numbers; the rest are quoted strings. Inserting a field before them means changing these
      // numbers as well.
      if (i == 5 || i == 6 || i == 7) row += fields[i];
      else AppendJsonString(row, ShownText(fields[i]));
    } else {
      if (i > 0) row += '\t';
      row += ShownText(fields[i]);
    }
  }
  row += jsonl ? "}\n" : "\n";
}

void ZoneUsage(std::ostream& out) {
  out << ToolUsageLine("zone") << "\n"
      << "  The offset to Greenwich in force at a local date and time: in an IANA\n"
         "  time zone (Europe/Moscow), or at a place of the atlas (its zone, and\n"
         "  before the zone's first standard time the place's own local mean time,\n"
         "  4 minutes to each degree of longitude). Prints the offset, the zone's\n"
         "  abbreviation, whether summer time was in force, and the Greenwich date\n"
         "  and time. A local time the clocks skipped (moved forward) or passed\n"
         "  twice (moved back) is said so, with the offsets before and after.\n"
         "  example: radix-tool zone Europe/Moscow 1.7.1985.12:0000\n"
         "           radix-tool zone Дели 15.3.1985.10:3000\n";
}

// Prints one offset line. The label brings its own padding, so the values line up with the other
// lines of the report; the summer and local mean time remarks are added independently of each
// other.
void PrintPeriod(std::ostream& out, std::string_view label, const ZonePeriod& period) {
  out << label << OffsetText(period.offset_seconds) << ' ' << ShownText(period.abbreviation)
      << (period.summer ? ", summer time" : "") << (period.local_mean_time ? ", local mean time" : "") << '\n';
}

}  // namespace

// Builds the complete table in memory and prints it to standard output, while remarks go to
// stderr, so a program reading the output meets only rows. Finding nothing is not an error: it
// gives a note and the success code.
int RunPlaceCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  constexpr std::string_view kCommand = "place";
  if (WantsHelp(args)) {
    out << ToolUsageLine(kCommand) << "\n"
        << "  The places of the atlas (GeoNames, places of 1000 people or more) whose\n"
           "  name begins with QUERY, in Latin or Cyrillic letters, case and ё/е\n"
           "  folded, largest first: at most N (--limit, 10 by default). TSV with a\n"
           "  header line, or JSON Lines (--format jsonl): the name that matched,\n"
           "  the name shown (the Russian one where GeoNames has it, else the Latin\n"
           "  one), the Latin name, the region, the country code, latitude and\n"
           "  longitude (degrees, north and east positive), population, time zone\n"
           "  and the country's name in Russian. Old names and names in other\n"
           "  languages are found too (Kharkov, Фрунзе); a query in Russian letters\n"
           "  finds the Latin names it spells whole; when nothing begins with the\n"
           "  query, the names that begin with it spelt one letter off are given,\n"
           "  with a note on stderr.\n"
           "  example: radix-tool place Моск --limit 3\n";
    return kToolOk;
  }
  PlaceRequest request;
  if (std::optional<std::string> problem = ReadPlaceRequest(args, request))
    return ToolUsageError(err, kCommand, *problem);
  const std::optional<Atlas> atlas = LoadToolAtlas(kCommand, err);
  if (!atlas) return kToolFileError;
  std::string text;
  // The TSV header is printed even when no place is found; JSON Lines has no header, so its output
  // is then empty.
  if (!request.jsonl) text = "name\tshown\tlatin\tregion\tcountry\tlatitude\tlongitude\tpopulation\tzone\tcountry_name\n";
  // The atlas keeps its names in code page 866, so the UTF-8 query is converted before the search,
  // the reverse of what AppendPlaceRow does with the names it shows.
  const std::vector<AtlasMatch> found = SearchAtlas(*atlas, Cp866FromUtf8(request.query), request.limit);
  for (const AtlasMatch& match : found) AppendPlaceRow(text, *atlas, match, request.jsonl);
  out << text;
  if (found.empty()) err << "note: no place of the atlas begins with \"" << ShownText(request.query) << "\"\n";
  // The first match speaks for the whole list: if it is a near one, nothing began with the query
  // as typed.
  if (!found.empty() && found.front().near)
    err << "note: no place of the atlas begins with \"" << ShownText(request.query)
        << "\": these begin with it spelt one letter off\n";
  return kToolOk;
}

// Takes exactly two words and tries the first as a zone name, then as a place of the atlas. The
// local time is then looked up in the zone found: a unique time gives one offset and its Greenwich
// time, a skipped or repeated one gives the offsets on both sides.
int RunZoneCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  constexpr std::string_view kCommand = "zone";
  if (WantsHelp(args)) {
    ZoneUsage(out);
    return kToolOk;
  }
  if (args.size() != 2)
    return ToolUsageError(err, kCommand, "expected a place or a zone and a local D.M.Y.H:MMSS");
  const TypedDateTime typed = ParseLocalDateTime(args[1]);
  if (!typed.date) return ToolUsageError(err, kCommand, TypedTimeProblemText(typed.problem, args[1]));
  const std::optional<CalendarDate> local = typed.date;
  std::optional<Zone> zone = LoadZone(args[0]);
  // Stays empty when a zone was named, since a zone alone has no longitude to give a local mean
  // time; a place fills it in below.
  std::optional<double> longitude;
  std::string place_line;
  if (!zone) {
    // Without the system's zone data any zone name would fail to load. This is checked before the
    // atlas search, so that a correct name such as Europe/Moscow is not reported as an unknown
    // place.
    if (const std::optional<std::string> folder = MissingZoneData()) return NoZoneData(err, kCommand, *folder);
    const std::optional<Atlas> atlas = LoadToolAtlas(kCommand, err);
    if (!atlas) return kToolFileError;
    const std::optional<AtlasMatch> place = FindNamedPlace(*atlas, args[0]);
    if (!place)
      return ToolUsageError(err, kCommand, "\"" + ShownText(args[0]) + "\" is neither a time zone nor a place of the atlas");
    const AtlasPlace found = atlas->Place(place->place);
    zone = LoadZone(std::string(atlas->ZoneName(found.zone)));
    // The user's word was understood here, but the system lacks the zone it leads to, so this
    // returns the file error code and not the usage one.
    if (!zone) {
      err << "radix-tool zone: the system has no time zone " << ShownText(std::string(atlas->ZoneName(found.zone))) << '\n';
      return kToolFileError;
    }
    longitude = found.longitude;
    // The text is built while the atlas is still there: the atlas belongs to this block and is
    // gone when the lines are printed.
    place_line = PlaceText(*atlas, *place);
  }
  // The whole time of day goes into the last field as seconds, with zeros in the two before it:
  // 10:30 is 10.5 hours and becomes 37800. Rounding removes the small error of the fractional
  // hour, which a plain cast could turn into a second too few.
  const CivilTime civil{local->year, local->month, local->day, 0, 0,
                        static_cast<int>(std::lround(local->hour * 3600.0))};
  const LocalTimeOffset found = OffsetAtLocalTime(*zone, civil, longitude);
  if (!place_line.empty()) out << "place:        " << ShownText(place_line) << '\n';
  out << "zone:         " << zone->name << '\n' << "local:        " << DateTimeText(*local) << '\n';
  if (found.kind == LocalTimeKind::kUnique) {
    PrintPeriod(out, "offset:       ", found.period);
    out << "summer time:  " << (found.period.summer ? "yes" : "no") << '\n'
        << "greenwich:    " << DateTimeText(LocalToGreenwich(*local, found.period.offset_seconds / 3600.0)) << '\n';
    return kToolOk;
  }
  // A skipped or repeated time has no single offset, so no Greenwich line is printed. The answer
  // still counts as a success, and the reader chooses between the two offsets below.
  out << "local time:   "
      << (found.kind == LocalTimeKind::kSkipped ? "never happened: the clocks were moved forward"
                                                : "happened twice: the clocks were moved back")
      << '\n';
  PrintPeriod(out, "before:       ", found.earlier);
  PrintPeriod(out, "after:        ", found.later);
  return kToolOk;
}

}  // namespace radix
