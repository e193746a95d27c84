// A text as a JSON string (declared in tool_support.h). Apart from the
// command helpers there, so that a front end that writes rows and runs no
// command (the Python module) links no table of commands.
#include <string>
#include <string_view>

#include "front/tool_support.h"

namespace radix {

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace radix
