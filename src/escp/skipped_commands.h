// The ESC commands the interpreter reads past without rendering them: how
// long each is, so that its parameters and data never print as text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace radix::escp {

struct SkippedCommand {
  // Bytes from the ESC to the end of the command. May pass the end of the
  // stream: then the command is cut off.
  std::size_t length = 2;
  bool known = false;  // false: a command this printer does not have
  std::string name;    // "ESC W", "ESC 0Eh"
};

// The command that starts at command[0] == ESC; command.size() >= 2.
SkippedCommand MeasureSkippedCommand(std::string_view command);

// "ESC W" for a printable command byte, "ESC 0Eh" for any other.
std::string CommandName(unsigned char command_byte);

}  // namespace radix::escp
