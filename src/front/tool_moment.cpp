// radix-tool moment Y M D H
#include <cmath>
#include <cstdio>

#include "front/tool_commands.h"
#include "front/tool_support.h"
#include "sphere/calendar.h"

namespace radix {

namespace {
constexpr std::string_view kCommand = "moment";
}

int RunMomentCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(kCommand) << "\n"
        << "  The Moment of Greenwich year Y, month M (1-12), day D (1-31) and hour H\n"
           "  (decimal hours, 0 <= H < 24): Julian centuries of 36525 days from\n"
           "  JD 2415020.0 (1899 December 31, 12h), printed with 12 decimals.\n"
           "  Dates from 1582 October 15 on are Gregorian, earlier ones Julian; the\n"
           "  years -1 and 0 both mean the year before year 1. A day the month does\n"
           "  not have in that calendar (30 February, 29 February of a common year)\n"
           "  is refused, and so is a date before -4713 January 1, 0h or past the\n"
           "  moment 1000000.\n"
           "  example: radix-tool moment 1990 6 15 18.5   prints 0.904538558...\n";
    return kToolOk;
  }
  // ExpectArgumentCount has written its complaint when it returns false, so only the status is
  // left to give. The count must be settled first because args[0] to args[3] are indexed below
  // without another check.
  if (!ExpectArgumentCount(args, 4, err, kCommand, "Y M D H")) return kToolUsageError;
  const auto year = IntegerArgument(args[0]);
  if (!year) return ToolUsageError(err, kCommand, "year \"" + args[0] + "\" is not a whole number");
  const auto month = IntegerArgument(args[1]);
  if (!month || *month < 1 || *month > 12)
    return ToolUsageError(err, kCommand, "month \"" + args[1] + "\" is not a whole number from 1 to 12");
  const auto day = IntegerArgument(args[2]);
  if (!day || *day < 1 || *day > 31)
    return ToolUsageError(err, kCommand, "day \"" + args[2] + "\" is not a whole number from 1 to 31");
  const auto hour = RealArgument(args[3]);
  if (!hour || *hour < 0.0 || *hour >= 24.0)
    return ToolUsageError(err, kCommand, "hour \"" + args[3] + "\" is not a number from 0 to below 24");
  // The checks above look at month and day separately, so 1990 2 30 gets through them. Whether
  // that day exists depends on all three numbers together, and it is asked before they are turned
  // into a moment.
  if (!DateExists(*year, *month, *day))
    return ToolUsageError(err, kCommand,
                          "the day " + args[2] + "." + args[1] + "." + args[0] + " does not exist in the calendar");
  const double moment = MomentFromDate(*year, *month, *day, *hour);
  // The limits are set on the moment, not on the year, so a year that is a valid integer is
  // refused only here, once its moment is known.
  if (!ToolMomentInRange(moment))
    return ToolUsageError(err, kCommand, "the date lies outside the range " + std::string(kToolMomentRangeText));
  // The range check keeps the text short: the largest moment the help allows, 1000000, takes 20
  // characters with its point and 12 decimals.
  char text[64];
  std::snprintf(text, sizeof text, "%.12f", moment);
  out << text << '\n';
  return kToolOk;
}

}  // namespace radix
