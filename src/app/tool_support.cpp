#include "app/tool_support.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/tool_commands.h"
#include "base/cp866.h"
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

std::string ToolUsageLine(std::string_view command) {
  for (const ToolCommand& c : kToolCommands)
    if (c.name == command) return "usage: radix-tool " + std::string(c.name) + " " + std::string(c.arguments);
  return "usage: radix-tool " + std::string(command);
}

int DeliveredOutput(int status) {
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

bool ToolMomentInRange(double moment) { return moment >= EarliestToolMoment() && moment <= kLatestToolMoment; }

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  std::size_t length = 0;
  char32_t least = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    least = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  char32_t c = b & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

std::string Hex(unsigned value, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = Utf8SequenceAt(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string ShownText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8SequenceAt(utf8, i);
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (length == 0 || b < 0x20 || b == 0x7F) {
      out += Hex(b, "\\x%02X");
      ++i;
      continue;
    }
    const auto second = length == 2 ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (b == 0xC2 && second >= 0x80 && second <= 0x9F) {
      out += Hex(second, "\\u%04X");  // a C1 control character
    } else {
      out.append(utf8.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::optional<std::string> Cp866FromArgument(std::string_view argument, std::string& cp866) {
  if (!argument.empty() && argument.back() == '\r') argument.remove_suffix(1);
  if (!IsUtf8(argument)) {
    cp866 = std::string(argument);  // the bytes of a database file
    return std::nullopt;
  }
  cp866 = Cp866FromUtf8(argument);
  if (Cp866ToUtf8(cp866) != argument) return "the line holds characters that code page 866 lacks";
  return std::nullopt;
}

namespace {

std::string DateText(const ChartSlot& slot) {
  return std::to_string(slot.day) + "." + std::to_string(slot.month) + "." + std::to_string(slot.year);
}

}  // namespace

std::optional<std::string> RecordLineFromArguments(std::span<const std::string> positional, std::string& line) {
  line.clear();
  if (positional.empty()) return std::nullopt;
  if (auto problem = Cp866FromArgument(positional[0], line)) return problem;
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

std::optional<std::string> ReadToolRecordLine(std::string_view line, ChartSlot& slot,
                                              std::vector<std::string>& notes) {
  const RecordLineWords words = SplitRecordLine(line);
  if (words.name.empty()) return "empty record line";
  if (words.data.empty()) return "the record line has no date after the name";
  slot.name = words.name;
  const RecordLineError error = ReadRecordData(words.data, slot);
  if (error != RecordLineError::kNone) return "invalid record line: " + std::string(RecordLineErrorText(error));
  if (slot.name.size() + 1 + FormatRecordLine(slot).size() > kShortStringMax)
    return "the name is too long: the record line would pass 255 characters";
  if (!ToolMomentInRange(slot.moment))
    return "the record line's date lies outside the calendar (" + std::string(kToolMomentRangeText) + ")";
  if (!DateExists(slot.year, slot.month, slot.day)) {
    const CalendarDate runs_on = DateFromMoment(MomentFromDate(slot.year, slot.month, slot.day, 0.0));
    notes.push_back("the day " + DateText(slot) + " does not exist in the calendar; read as " +
                    std::to_string(runs_on.day) + "." + std::to_string(runs_on.month) + "." +
                    std::to_string(runs_on.year) + ", as the days run on");
  }
  return std::nullopt;
}

}  // namespace radix
