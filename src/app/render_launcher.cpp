// radix-tool render in radix-tool itself: the renderer is the program
// radix-tool-render beside it. Rendering draws with cairo, whose libraries
// take milliseconds to load; kept out of radix-tool, they cost the other
// commands nothing. The words after "render" are handed on unchanged;
// "radix-tool wheel" is "radix-tool-render --wheel" with its words.
#include <vector>

#include "front/tool_commands.h"
#include "app/tool_sibling.h"

namespace radix {

int RunRenderCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return StartSiblingProgram("radix-tool-render", args, out, err, "radix-tool render");
}

// The wheel draws with cairo as well: radix-tool-render --wheel WORDS...
int RunWheelCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> words = {std::string(kWheelModeWord)};
  words.insert(words.end(), args.begin(), args.end());
  return StartSiblingProgram("radix-tool-render", words, out, err, "radix-tool wheel");
}

}  // namespace radix
