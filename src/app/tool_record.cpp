// radix-tool record "LINE"
#include <cstdio>

#include "app/tool_commands.h"
#include "app/tool_support.h"
#include "base/cp866.h"
#include "chart/record_line.h"
#include "sphere/calendar.h"

namespace radix {

namespace {

constexpr std::string_view kCommand = "record";

// The text is cut at 63 characters. With the 12 decimals used for the Moment, that leaves room for
// 50 characters before the point, sign included.
std::string Fixed(double x, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  return text;
}

}  // namespace

int RunRecordCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(kCommand) << "\n"
        << "  Reads one chart database line: the name, a space, then\n"
           "  day.month.year.hours:MMSS(latitude,longitude) in Greenwich time, the\n"
           "  time, latitude and longitude in the packed D.MMSS form (the time and\n"
           "  the place may be left out: noon, and latitude and longitude 0).\n"
           "  Prints the name, the date, the time in decimal hours, the latitude and\n"
           "  longitude in decimal degrees and the Moment, then the line written back.\n"
           "  Words after the line's second word are ignored.\n"
           "  example: radix-tool record \"NonName 2.4.1963.1:3000(55.0000,37.0000)\"\n";
    return kToolOk;
  }
  if (args.empty()) return ToolUsageError(err, kCommand, "missing record line (expected \"LINE\")");
  // Joins the arguments with single spaces, so the name and the data may come as two words or as
  // one quoted line. Empty arguments at the front add no leading space.
  std::string utf8_line;
  for (const std::string& a : args) {
    if (!utf8_line.empty()) utf8_line += ' ';
    utf8_line += a;
  }
  // The parser works on code page 866 bytes, so the line is converted first. Converting it back
  // and comparing finds characters that did not survive, before a changed name could be printed as
  // if it had been typed.
  const std::string line = Cp866FromUtf8(utf8_line);
  if (Cp866ToUtf8(line) != utf8_line)
    return ToolUsageError(err, kCommand, "the line holds characters that code page 866 lacks");

  const RecordLineWords words = SplitRecordLine(line);
  if (words.name.empty()) return ToolUsageError(err, kCommand, "empty record line");
  if (words.data.empty()) return ToolUsageError(err, kCommand, "the line has no date after the name");
  ChartSlot slot;
  slot.name = words.name;
  const RecordLineError error = ReadRecordData(words.data, slot);
  if (error != RecordLineError::kNone)
    return ToolUsageError(err, kCommand, "invalid record line: " + std::string(RecordLineErrorText(error)));
  // The Moment is worked out from the four fields just read, so it agrees with the date and time
  // printed above it.
  slot.moment = MomentFromDate(slot.year, slot.month, slot.day, slot.time_of_day);

  // Text leaves as UTF-8 again, undoing the conversion made on entry. The last row is rebuilt from
  // the slot rather than copied from the input, so it shows how the fields were understood.
  out << "name:      " << Cp866ToUtf8(slot.name) << '\n'
      << "year:      " << slot.year << '\n'
      << "month:     " << slot.month << '\n'
      << "day:       " << slot.day << '\n'
      << "time:      " << Fixed(slot.time_of_day, 6) << '\n'
      << "latitude:  " << Fixed(slot.geo_latitude, 6) << '\n'
      << "longitude: " << Fixed(slot.geo_longitude, 6) << '\n'
      << "moment:    " << Fixed(slot.moment, 12) << '\n'
      << "line:      " << Cp866ToUtf8(WholeRecordLine(slot)) << '\n';
  return kToolOk;
}

}  // namespace radix
