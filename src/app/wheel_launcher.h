// The workstation's wheel writer: F5 in the chart view starts
// "radix-tool wheel" (the radix-tool beside the running program), which
// draws through the rendering program, so that the workstation itself never
// loads the drawing libraries.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "screens/wheel_job.h"

namespace radix {

// The words after the program's name: "wheel", the record line, the
// transit line, the chart options and the aspects, "-o" and the file (UTF-8).
std::vector<std::string> WheelToolArguments(const WheelJob& job);

// Starts the tool with the job's words and waits for it (at most 20 s, then
// it is stopped); nullopt when it wrote the file, otherwise why not: the
// first line it wrote on stderr that is not a note, or how it ended.
std::optional<std::string> WriteWheelWith(const std::filesystem::path& tool, const WheelJob& job);

// WriteWheelWith the radix-tool in the running program's folder.
std::optional<std::string> WriteWheelWithTool(const WheelJob& job);

}  // namespace radix
