// Time zones in radix-tool: the commands "place" and "zone", and the
// options --place NAME or --zone ZONE with --local D.M.Y.H:MMSS that give
// the chart of the commands taking a record line in local time instead.
//
// The time zones come from cctz, a shared library that needs the shared C++
// library: loading both would cost every radix-tool start as much as the
// rest of its start-up. So they live in the program radix-tool-zones beside
// radix-tool, which radix-tool starts, with the same words, for "place",
// "zone" and any command with those options (zone_launcher.cpp);
// radix-tool-zones is radix-tool with them (zone_commands.cpp, zone_words.cpp).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace radix {

// The words of a command line (the command first) with --place/--zone,
// --local, --lat, --lon, --name, --earlier and --later replaced by the
// record line they make, put first after the command, and the line said on
// err ("radix-tool: record line: ..."). Returns 0, or the exit status after
// a complaint on err. Words without those options are left alone.
int ResolveLocalTimeWords(std::vector<std::string>& words, std::ostream& err);

}  // namespace radix
