// The line rules of a chart database text, in one place for every reader:
// a line ends at a line feed or at a carriage return (CR LF is one end; a
// CR alone is the old Macintosh end), a Ctrl-Z ends the text (as on DOS),
// and the text after the last end is a line only when it holds something. A line longer than the reader's
// limit is cut there and the rest of it passed over.
//
// DatabaseLineReader applies them to a text in memory (F7's bounded read)
// or to a descriptor read in a fixed buffer (the batch: a file of any
// length in flat memory). Lines come back as views into the reader, valid
// until the next call.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_error.h"

namespace radix {

class DatabaseLineReader {
 public:
  // Over a whole text in memory; the text must outlive the reader.
  explicit DatabaseLineReader(std::string_view text);
  // Over what a descriptor gives, read in a buffer of buffer_size bytes
  // (at least 4096); the descriptor stays the caller's.
  explicit DatabaseLineReader(int fd, std::size_t buffer_size = std::size_t{1} << 18);

  // The next line without its end, cut to max_length characters; nothing at
  // the end of the text or when a read fails (error_number() then says why).
  std::optional<std::string_view> Next(std::size_t max_length);
  // Whether the line last returned was longer than its max_length.
  bool cut() const { return cut_; }
  // How many lines have been returned: the number of the last one.
  long long line_number() const { return line_number_; }
  // The errno of a failed read, 0 when none failed.
  int error_number() const { return error_number_; }

 private:
  bool Fill();
  std::optional<std::string_view> Finish(std::string_view kept, bool last);

  std::vector<char> storage_;
  const char* data_ = nullptr;  // the bytes not read yet: [data_ + begin_, data_ + end_)
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  int fd_ = -1;
  bool at_end_of_input_ = true;
  bool ended_ = false;  // a Ctrl-Z or the end of the text was reached
  bool cut_ = false;
  long long line_number_ = 0;
  int error_number_ = 0;
  std::size_t kept_limit_ = 0;  // max_length + 1: one more is kept to see a cut
  std::string long_line_;       // the kept part of a line longer than the buffer
  std::size_t long_total_ = 0;  // 1 + the bytes of that line so far; 0 when none
  char long_last_ = 0;          // its last byte so far
};

// Opens a database file for streaming: a regular file or a pipe (a named
// one waits for its writer, as any reader of it does). A directory, a device
// or a socket is refused with the file, "open" or "read", and the reason.
struct DatabaseStream {
  int fd = -1;  // to be closed by the caller when not -1
  std::optional<FileError> error;
};
DatabaseStream OpenDatabaseStream(const std::filesystem::path& file);

}  // namespace radix
