/*
 * Turns command-line words into checked values and gives the commands one way to complain. Record
 * lines pass through two steps: RecordLineFromArguments joins the words into code page 866 bytes,
 * then ReadToolRecordLine parses them into a chart slot and checks its ranges. Problems come back
 * as text for the caller to report, and an empty optional means success. DeliveredOutput belongs
 * at the end of a command, since it tests whether standard output took everything.
 */
#include "app/tool_support.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/tool_commands.h"
#include "base/cp866.h"
#include "base/text.h"
#include "chart/record_line.h"
#include "sphere/calendar.h"

namespace radix {

// Looks at every position, so a help word counts even where an option's value would stand.
bool WantsHelp(std::span<const std::string> args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

int ToolUsageError(std::ostream& err, std::string_view command, std::string_view message) {
  err << "radix-tool " << command << ": " << ShownText(message) << '\n';
  return kToolUsageError;
}

std::optional<int> IntegerArgument(std::string_view text) { return ParseInteger(Trim(text)); }

std::optional<double> RealArgument(std::string_view text) { return ParseReal(Trim(text)); }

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

// A name the table does not hold still gets a usage line, without arguments.
std::string ToolUsageLine(std::string_view command) {
  for (const ToolCommand& c : kToolCommands)
    if (c.name == command) return "usage: radix-tool " + std::string(c.name) + " " + std::string(c.arguments);
  return "usage: radix-tool " + std::string(command);
}

int DeliveredOutput(int status) {
  // Cleared so that an error left by earlier work is not reported as the cause of this flush
  // failing. If errno is still zero afterwards, the general words "write error" are used.
  errno = 0;
  std::cout.flush();
  // A command that failed to write has said why already.
  if (std::cout || status == kToolFileError) return status;
  const int error_number = errno;
  std::cerr << "radix-tool: cannot write the output: "
            << (error_number != 0 ? std::strerror(error_number) : "write error") << '\n';
  return kToolFileError;
}

std::string ToolVersionText() { return std::string("radix-tool ") + RADIX_VERSION; }

double EarliestToolMoment() { return MomentFromDate(-4713, 1, 1, 0.0); }

// Both ends are included. A NaN fails the comparisons and so counts as outside.
bool ToolMomentInRange(double moment) { return moment >= EarliestToolMoment() && moment <= kLatestToolMoment; }

std::optional<std::string> Cp866FromArgument(std::string_view argument, std::string& cp866) {
  if (!argument.empty() && argument.back() == '\r') argument.remove_suffix(1);
  // Plain ASCII is also valid UTF-8 and takes the path below. Only bytes that cannot be UTF-8 are
  // kept unchanged as code page 866.
  if (!IsUtf8(argument)) {
    cp866 = std::string(argument);  // the bytes of a database file
    return std::nullopt;
  }
  // The conversion back must give the same text; a difference means some character has no place in
  // the code page.
  cp866 = Cp866FromUtf8(argument);
  if (Cp866ToUtf8(cp866) != argument) return "the line holds characters that code page 866 lacks";
  return std::nullopt;
}

namespace {

std::string DateText(const ChartSlot& slot) {
  return std::to_string(slot.day) + "." + std::to_string(slot.month) + "." + std::to_string(slot.year);
}

}  // namespace

// No arguments at all is not a problem here: the line stays empty and the caller must deal with
// that.
std::optional<std::string> RecordLineFromArguments(std::span<const std::string> positional, std::string& line) {
  line.clear();
  if (positional.empty()) return std::nullopt;
  if (auto problem = Cp866FromArgument(positional[0], line)) return problem;
  // Counts the arguments consumed, and so is also the index of the first stray one. A first
  // argument that already holds data leaves it at 1, and a second word is then refused.
  std::size_t used = 1;
  // NAME DATA as two words: the first argument is the name alone.
  if (positional.size() >= 2 && SplitRecordLine(line).data.empty()) {
    std::string data;
    if (auto problem = Cp866FromArgument(positional[1], data)) return problem;
    line += " " + data;
    used = 2;
  }
  if (used < positional.size()) return "stray argument \"" + positional[used] + "\" after the record line";
  return std::nullopt;
}

// The slot is filled as the checks proceed, so after a problem it may hold part of the line. The
// note is added last, so a refused line leaves none.
std::optional<std::string> ReadToolRecordLine(std::string_view line, ChartSlot& slot,
                                              std::vector<std::string>& notes) {
  const RecordLineWords words = SplitRecordLine(line);
  if (words.name.empty()) return "empty record line";
  if (words.data.empty()) return "the record line has no date after the name";
  slot.name = words.name;
  const RecordLineError error = ReadRecordData(words.data, slot);
  if (error != RecordLineError::kNone) return "invalid record line: " + std::string(RecordLineErrorText(error));
  // The 1 is the space between name and data: a name of 200 characters leaves room for 54 of data,
  // 255 in all. The data is measured as it would be written back, not as typed.
  if (slot.name.size() + 1 + FormatRecordLine(slot).size() > kShortStringMax)
    return "the name is too long: the record line would pass 255 characters";
  if (!ToolMomentInRange(slot.moment))
    return "the record line's date lies outside the calendar (" + std::string(kToolMomentRangeText) + ")";
  if (!DateExists(slot.year, slot.month, slot.day)) {
    // Going to a moment and back turns a day past the month's end into a real date, so 31.4
    // becomes 1.5. This date serves the note only; the slot keeps the day as typed.
    const CalendarDate runs_on = DateFromMoment(MomentFromDate(slot.year, slot.month, slot.day, 0.0));
    notes.push_back("the day " + DateText(slot) + " does not exist in the calendar; read as " +
                    std::to_string(runs_on.day) + "." + std::to_string(runs_on.month) + "." +
                    std::to_string(runs_on.year) + ", as the days run on");
  }
  return std::nullopt;
}

}  // namespace radix
