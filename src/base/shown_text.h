// Text made safe for a terminal or a log: the one escaping every program
// uses for every message and every name it echoes (radix, radix-tool,
// radix-tool-render), so that a name or a path can never clear the screen,
// retitle the terminal or write raw bytes into a log.
//
// On top of ShownText, ShownStandardError routes all of a program's
// standard error through it: whatever a command writes there (its own
// message, a path, the system's reason) arrives escaped, line by line.
#pragma once

#include <streambuf>
#include <string>
#include <string_view>

namespace radix {

// UTF-8 text as it may go to a terminal: control characters (C0, DEL, C1)
// and bytes that are not UTF-8 are written as \xHH (\u0085 style for C1).
// Already shown text comes back unchanged (a backslash is left alone).
std::string ShownText(std::string_view utf8);
// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);
// A CP866 text (a message for the error log) with the same escapes for its
// control characters (00h..1Fh, 7Fh); CP866 bytes are all characters.
std::string ShownCp866Text(std::string_view cp866);

// A stream buffer that passes what is written on to another one through
// ShownText, a line at a time: the line feed ending a line passes as it
// is. A flush passes on what has come so far, except the first bytes of a
// UTF-8 character whose rest is still to come.
class ShownTextBuffer final : public std::streambuf {
 public:
  explicit ShownTextBuffer(std::streambuf* target) : target_(target) {}
  ~ShownTextBuffer() override;
  ShownTextBuffer(const ShownTextBuffer&) = delete;
  ShownTextBuffer& operator=(const ShownTextBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  // Passes on the pending text up to `end` bytes, escaped.
  bool Pass(std::size_t end);

  std::streambuf* target_;
  std::string pending_;
};

// While it lives, std::cerr goes through a ShownTextBuffer; at its end the
// old buffer is back. One at the top of each program's main.
class ShownStandardError {
 public:
  ShownStandardError();
  ~ShownStandardError();
  ShownStandardError(const ShownStandardError&) = delete;
  ShownStandardError& operator=(const ShownStandardError&) = delete;

 private:
  std::streambuf* old_;
  ShownTextBuffer buffer_;
};

}  // namespace radix
