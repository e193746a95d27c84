// Small pieces the radix-tool commands share: argument conversion, the
// one-line complaint and the --help test.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace radix {

// True when one of the arguments is "--help" or "-h".
bool WantsHelp(std::span<const std::string> args);

// Writes "radix-tool COMMAND: MESSAGE" and a newline to err and returns the
// usage-error status.
int ToolUsageError(std::ostream& err, std::string_view command, std::string_view message);

// The whole argument as a 32-bit integer or a finite real, or nullopt.
std::optional<int> IntegerArgument(std::string_view text);
std::optional<double> RealArgument(std::string_view text);

// Checks the argument count; on a mismatch writes the complaint and returns
// false.
bool ExpectArgumentCount(std::span<const std::string> args, std::size_t count, std::ostream& err,
                         std::string_view command, std::string_view usage);

// The usage line of a command from the table: "usage: radix-tool NAME ARGS".
std::string ToolUsageLine(std::string_view command);

}  // namespace radix
