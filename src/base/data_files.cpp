/*
 * Builds the ordered list of folders that may hold shipped data and finds the first one with an
 * entry of a given name. ProgramDataDirectories gathers the two inputs from the process,
 * DataDirectories turns them into the list, and FindDataFile walks such a list in order.
 */
#include "base/data_files.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace radix {

std::optional<std::filesystem::path> FindDataFile(std::span<const std::filesystem::path> directories,
                                                  std::string_view name) {
  for (const std::filesystem::path& dir : directories) {
    std::error_code ec;
    const std::filesystem::path candidate = dir / std::string(name);
    // symlink_status looks at the link itself, so a dangling link counts as found and stops the
    // search.
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) continue;
    // Named in full, so that a note says which file it was wherever it is read.
    std::filesystem::path full = std::filesystem::absolute(candidate, ec);
    return ec ? candidate : full.lexically_normal();
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> DataDirectories(const char* radix_data, const std::filesystem::path& executable) {
  std::vector<std::filesystem::path> directories = {std::filesystem::path(".")};
  if (radix_data != nullptr && *radix_data != '\0') directories.emplace_back(radix_data);
  if (!executable.empty()) directories.push_back(executable.parent_path().parent_path() / "share" / "radix");
  return directories;
}

std::vector<std::filesystem::path> ProgramDataDirectories() {
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An unreadable link becomes an empty path, which DataDirectories takes as no executable and
  // adds no share folder.
  return DataDirectories(std::getenv("RADIX_DATA"), ec ? std::filesystem::path() : executable);
}

}  // namespace radix
