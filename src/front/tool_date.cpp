// radix-tool date T
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "front/tool_commands.h"
#include "front/tool_support.h"
#include "sphere/calendar.h"

namespace radix {

namespace {

// Turns one Moment given as text into a printed Greenwich date and hour. The argument is parsed,
// held against the earliest and latest moments the tools accept, converted by DateFromMoment and
// printed with six decimals of the hour. A refused argument ends the run before anything is
// written to out.
constexpr std::string_view kCommand = "date";
// moment prints 12 decimals: the earliest moment as printed may lie this
// much before the true one.
constexpr double kPrintedRounding = 5e-13;

}  // namespace

int RunDateCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(kCommand) << "\n"
        << "  The Greenwich date and hour of Moment T (Julian centuries of 36525 days\n"
           "  from JD 2415020.0), printed as year, month, day and hour with 6 decimals.\n"
           "  Instants before 1582 October 15 come back in the Julian calendar, later\n"
           "  ones in the Gregorian; T must not lie before -4713 January 1, 0h.\n"
           "  example: radix-tool date 1   prints 2000 1 1 12.000000\n";
    return kToolOk;
  }
  if (!ExpectArgumentCount(args, 1, err, kCommand, "T")) return kToolUsageError;
  const auto moment = RealArgument(args[0]);
  if (!moment) return ToolUsageError(err, kCommand, "moment \"" + args[0] + "\" is not a number");
  if (*moment < EarliestToolMoment() - kPrintedRounding)
    return ToolUsageError(err, kCommand, "moment \"" + args[0] + "\" lies before -4713 January 1, 0h");
  if (*moment > kLatestToolMoment)
    return ToolUsageError(err, kCommand, "moment \"" + args[0] + "\" is too large (at most 1000000)");
  // A moment up to kPrintedRounding before the earliest one has passed the check above, so it is
  // raised to the earliest before the conversion.
  CalendarDate date = DateFromMoment(std::max(*moment, EarliestToolMoment()));
  // An hour that rounds to 24 in six decimals is the next day's midnight.
  if (std::round(date.hour * 1e6) >= 24e6) {
    // The trip to a Moment and back carries a day past the month's end, such as January 32, into
    // the next month.
    date = DateFromMoment(MomentFromDate(date.year, date.month, date.day + 1, 0.0));
    date.hour = 0.0;
  }
  char text[96];
  std::snprintf(text, sizeof text, "%d %d %d %.6f", static_cast<int>(date.year), static_cast<int>(date.month),
                static_cast<int>(date.day), date.hour);
  out << text << '\n';
  return kToolOk;
}

}  // namespace radix
