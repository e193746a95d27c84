// radix-tool: the batch front door. The first word names the command; the
// rest goes to the command from the table in tool_commands.h.
#include <iostream>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "base/shown_text.h"
#include "base/signals.h"
#include "front/tool_commands.h"
#include "front/tool_support.h"
#include "front/zone_tool.h"

namespace {

void PrintOverallHelp(std::ostream& out) {
  out << "usage: radix-tool COMMAND ARGUMENTS...\n"
         "       radix-tool COMMAND --help   (the usage of one command)\n"
         "       radix-tool --version\n"
         "\n"
         "commands:\n";
  for (const radix::ToolCommand& c : radix::ToolCommands())
    out << "  " << c.name << " " << c.arguments << "\n      " << c.summary << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const radix::ShownStandardError shown_errors;  // every message on stderr escaped
  const radix::StandardOutput output;             // a failed write keeps its reason
  radix::IgnoreFileSizeSignal();  // a write past ulimit -f fails and is undone
  radix::IgnoreBrokenPipeSignal();  // a closed pipe is a write error (status 1)
  std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (words.empty()) {
    std::cerr << "radix-tool: missing command (radix-tool --help lists them)\n";
    return radix::kToolUsageError;
  }
  // --place/--zone with --local: the record line they make, in place.
  if (const int status = radix::ResolveLocalTimeWords(words, std::cerr); status != 0) return status;
  const std::string command = words.front();
  if (command == "--help" || command == "-h" || command == "help") {
    PrintOverallHelp(std::cout);
    return radix::DeliveredOutput(radix::kToolOk, &output);
  }
  if (command == "--version") {
    std::cout << radix::ToolVersionText() << '\n';
    return radix::DeliveredOutput(radix::kToolOk, &output);
  }
  for (const radix::ToolCommand& c : radix::ToolCommands()) {
    if (c.name == command) {
      try {
        return radix::DeliveredOutput(
            radix::RunToolCommand(c, std::span<const std::string>(words).subspan(1), std::cout, std::cerr), &output);
      } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "radix-tool " << c.name << ": not enough memory\n";
        return radix::kToolFileError;
      }
    }
  }
  std::cerr << "radix-tool: unknown command \"" << radix::ShownText(command) << "\" (radix-tool --help lists them)\n";
  return radix::kToolUsageError;
}
