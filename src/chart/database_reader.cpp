#include "chart/database_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace radix {

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr std::size_t kSmallestBuffer = 4096;

}  // namespace

DatabaseLineReader::DatabaseLineReader(std::string_view text)
    : data_(text.data()), end_(text.size()), at_end_of_input_(true) {}

DatabaseLineReader::DatabaseLineReader(int fd, std::size_t buffer_size)
    : storage_(std::max(buffer_size, kSmallestBuffer)), fd_(fd), at_end_of_input_(false) {
  data_ = storage_.data();
}

bool DatabaseLineReader::Fill() {
  for (;;) {
    // There must be room behind end_: a read of zero bytes returns 0 and would pass for the end of
    // the input. Next empties the buffer or moves its tail to the front first.
    const ssize_t n = ::read(fd_, storage_.data() + end_, storage_.size() - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_number_ = errno;
      ended_ = true;
      return false;
    }
    // The result is still true, so that Next goes round again and hands out a last line that has
    // no line feed.
    if (n == 0) at_end_of_input_ = true;
    end_ += static_cast<std::size_t>(n);
    return true;
  }
}

// `raw` is the whole line (or, after a long one, its last piece) without
// its line feed; `last` says the text ends with it.
std::optional<std::string_view> DatabaseLineReader::Finish(std::string_view raw, bool last) {
  std::string_view line = raw;
  if (long_total_ > 0) {
    if (long_line_.size() < kept_limit_) long_line_.append(raw.substr(0, kept_limit_ - long_line_.size()));
    long_total_ += raw.size();
    if (!raw.empty()) long_last_ = raw.back();
    line = long_line_;
    // With max_length 100 and a 4096-byte buffer, a line of 5000 bytes counts 1 + 4096 + 904:
    // length is 5000, or 4999 when its last byte is a carriage return, and 100 characters come
    // back with cut_ set.
    std::size_t length = long_total_ - 1;  // the count started at 1
    if (length > 0 && long_last_ == '\r') --length;
    long_total_ = 0;
    cut_ = length > kept_limit_ - 1;
    line = line.substr(0, std::min(length, kept_limit_ - 1));
  } else {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    cut_ = line.size() > kept_limit_ - 1;
    line = line.substr(0, kept_limit_ - 1);
  }
  if (last && line.empty() && !cut_) return std::nullopt;  // nothing after the last line feed
  ++line_number_;
  return line;
}

std::optional<std::string_view> DatabaseLineReader::Next(std::size_t max_length) {
  cut_ = false;
  if (ended_) return std::nullopt;
  kept_limit_ = max_length == SIZE_MAX ? SIZE_MAX : max_length + 1;
  std::size_t scanned = 0;  // bytes from begin_ known to hold no line end and no Ctrl-Z
  for (;;) {
    const char* start = data_ + begin_;
    const std::size_t size = end_ - begin_;
    // An empty buffer may have no storage at all: memchr is not asked then.
    const auto* feed =
        size > scanned ? static_cast<const char*>(std::memchr(start + scanned, '\n', size - scanned)) : nullptr;
    const std::size_t feed_at = feed ? static_cast<std::size_t>(feed - start) : size;
    // A CR before it ends the line as well: with the line feed after it, or
    // alone (the old Macintosh end).
    const auto* cr = feed_at > scanned
                         ? static_cast<const char*>(std::memchr(start + scanned, '\r', feed_at - scanned))
                         : nullptr;
    const std::size_t stop = cr ? static_cast<std::size_t>(cr - start) : feed_at;
    if (const void* z = stop > scanned ? std::memchr(start + scanned, kCtrlZ, stop - scanned) : nullptr) {
      ended_ = true;
      return Finish(std::string_view(start, static_cast<const char*>(z) - start), true);
    }
    // A CR as the last byte read: what follows it decides, unless nothing does.
    const bool cr_undecided = cr && stop + 1 == size && !at_end_of_input_;
    if (cr && !cr_undecided) {
      begin_ += stop + (stop + 1 < size && start[stop + 1] == '\n' ? 2 : 1);
      return Finish(std::string_view(start, stop), false);
    }
    if (feed && !cr) {
      begin_ += stop + 1;
      return Finish(std::string_view(start, stop), false);
    }
    if (at_end_of_input_) {
      ended_ = true;
      begin_ = end_;
      return Finish(std::string_view(start, size), true);
    }
    const std::size_t held = cr_undecided ? 1 : 0;  // the CR waits for the next byte
    if (size == storage_.size() || long_total_ > 0) {
      // A line longer than the buffer: its kept part goes aside.
      if (long_total_ == 0) {
        long_line_.clear();
        long_total_ = 1;
      }
      const std::size_t piece = size - held;
      if (long_line_.size() < kept_limit_) long_line_.append(start, std::min(piece, kept_limit_ - long_line_.size()));
      long_total_ += piece;
      if (piece > 0) long_last_ = start[piece - 1];
      if (held) storage_[0] = '\r';
      begin_ = 0;
      end_ = held;
      scanned = 0;
    } else {
      if (begin_ > 0) std::memmove(storage_.data(), start, size);
      begin_ = 0;
      end_ = size;
      scanned = size - held;
    }
    if (!Fill()) return std::nullopt;
  }
}

DatabaseStream OpenDatabaseStream(const std::filesystem::path& file) {
  DatabaseStream out;
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    out.error = SystemFileError(file.string(), "open", errno);
    return out;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    out.error = SystemFileError(file.string(), "open", errno);
  } else if (S_ISDIR(info.st_mode)) {
    // Opening a directory for reading succeeds, so the error a read would give is reported here.
    out.error = SystemFileError(file.string(), "read", EISDIR);
  } else if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
    out.error = FileError{file.string(), "open", "not a regular file or a pipe"};
  }
  if (out.error) {
    ::close(fd);
    return out;
  }
  out.fd = fd;
  return out;
}

}  // namespace radix
