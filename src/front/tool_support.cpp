/*
 * Turns command-line words into numbers, and results and problems into the wording the radix-tool
 * commands share. A command typically tests for help first, then checks its argument count and
 * converts its words, sending complaints through the one function that fixes their form and
 * status. The last step concerns standard output: it is flushed, and a write error replaces the
 * command's own status. Usage lines come from two tables, the plain commands and the reports.
 */
#include "front/tool_support.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "front/tool_commands.h"
#include "aspects/aspect_catalogue.h"
#include "base/cp866.h"
#include "base/fixed_text.h"
#include "base/text.h"
#include "chart/record_line.h"
#include "sphere/calendar.h"

namespace radix {

bool WantsHelp(std::span<const std::string> args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

int ToolUsageError(std::ostream& err, std::string_view command, std::string_view message) {
  err << "radix-tool " << command << ": " << ShownText(message) << '\n';
  return kToolUsageError;
}

// Blanks around the number are trimmed before parsing, so " 12 " reads as 12. An empty optional
// means the text was refused; the caller words the complaint.
std::optional<int> IntegerArgument(std::string_view text) { return ParseInteger(Trim(text)); }

std::optional<double> RealArgument(std::string_view text) { return ParseReal(Trim(text)); }

// The text is made showable and quoted once, for use in each message. kNone leaves the switch and
// returns just the quoted text.
std::string TypedTimeProblemText(TypedTimeProblem problem, std::string_view text) {
  const std::string quoted = "\"" + ShownText(text) + "\"";
  switch (problem) {
    case TypedTimeProblem::kNone:
      break;
    case TypedTimeProblem::kNotADate:
      return "not a date and time D.M.Y.H:MM (or a date D.M.Y): " + quoted;
    case TypedTimeProblem::kOutOfRange:
      return quoted + " lies outside the dates every command takes, " + std::string(kToolMomentRangeText);
    case TypedTimeProblem::kNoSuchDay:
      return quoted + " is not a day of the calendar";
    case TypedTimeProblem::kBadTime:
      return "not a time of day H:MM or H.MM (hours 0..23, minutes and seconds 0..59): " + quoted;
    case TypedTimeProblem::kAmbiguousTime:
      return "ambiguous time " + quoted + ": write the minutes as two digits, H:MM or H.MM (18:30 or 18.30 for half past six)";
    case TypedTimeProblem::kBadOffset:
      return "not an offset in hours and minutes from -24 to 24 (3, -3:30, 5:30): " + quoted;
    case TypedTimeProblem::kAmbiguousOffset:
      return "ambiguous offset " + quoted + ": write the minutes as two digits (5:30 for 5 h 30 min)";
  }
  return quoted;
}

bool ExpectArgumentCount(std::span<const std::string> args, std::size_t count, std::ostream& err,
                         std::string_view command, std::string_view usage) {
  if (args.size() == count) return true;
  std::string message = args.size() < count ? "missing arguments" : "too many arguments";
  message += " (expected ";
  message += usage;
  message += ")";
  ToolUsageError(err, command, message);
  return false;
}

std::string ToolUsageLine(std::string_view command) {
  // The plain commands are searched first, so they win over a report of the same name. A name
  // found in neither table still gets a line, without arguments.
  for (const ToolCommand& c : kToolCommands)
    if (c.name == command) return "usage: radix-tool " + std::string(c.name) + " " + std::string(c.arguments);
  if (const ReportRecord* report = FindReportCommand(command))
    return "usage: radix-tool " + std::string(report->command) + " " + std::string(report->arguments);
  return "usage: radix-tool " + std::string(command);
}

int DeliveredOutput(int status, const StandardOutput* output) {
  // Cleared so that an errno left by some earlier call is not taken for the reason of this flush.
  // A reason recorded by the StandardOutput object goes before it, because the write may have
  // failed well before the end.
  errno = 0;
  std::cout.flush();
  // A command that failed to write has said why already.
  if (std::cout || status == kToolFileError) return status;
  // The reason of the write that failed, which may have been long ago.
  const int error_number = output != nullptr && output->error_number() != 0 ? output->error_number() : errno;
  std::cerr << "radix-tool: cannot write the output: "
            << (error_number != 0 ? std::strerror(error_number) : "write error") << '\n';
  return kToolFileError;
}

std::string ToolVersionText() { return std::string("radix-tool ") + RADIX_VERSION; }

// Returns before the catalogue is consulted for 0, which means no aspect. The others are told
// apart by their angle and not by their number, so an entry of 90 is "square" and one of 45
// becomes "45 degrees".
std::string AspectName(int n) {
  if (n == 0) return "";
  const double angle = AspectCatalogueRow(n).angle;
  if (angle == 0) return "conjunction";
  if (angle == 60) return "sextile";
  if (angle == 90) return "square";
  if (angle == 120) return "trine";
  if (angle == 180) return "opposition";
  return FixedText(angle, 0) + " degrees";
}

}  // namespace radix
