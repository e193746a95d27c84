// --place NAME | --zone ZONE with --local D.M.Y.H:MMSS for the commands that
// take a record line: the options become the record line, in Greenwich
// time, that the command reads (run by radix-tool-zones, see zone_tool.h).
#include <cmath>
#include <optional>

#include "front/tool_commands.h"
#include "front/tool_support.h"
#include "front/problem_words.h"
#include "front/zone_support.h"
#include "front/zone_tool.h"
#include "base/cp866.h"
#include "base/shown_text.h"
#include "base/text.h"
#include "chart/record_line.h"
#include "chart/sexagesimal.h"

namespace radix {

namespace {

// An empty optional means the option was not given, which is different from one given with an
// empty value. The checks in ResolveLocalTimeWords rest on that difference.
struct LocalTimeOptions {
  std::optional<std::string> place, zone, local, latitude, longitude, name;
  bool earlier = false;
  bool later = false;
};

// Takes the options out of the words; the problem's text on a fault.
std::optional<std::string> TakeOptions(std::vector<std::string>& words, LocalTimeOptions& options) {
  // Each option is paired with the field it fills, so one loop serves them all. An option given
  // twice keeps its last value.
  const std::pair<std::string_view, std::optional<std::string>*> valued[] = {
      {"--place", &options.place}, {"--zone", &options.zone},     {"--local", &options.local},
      {"--lat", &options.latitude}, {"--lon", &options.longitude}, {"--name", &options.name}};
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Word 0 is the command and is kept whatever it says; options are looked for after it.
    if (i > 0 && (word == "--earlier" || word == "--later")) {
      (word == "--earlier" ? options.earlier : options.later) = true;
      continue;
    }
    bool taken = false;
    for (const auto& [option, value] : valued) {
      if (i == 0 || word != option) continue;
      // The next word is taken as the value whatever it looks like, even if it begins with "--".
      // `word` goes on naming the option after the index moves, so the value itself is not matched
      // against the rest of the table.
      if (i + 1 >= words.size()) return std::string(option) + " needs a value";
      *value = words[++i];
      taken = true;
    }
    if (!taken) kept.push_back(word);
  }
  // The words are replaced only once all of them have been read; after a fault the caller's list
  // is as it was.
  words = std::move(kept);
  return std::nullopt;
}

// Reads an angle typed as D.MMSS into decimal degrees: 55.4508 is 55 + 45/60 + 8/3600, about
// 55.7522. A missing text, one that is no number and one beyond the limit all give nothing, so the
// caller has one message for the three.
std::optional<double> PackedAngle(const std::optional<std::string>& text, double limit) {
  if (!text) return std::nullopt;
  const std::optional<double> packed = ParseReal(*text);
  if (!packed) return std::nullopt;
  const double degrees = FromPacked(*packed);
  // The finite test has to be there: a NaN compares false with the limit and would pass the second
  // test alone.
  if (!std::isfinite(degrees) || std::fabs(degrees) > limit) return std::nullopt;
  return degrees;
}

// The offset the options choose for the local time, or the problem's text.
std::optional<std::string> ChooseOffset(const LocalTimeOffset& found, const LocalTimeOptions& options,
                                        const std::string& where, int& offset_seconds) {
  // A local time that happened once needs no choice, so --earlier and --later have no effect on
  // it.
  if (found.kind == LocalTimeKind::kUnique) {
    offset_seconds = found.period.offset_seconds;
    return std::nullopt;
  }
  // True when exactly one of the two is given. With both or neither the choice stays open, and the
  // message below shows the two periods to choose from.
  if (options.earlier != options.later) {
    offset_seconds = (options.earlier ? found.earlier : found.later).offset_seconds;
    return std::nullopt;
  }
  const auto period = [](const ZonePeriod& p) {
    return OffsetText(p.offset_seconds) + " " + ShownText(p.abbreviation) + (p.summer ? " summer time" : "");
  };
  return ShownText(*options.local) + (found.kind == LocalTimeKind::kSkipped ? " never happened in " : " happened twice in ") +
         where + " (" + period(found.earlier) + ", then " + period(found.later) +
         "): say --earlier or --later";
}

}  // namespace

