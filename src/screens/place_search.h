// F4 on the natal form: a birth place from the atlas. The user types the
// beginning of a place's name (Cyrillic or Latin letters); the window lists
// the largest places whose name begins so, with region, country and
// coordinates, and Enter picks one. The form then gets the place's latitude
// and longitude and the correction to Greenwich time in force there at the
// date and time on the form; a local time the clocks skipped or passed
// twice is asked about.
#pragma once

#include <cstdint>
#include <optional>

#include "atlas/atlas.h"
#include "atlas/zone.h"
#include "kit/console.h"
#include "shell/program_state.h"
#include "sphere/calendar.h"

namespace radix {

inline constexpr std::string_view kPlaceSearchTitle = " Место рождения: начало названия "_cp;

// The atlas, read from the data directories at its first use and kept;
// nullptr (and the reason in state.problem) when there is none, and then
// read again at the next use.
const Atlas* UseAtlas(AtlasState& state);

// The search window; the place picked, or nothing for Esc.
std::optional<std::uint32_t> SearchPlace(kit::Console& console, const Atlas& atlas);

// The correction (hours, rounded to the minute) in force in the zone at the
// local date and hour (decimal) at that longitude; for a skipped or repeated
// local time the user picks one of the two offsets (nothing for Esc).
std::optional<double> CorrectionAtPlace(kit::Console& console, const Zone& zone, const CalendarDate& local,
                                        double longitude);

// One line of the list: name, region, country, coordinates in degrees and
// minutes ("55°45'N  37°37'E"); CP866.
std::string PlaceLine(const Atlas& atlas, const AtlasMatch& match, int width);

}  // namespace radix
