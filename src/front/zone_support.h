// What radix-tool-zones' commands share: the atlas, a place by its name, a
// local date and time as the record lines write it, and offsets as text.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "atlas/atlas.h"
#include "atlas/zone.h"
#include "chart/typed_time.h"
#include "sphere/calendar.h"

namespace radix {

// The atlas from the data directories, or nothing after a message on err.
std::optional<Atlas> LoadToolAtlas(std::string_view command, std::ostream& err);

// The place a name (UTF-8) stands for: the largest whose name is the name
// (case and ё/е folded), else the largest whose name begins with it.
std::optional<AtlasMatch> FindNamedPlace(const Atlas& atlas, std::string_view utf8_name);

// A local date and time as typed (chart/typed_time.h: "D.M.Y.H:MMSS",
// "D.M.Y.18.30", or "D.M.Y", noon): the date and the decimal hour, or the
// problem.
TypedDateTime ParseLocalDateTime(std::string_view text);

// The date and hour as a record line's data word writes them ("1.7.1985.8:0000").
std::string DateTimeText(const CalendarDate& date);

// The system's zones are not there (MissingZoneData gave the folder): said
// on err with where they were looked for; the status of a file fault.
int NoZoneData(std::ostream& err, std::string_view command, const std::string& folder);

// An offset as "+4", "+5:30", "-3:30", "+2:30:17".
std::string OffsetText(int offset_seconds);

// A place as one line: "Москва (Moscow), Москва, RU, 55.7522 37.6156, Europe/Moscow" (UTF-8).
std::string PlaceText(const Atlas& atlas, const AtlasMatch& match);

}  // namespace radix
