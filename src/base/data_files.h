// Where the programs find their shipped data files (the Pluto and Chiron
// tables, the atlas): the current folder, then RADIX_DATA, then share/radix
// beside the program's own folder. The first entry of the wanted name is the
// one used, whatever it is; the reader of that file says what is wrong with
// it, and nothing else is tried.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace radix {

// The first entry of that name (of any kind, a dangling link included) in
// the directories, in their order, as an absolute path.
std::optional<std::filesystem::path> FindDataFile(std::span<const std::filesystem::path> directories,
                                                  std::string_view name);

// The current folder, then `radix_data` when it is set and not empty, then
// share/radix beside the folder of the executable (prefix/bin/radix ->
// prefix/share/radix) when the executable is known.
std::vector<std::filesystem::path> DataDirectories(const char* radix_data, const std::filesystem::path& executable);
// The same for this process: RADIX_DATA from the environment and the
// executable from /proc/self/exe.
std::vector<std::filesystem::path> ProgramDataDirectories();

}  // namespace radix
