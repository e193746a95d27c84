// radix-tool render in radix-tool itself: the renderer is the program
// radix-tool-render beside it. Rendering draws with cairo, whose libraries
// take milliseconds to load; kept out of radix-tool, they cost the other
// commands nothing. The words after "render" are handed on unchanged;
// "radix-tool wheel" is "radix-tool-render --wheel" with its words.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/tool_commands.h"

namespace radix {

namespace {

// Replaces this process by radix-tool-render with `first` (when not empty)
// and the words; returns only when it cannot be started.
int StartRenderer(std::string_view command, std::string_view first, std::span<const std::string> args,
                  std::ostream& out, std::ostream& err) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::string renderer = (self.parent_path() / "radix-tool-render").string();
  std::string first_word(first);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(renderer.c_str()));
  if (!first_word.empty()) argv.push_back(first_word.data());
  for (const std::string& word : args) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  out.flush();
  err.flush();
  ::execv(renderer.c_str(), argv.data());
  err << "radix-tool " << command << ": cannot start " << renderer << ": " << std::strerror(errno) << '\n';
  return kToolFileError;
}

}  // namespace

int RunRenderCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return StartRenderer("render", "", args, out, err);
}

// The wheel draws with cairo as well: radix-tool-render --wheel WORDS...
int RunWheelCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return StartRenderer("wheel", kWheelModeWord, args, out, err);
}

}  // namespace radix
