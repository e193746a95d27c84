/*
 * Replaces the running process with another program from the same folder, found through
 * /proc/self/exe and not the search path. Control comes back only on failure.
 */
#include "app/tool_sibling.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "front/tool_commands.h"

namespace radix {

int StartSiblingProgram(std::string_view program, std::span<const std::string> words, std::ostream& out,
                        std::ostream& err, std::string_view who) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::string path = (self.parent_path() / std::string(program)).string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  // A successful execv discards output still held in the streams' buffers, so both are flushed
  // first.
  out.flush();
  err.flush();
  ::execv(path.c_str(), argv.data());
  err << who << ": cannot start " << path << ": " << std::strerror(errno) << '\n';
  return kToolFileError;
}

}  // namespace radix
