// Small pieces the radix-tool commands share: argument conversion, the
// one-line complaint, the --help test, the range of moments the calendar
// commands take, and a record line read from
// the command line.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/shown_text.h"  // ShownText, IsUtf8
#include "chart/chart_slot.h"

namespace radix {

// True when one of the arguments is "--help" or "-h".
bool WantsHelp(std::span<const std::string> args);

// Writes "radix-tool COMMAND: MESSAGE" and a newline to err (the message
// through ShownText) and returns the usage-error status.
int ToolUsageError(std::ostream& err, std::string_view command, std::string_view message);

// The whole argument as a 32-bit integer or a finite real, or nullopt.
std::optional<int> IntegerArgument(std::string_view text);
std::optional<double> RealArgument(std::string_view text);

// Checks the argument count; on a mismatch writes the complaint and returns
// false.
bool ExpectArgumentCount(std::span<const std::string> args, std::size_t count, std::ostream& err,
                         std::string_view command, std::string_view usage);

// The command's status once its output has reached standard output: a write
// error (a full disk, /dev/full, a closed pipe) is a failure of the command,
// said on standard error, and kToolFileError (said once: a command that
// returns kToolFileError has given its own message).
int DeliveredOutput(int status);

// The usage line of a command from the table: "usage: radix-tool NAME ARGS".
std::string ToolUsageLine(std::string_view command);
// "radix-tool VERSION".
std::string ToolVersionText();

// The moments moment, date and record take: from -4713 January 1, 0h (the
// start of the day count) to 1000000 centuries. date takes the earliest
// one also as moment prints it, rounded to 12 decimals.
double EarliestToolMoment();
inline constexpr double kLatestToolMoment = 1.0e6;
bool ToolMomentInRange(double moment);
inline constexpr std::string_view kToolMomentRangeText = "from -4713 January 1, 0h to the moment 1000000";

// One argument holding (part of) a record line, as CP866: a CR at the end is
// dropped; bytes that are not UTF-8 are taken as CP866 (a line copied from a
// database file). On characters CP866 lacks returns the problem's text.
std::optional<std::string> Cp866FromArgument(std::string_view argument, std::string& cp866);
// The record line the positional arguments give, as CP866: either one
// argument holding the whole line or the name and the data as two. A CR at
// the end is dropped; an argument that is not UTF-8 is taken as CP866 bytes.
// On a problem (stray arguments, characters CP866 lacks) returns its text.
std::optional<std::string> RecordLineFromArguments(std::span<const std::string> positional, std::string& line);
// Reads a CP866 record line into the slot's name and date fields and its
// Moment, refusing what the workstation could not read back (a line of more
// than 255 characters, a moment outside the calendar's range) as well as a
// malformed line; returns the problem's text. A day the month does not have
// is read as the days run on, with a note.
std::optional<std::string> ReadToolRecordLine(std::string_view line, ChartSlot& slot,
                                              std::vector<std::string>& notes);

}  // namespace radix
