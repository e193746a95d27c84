// radix-tool's side of the time zones: the commands and options that need
// them are run by radix-tool-zones beside it (see zone_tool.h), started
// with the same words.
#include <algorithm>
#include <iostream>
#include <vector>

#include "front/tool_commands.h"
#include "app/tool_sibling.h"
#include "front/zone_tool.h"

namespace radix {

namespace {

int Launch(std::string_view command, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> words = {std::string(command)};
  words.insert(words.end(), args.begin(), args.end());
  return StartSiblingProgram("radix-tool-zones", words, out, err, "radix-tool " + std::string(command));
}

}  // namespace

int RunPlaceCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return Launch("place", args, out, err);
}

int RunZoneCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return Launch("zone", args, out, err);
}

int ResolveLocalTimeWords(std::vector<std::string>& words, std::ostream& err) {
  const bool wanted = std::any_of(words.begin() + (words.empty() ? 0 : 1), words.end(), [](const std::string& w) {
    return w == "--place" || w == "--zone" || w == "--local";
  });
  if (!wanted) return 0;
  return StartSiblingProgram("radix-tool-zones", words, std::cout, err, "radix-tool");
}

}  // namespace radix
