// radix-tool render in radix-tool itself: the renderer is the program
// radix-tool-render beside it. Rendering draws with cairo, whose libraries
// take milliseconds to load; kept out of radix-tool, they cost the other
// commands nothing. The words after "render" are handed on unchanged.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/tool_commands.h"

namespace radix {

int RunRenderCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::string renderer = (self.parent_path() / "radix-tool-render").string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(renderer.c_str()));
  for (const std::string& word : args) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  out.flush();
  err.flush();
  ::execv(renderer.c_str(), argv.data());
  err << "radix-tool render: cannot start " << renderer << ": " << std::strerror(errno) << '\n';
  return kToolFileError;
}

}  // namespace radix
