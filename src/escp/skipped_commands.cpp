#include "escp/skipped_commands.h"

#include <cstdio>

namespace radix::escp {

namespace {

// The whole length of a command with a fixed length, or 0.
std::size_t FixedLength(unsigned char c) {
  switch (c) {
    // No parameter: italic, upper control codes, paper-out sensor, one line
    // one way, eighth bit, double strike, elite, pica, perforation skip off,
    // script off, double width, condensed, 15 characters an inch.
    case '4': case '5': case '6': case '7': case '8': case '9': case '<': case '=': case '>':
    case '#': case 'G': case 'H': case 'M': case 'P': case 'O': case 'T': case 0x0E: case 0x0F:
    case 'g':
      return 2;
    // One parameter: master select, underline, double width, script,
    // one way, pitch, typeface, margins, perforation skip, character set,
    // tables, half speed, proportional, justification, VFU channel, print
    // control codes, quality, intercharacter space, cut sheets, colour,
    // double height, n/360 line spacing.
    case '!': case '-': case 'W': case 'S': case 'U': case 'x': case 'k': case 'l': case 'Q':
    case 'N': case 'R': case 't': case 's': case 'p': case 'j': case '/': case '%': case 'I':
    case 'i': case 'm': case ' ': case 0x19: case 'r': case 'q': case 'w': case 'a': case '+':
      return 3;
    // Two parameters: vertical and horizontal tab increments, spacing units.
    case 'e': case 'f': case 'c':
      return 4;
    default:
      return 0;
  }
}

// Length of a list that ends with a NUL byte, counted from `start`; past
// the end of the stream when there is no NUL.
std::size_t UpToNul(std::string_view command, std::size_t start) {
  for (std::size_t i = start; i < command.size(); ++i)
    if (command[i] == '\0') return i + 1;
  return command.size() + 1;
}

unsigned Byte(std::string_view command, std::size_t i) {
  return i < command.size() ? static_cast<unsigned char>(command[i]) : 0u;
}

// Commands whose length is read from their own parameters; needs marks a
// length that the stream cannot hold when a parameter is itself cut off.
std::size_t VariableLength(std::string_view command, bool& known) {
  const unsigned char c = static_cast<unsigned char>(command[1]);
  const std::size_t beyond = command.size() + 1;
  known = true;
  switch (c) {
    case 'B': case 'D':  // tab stops, ended by NUL
      return UpToNul(command, 2);
    case 'b':  // VFU channel tabs: channel, stops, NUL
      return command.size() < 3 ? beyond : UpToNul(command, 3);
    case 'C':  // page length in lines (ESC C n) or in inches (ESC C NUL n)
      if (command.size() < 3) return beyond;
      return Byte(command, 2) == 0 ? 4 : 3;
    case ':':  // copy the ROM characters: NUL n NUL
      return 5;
    case '&': {  // user characters: NUL first last, then 12 bytes a character
      if (command.size() < 5) return beyond;
      const unsigned first = Byte(command, 3), last = Byte(command, 4);
      return 5 + (last >= first ? 12u * (last - first + 1) : 0u);
    }
    case '^': {  // nine-pin graphics: mode nL nH, two bytes a column
      if (command.size() < 5) return beyond;
      return 5 + 2u * (Byte(command, 3) + 256u * Byte(command, 4));
    }
    case '(': {  // extended commands: class nL nH, then n bytes
      if (command.size() < 5) return beyond;
      return 5 + Byte(command, 3) + 256u * Byte(command, 4);
    }
    case '.': {  // raster graphics, uncompressed: c v h m nL nH, then rows
      if (command.size() < 8) return beyond;
      if (Byte(command, 2) != 0) break;
      const std::size_t dots = Byte(command, 6) + 256u * Byte(command, 7);
      return 8 + Byte(command, 5) * ((dots + 7) / 8);
    }
    default:
      break;
  }
  known = false;
  return 2;
}

}  // namespace

std::string CommandName(unsigned char command_byte) {
  char text[16];
  if (command_byte > 0x20 && command_byte < 0x7F)
    std::snprintf(text, sizeof text, "ESC %c", command_byte);
  else
    std::snprintf(text, sizeof text, "ESC %02Xh", command_byte);
  return text;
}

SkippedCommand MeasureSkippedCommand(std::string_view command) {
  SkippedCommand result;
  const unsigned char c = static_cast<unsigned char>(command[1]);
  result.name = CommandName(c);
  if (const std::size_t fixed = FixedLength(c); fixed > 0) {
    result.length = fixed;
    result.known = true;
    return result;
  }
  result.length = VariableLength(command, result.known);
  return result;
}

}  // namespace radix::escp
