// radix-tool record "LINE"
#include <cstdio>
#include <vector>

#include "front/tool_commands.h"
#include "front/options.h"
#include "front/tool_support.h"
#include "front/problem_words.h"
#include "base/cp866.h"
#include "chart/record_line.h"

namespace radix {

namespace {

constexpr std::string_view kCommand = "record";

// Rounds to the given number of decimals and keeps trailing zeros, so Fixed(1.5, 6) gives
// "1.500000". The buffer holds at most 63 characters of text.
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
           "  The line is one argument (or the name and the data as two); words after\n"
           "  its second word are ignored, as in a database file. A line that is not\n"
           "  UTF-8 is read as code page 866, and a CR at its end is ignored. A day\n"
           "  the month does not have is read as the days run on, with a note.\n"
           "  example: radix-tool record \"NonName 2.4.1963.1:3000(55.0000,37.0000)\"\n"
        << LocalTimeOptionsHelp();
    return kToolOk;
  }
  if (args.empty()) return ToolUsageError(err, kCommand, "missing record line (expected \"LINE\")");
  std::string line;
  // A Status tests false when the reading failed, hence the negation. The line is gathered from
  // one or two arguments first, so the parser below sees a single string in either case.
  if (Status read = RecordLineFromArguments(args, line); !read)
    return ToolUsageError(err, kCommand, ProblemText(read.problem()));
  ChartSlot slot;
  std::vector<std::string> notes;
  // Fills the slot and collects the notes. When it fails, the command returns before anything is
  // printed, so no partial record reaches the output.
  if (Status read = ReadToolRecordLine(line, slot, notes); !read)
    return ToolUsageError(err, kCommand, ProblemText(read.problem()));
  // Notes go to the error stream, which leaves the labelled fields alone on the output for a
  // program that reads them.
  for (const std::string& note : notes) err << "note: " << ShownText(note) << '\n';

  // The slot keeps its name in code page 866, so it is converted to UTF-8 before ShownText. The
  // last field is built from the slot and is no echo of the argument, so it shows the values as
  // they were understood; a time typed as 1:3000 appears above it as 1.500000 hours.
  out << "name:      " << ShownText(Cp866ToUtf8(slot.name)) << '\n'
      << "year:      " << slot.year << '\n'
      << "month:     " << slot.month << '\n'
      << "day:       " << slot.day << '\n'
      << "time:      " << Fixed(slot.time_of_day, 6) << '\n'
      << "latitude:  " << Fixed(slot.geo_latitude, 6) << '\n'
      << "longitude: " << Fixed(slot.geo_longitude, 6) << '\n'
      << "moment:    " << Fixed(slot.moment, 12) << '\n'
      << "line:      " << ShownText(Cp866ToUtf8(WholeRecordLine(slot))) << '\n';
  return kToolOk;
}

}  // namespace radix
