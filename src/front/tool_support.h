// Small pieces the radix-tool commands share: argument conversion, the
// one-line complaint, the --help test, the usage and version lines. Record
// lines and their moments are read in src/jobs.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/shown_text.h"
#include "base/standard_output.h"  // ShownText, IsUtf8
#include "chart/chart_slot.h"
#include "chart/typed_time.h"
#include "jobs/chart_source.h"  // record lines and the moments they may give

namespace radix {

// True when one of the arguments is "--help" or "-h".
bool WantsHelp(std::span<const std::string> args);

// Writes "radix-tool COMMAND: MESSAGE" and a newline to err (the message
// through ShownText) and returns the usage-error status.
int ToolUsageError(std::ostream& err, std::string_view command, std::string_view message);

// The whole argument as a 32-bit integer or a finite real, or nullopt.
std::optional<int> IntegerArgument(std::string_view text);
std::optional<double> RealArgument(std::string_view text);

// A typed date, time or offset's problem (chart/typed_time.h) in words,
// naming the text: "not a date and time D.M.Y.H:MM: \"...\"".
std::string TypedTimeProblemText(TypedTimeProblem problem, std::string_view text);

// Checks the argument count; on a mismatch writes the complaint and returns
// false.
bool ExpectArgumentCount(std::span<const std::string> args, std::size_t count, std::ostream& err,
                         std::string_view command, std::string_view usage);

// The command's status once its output has reached standard output: a write
// error (a full disk, /dev/full, a closed pipe) is a failure of the command,
// said on standard error, and kToolFileError (said once: a command that
// returns kToolFileError has given its own message).
// `output`, when the program writes through one, gives the reason of a
// write that failed before the end.
int DeliveredOutput(int status, const StandardOutput* output = nullptr);

// The usage line of a command from the table: "usage: radix-tool NAME ARGS".
std::string ToolUsageLine(std::string_view command);
// "radix-tool VERSION".
std::string ToolVersionText();

// An aspect as radix-tool's outputs name it: the five major ones by name,
// the others by their angle ("45 degrees"); empty for 0.
std::string AspectName(int aspect);

// The UTF-8 text as a JSON string, quoted, appended to out: '"' and '\\'
// escaped, control characters as \u00XX.
void AppendJsonString(std::string& out, std::string_view utf8);

}  // namespace radix
