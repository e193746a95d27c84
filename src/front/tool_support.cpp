#include "front/tool_support.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "front/tool_commands.h"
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
  if (const ReportRecord* report = FindReportCommand(command))
    return "usage: radix-tool " + std::string(report->command) + " " + std::string(report->arguments);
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

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace radix
