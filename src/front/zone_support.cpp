/*
 * Turns what a user types about a place or a time into values of the atlas and the calendar, and
 * turns such values back into text for the terminal. The atlas has to be loaded first, since both
 * the lookup of a place and its one-line description read from it, and the match the lookup finds
 * is what the description takes. Names are compared in CP866, while the text given back is UTF-8.
 */
#include "front/zone_support.h"

#include <cmath>
#include <cstdlib>

#include "front/tool_commands.h"
#include "base/cp866.h"
#include "base/data_files.h"
#include "base/shown_text.h"
#include "base/text.h"
#include "chart/chart_slot.h"
#include "chart/record_line.h"

namespace radix {

namespace {

std::string Folded(std::string_view cp866) {
  std::string folded(cp866);
  for (char& c : folded) c = static_cast<char>(FoldAtlasLetter(static_cast<unsigned char>(c)));
  return folded;
}

std::string Padded(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::optional<Atlas> LoadToolAtlas(std::string_view command, std::ostream& err) {
  AtlasLoad loaded = LoadAtlas(ProgramDataDirectories());
  if (!loaded.atlas) {
    std::string problem = Cp866ToUtf8(loaded.problem);
    for (std::size_t at = problem.find("\r\n"); at != std::string::npos; at = problem.find("\r\n")) problem.replace(at, 2, " ");
    err << "radix-tool " << command << ": " << ShownText(problem) << '\n';
  }
  return std::move(loaded.atlas);
}

std::optional<AtlasMatch> FindNamedPlace(const Atlas& atlas, std::string_view utf8_name) {
  const std::string name = Cp866FromUtf8(utf8_name);
  if (name.empty()) return std::nullopt;
  // Both the exact match and the fallback come from this one list, in the order SearchAtlas gives:
  // the first name equal after folding wins, otherwise the first entry of the list.
  const std::vector<AtlasMatch> found = SearchAtlas(atlas, name, 1000);
  const std::string folded = Folded(name);
  for (const AtlasMatch& match : found)
    if (Folded(AtlasNameText(atlas, match.name)) == folded) return match;
  if (found.empty()) return std::nullopt;
  return found.front();
}

TypedDateTime ParseLocalDateTime(std::string_view text) { return ParseTypedDateTime(text, 12.0); }

std::string DateTimeText(const CalendarDate& date) {
  ChartSlot slot;
  SetChartDate(slot, date.year, date.month, date.day, date.hour);
  return FormatRecordLine(slot);
}

int NoZoneData(std::ostream& err, std::string_view command, const std::string& folder) {
  err << "radix-tool " << command << ": the system has no time-zone data (none in " << ShownText(folder)
      << "; install tzdata or set TZDIR)\n";
  return kToolFileError;
}

std::string OffsetText(int offset_seconds) {
  // The sign is taken apart first, so that the divisions work on a positive number: -12600 gives 3
  // hours and 30 minutes, "-3:30".
  const int magnitude = std::abs(offset_seconds);
  std::string text = offset_seconds < 0 ? "-" : "+";
  text += std::to_string(magnitude / 3600);
  const int minutes = magnitude / 60 % 60;
  const int seconds = magnitude % 60;
  // Minutes are written when only the seconds are non-zero too, or the seconds would read as
  // minutes: 3605 gives "+1:00:05", while 14400 stays "+4".
  if (minutes != 0 || seconds != 0) text += ":" + Padded(minutes);
  if (seconds != 0) text += ":" + Padded(seconds);
  return text;
}

std::string PlaceText(const Atlas& atlas, const AtlasMatch& match) {
  const AtlasPlace place = atlas.Place(match.place);
  std::string text = Cp866ToUtf8(AtlasPlaceName(atlas, match.place));
  const std::string latin(AtlasNameText(atlas, place.latin_name));
  // The Latin name is added only when it differs from the name already written.
  if (latin != text) text += " (" + latin + ")";
  const std::string region = Cp866ToUtf8(AtlasRegionName(atlas, place.region));
  if (!region.empty()) text += ", " + region;
  text += ", " + std::string(atlas.RegionCountry(place.region)) + ", " + FormatFixed(place.latitude, 0, 4) + " " +
          FormatFixed(place.longitude, 0, 4) + ", " + std::string(atlas.ZoneName(place.zone));
  return text;
}

}  // namespace radix