int ResolveLocalTimeWords(std::vector<std::string>& words, std::ostream& err) {
  if (words.empty()) return 0;
  const std::string command = words.front();
  LocalTimeOptions options;
  // The options are taken out of a copy. The caller's words change only at the end, when
  // everything has succeeded, so each earlier return leaves them whole.
  std::vector<std::string> rest = words;
  if (std::optional<std::string> problem = TakeOptions(rest, options)) return ToolUsageError(err, command, *problem);
  // Without a place, a zone or a local time there is nothing to convert, and the command gets its
  // words as they came, including a --name or --lat that stands alone.
  if (!options.place && !options.zone && !options.local) return 0;
  const auto complain = [&](const std::string& text) { return ToolUsageError(err, command, text); };
  if (command == "batch" || command == "render" || command == "place" || command == "zone")
    return complain("--place, --zone and --local are for the commands that take a record line");
  // Equal here means both given or neither; exactly one has to say where the time was local.
  if (options.place.has_value() == options.zone.has_value()) return complain("give --place NAME or --zone ZONE");
  if (!options.local) return complain("--place and --zone need --local D.M.Y.H:MMSS");
  const TypedDateTime typed = ParseLocalDateTime(*options.local);
  if (!typed.date) return complain("--local: " + TypedTimeProblemText(typed.problem, *options.local));
  const std::optional<CalendarDate> local = typed.date;

  std::optional<Zone> zone;
  double latitude = 0.0;
  double longitude = 0.0;
  std::string where;
  if (options.place) {
    if (options.latitude || options.longitude) return complain("--place gives the latitude and longitude itself");
    const std::optional<Atlas> atlas = LoadToolAtlas(command, err);
    // LoadToolAtlas has already told the problem on err, so only the status is returned.
    if (!atlas) return kToolFileError;
    const std::optional<AtlasMatch> place = FindNamedPlace(*atlas, *options.place);
    if (!place) return complain("no place of the atlas is called \"" + ShownText(*options.place) + "\"");
    const AtlasPlace found = atlas->Place(place->place);
    latitude = found.latitude;
    longitude = found.longitude;
    where = PlaceText(*atlas, *place);
    zone = LoadZone(std::string(atlas->ZoneName(found.zone)));
    if (!zone) {
      err << "radix-tool " << command << ": the system has no time zone " << ShownText(std::string(atlas->ZoneName(found.zone))) << '\n';
      return kToolFileError;
    }
    err << "radix-tool: place: " << ShownText(where) << '\n';
  } else {
    zone = LoadZone(*options.zone);
    // A zone that does not load has two causes: the system has no zone data at all, which is a
    // file fault, or the name is wrong, which is a usage fault. The first is ruled out before the
    // name is blamed.
    if (!zone)
      if (const std::optional<std::string> folder = MissingZoneData()) return NoZoneData(err, command, *folder);
    if (!zone) return complain("no time zone \"" + ShownText(*options.zone) + "\" (an IANA name such as Europe/Moscow)");
    const std::optional<double> lat = PackedAngle(options.latitude, 90.0);
    const std::optional<double> lon = PackedAngle(options.longitude, 180.0);
    if (!lat || !lon) return complain("--zone needs --lat D.MMSS (-90..90) and --lon D.MMSS (-180..180)");
    latitude = *lat;
    longitude = *lon;
    where = zone->name;
  }
  // The whole time of day goes into the seconds field, with hours and minutes zero: 8.5 hours
  // becomes 30600. Rounding keeps a decimal hour that falls a hair short from losing a second.
  const CivilTime civil{local->year, local->month, local->day, 0, 0, static_cast<int>(std::lround(local->hour * 3600.0))};
  int offset_seconds = 0;
  if (std::optional<std::string> problem = ChooseOffset(OffsetAtLocalTime(*zone, civil, longitude), options, where, offset_seconds))
    return complain(*problem);

  ChartSlot slot;
  std::string name = std::string(options.name.value_or("NonName"));
  if (Status read = Cp866FromArgument(options.name.value_or("NonName"), name); !read)
    return complain(ProblemText(read.problem()));
  // A blank inside the name would split the record line in the wrong place, since blanks part the
  // name from the data there.
  if (name.empty() || name.find_first_of(" \t") != std::string::npos) return complain("--name is one word");
  slot.name = name;
  // The correction as the workstation keeps it: hours and minutes.
  const CalendarDate greenwich = LocalToGreenwich(*local, RoundToMinute(offset_seconds / 3600.0));
  SetChartDate(slot, greenwich.year, greenwich.month, greenwich.day, greenwich.hour);
  slot.geo_latitude = latitude;
  slot.geo_longitude = longitude;
  // Back to UTF-8, since the command reads the line as it would a typed argument.
  const std::string line = Cp866ToUtf8(WholeRecordLine(slot));
  err << "radix-tool: record line: " << ShownText(line) << '\n';
  // Position 1 exists because TakeOptions always keeps the command. The line goes in as a single
  // word, though it holds blanks.
  rest.insert(rest.begin() + 1, line);
  words = std::move(rest);
  return 0;
}

}  // namespace radix
