#include "chart/database_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <utility>

#include "base/file_lock.h"
#include "base/file_read.h"
#include "chart/database_reader.h"
#include "chart/record_line.h"

namespace radix {

namespace {

constexpr int kCtrlZ = 0x1A;

// A database file that could not be read whole, in the words of the
// database messages.
FileError ReadFault(const std::filesystem::path& file, const FileRead& read) {
  switch (read.fault) {
    case FileReadFault::kOpen:
      return SystemFileError(file.string(), "open", read.error_number);
    case FileReadFault::kNotRegular:
      if (read.kind == FileKind::kDirectory) return SystemFileError(file.string(), "read", EISDIR);
      return FileError{file.string(), "open", "not a regular file"};
    case FileReadFault::kTooLarge:
      return FileError{file.string(), "read",
                       "too large for a chart database (over " + std::to_string(kDatabaseBytesMax >> 20) + " MiB)"};
    case FileReadFault::kNoMemory:
      return FileError{file.string(), "read", "not enough memory"};
    case FileReadFault::kStat:
    case FileReadFault::kRead:
    case FileReadFault::kNone:
      break;
  }
  return SystemFileError(file.string(), "read", read.error_number);
}

}  // namespace

DatabaseLines ReadDatabaseLines(const std::filesystem::path& file, std::size_t max_length, int max_lines) {
  DatabaseLines out;
  const FileRead read = ReadWholeFile(file, kDatabaseBytesMax);
  if (read.fault != FileReadFault::kNone) {
    out.error = ReadFault(file, read);
    out.lines.emplace_back();
    return out;
  }
  DatabaseLineReader reader(read.bytes);
  try {
    while (static_cast<int>(out.lines.size()) < max_lines) {
      const std::optional<std::string_view> line = reader.Next(max_length);
      if (!line) break;
      out.lines.emplace_back(*line);
    }
    if (static_cast<int>(out.lines.size()) == max_lines) out.more_lines = reader.Next(max_length).has_value();
    if (out.lines.empty()) out.lines.emplace_back();  // a file without a line shows one empty line
  } catch (const std::bad_alloc&) {
    // The lines read so far stay.
    out.error = FileError{file.string(), "read", "not enough memory"};
  }
  return out;
}

bool PlaceRecordLine(std::string_view line, ChartRecord& record) {
  ChartRecord read = record;
  const RecordLineWords words = SplitRecordLine(line);
  read.name = words.name;
  if (!ParseRecordLine(words.data, read)) return false;  // the moment comes with the date
  record = std::move(read);
  return true;
}

namespace {

// An open database file for appending; closed at the end of the object.
class AppendFile {
 public:
  explicit AppendFile(const std::filesystem::path& file) : file_(file) {
    fd_ = OpenOrCreate(O_RDWR);
    if (fd_ < 0 && errno == EACCES) {
      // A file that may be written but not read: its end cannot be looked at.
      fd_ = OpenOrCreate(O_WRONLY);
      readable_ = false;
    }
    open_errno_ = errno;
  }
  ~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Another program appending to the same file waits for this one: the
  // look at the file's end, the append and its undo are one step.
  std::optional<FileError> Append(std::string_view line) {
    if (fd_ < 0) return SystemFileError(file_.string(), "open", open_errno_);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return SystemFileError(file_.string(), "open", errno);
    // Only a file keeps the line: a device (/dev/null) or a pipe would take
    // it and lose it.
    if (!S_ISREG(info.st_mode)) return FileError{file_.string(), "open", "not a regular file"};
    std::optional<FileError> error;
    {
      const FileLock lock(fd_);
      if (lock.error() == EWOULDBLOCK)
        return FileError{file_.string(), "write", "another program holds the file; nothing was added"};
      // A file system without locks still takes the line, unguarded.
      error = AppendLocked(line);
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && !error) error = SystemFileError(file_.string(), "close", errno);
    return error;
  }

 private:
  // Opens the file for appending without waiting, or creates it when it is
  // missing; a link where there is no file is not followed to make one.
  int OpenOrCreate(int access) const {
    const int flags = access | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    for (int attempt = 0; attempt < 2; ++attempt) {
      const int fd = ::open(file_.c_str(), flags);
      if (fd >= 0 || errno != ENOENT) return fd;
      const int made = ::open(file_.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
      if (made >= 0 || errno != EEXIST) return made;  // EEXIST: made meanwhile, or a dangling link
    }
    return -1;
  }

  std::optional<FileError> AppendLocked(std::string_view line) {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return SystemFileError(file_.string(), "open", errno);
    old_length_ = info.st_size;

    std::string out;
    if (old_length_ > 0) {
      if (!readable_) {
        out = "\r\n";  // an empty line costs nothing; a glued line is a lost record
      } else {
        const std::optional<char> last = ByteAt(old_length_ - 1);
        if (!last) return SystemFileError(file_.string(), "read", errno);
        if (const std::optional<FileError> hidden = RefuseHiddenEnd()) return hidden;
        if (*last == kCtrlZ) return AppendAfterCtrlZ(line);
        if (*last != '\n' && *last != '\r') out = "\r\n";  // a CR alone ends a line too
      }
    }
    out.append(line);
    out += "\r\n";
    return WriteAndFlush(out);
  }

  std::optional<char> ByteAt(off_t offset) const {
    char c = 0;
    if (::pread(fd_, &c, 1, offset) != 1) return std::nullopt;
    return c;
  }

  // Readers stop at the first Ctrl-Z. One before the last byte hides all
  // that follows it, so a line added at the end could never be read back:
  // the append is refused and the file stays as it is.
  std::optional<FileError> RefuseHiddenEnd() const {
    char chunk[4096];
    for (off_t at = 0; at < old_length_ - 1;) {
      const ssize_t n = ::pread(fd_, chunk, sizeof chunk, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return SystemFileError(file_.string(), "read", errno);
      if (n == 0) break;
      const off_t end = std::min<off_t>(n, old_length_ - 1 - at);
      for (off_t i = 0; i < end; ++i) {
        if (chunk[i] == static_cast<char>(kCtrlZ))
          return FileError{file_.string(), "write",
                               "the text ends at a Ctrl-Z before the end of the file; a line added after it could "
                               "never be read"};
      }
      at += n;
    }
    return std::nullopt;
  }

  // The text ends with Ctrl-Z: the line takes its place and the Ctrl-Z
  // follows, so that readers that stop at it still see the line.
  std::optional<FileError> AppendAfterCtrlZ(std::string_view line) {
    std::string out;
    const std::optional<char> before = old_length_ < 2 ? std::nullopt : ByteAt(old_length_ - 2);
    if (before != '\n' && before != '\r') out = "\r\n";
    out.append(line);
    out += "\r\n";
    out += static_cast<char>(kCtrlZ);
    if (::ftruncate(fd_, old_length_ - 1) != 0) return SystemFileError(file_.string(), "write", errno);
    ctrl_z_taken_off_ = true;
    return WriteAndFlush(out);
  }

  std::optional<FileError> WriteAndFlush(const std::string& out) {
    std::size_t written = 0;
    while (written < out.size()) {
      const ssize_t n = ::write(fd_, out.data() + written, out.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Undo("write", n < 0 ? errno : ENOSPC);
      written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return Undo("flush", errno);
    return std::nullopt;
  }

  // Puts the file back as it was: its old length, and its Ctrl-Z when the
  // write took it off.
  std::optional<FileError> Undo(const char* operation, int error_number) {
    const FileError error = SystemFileError(file_.string(), operation, error_number);
    if (!ctrl_z_taken_off_) {
      (void)::ftruncate(fd_, old_length_);
    } else if (::ftruncate(fd_, old_length_ - 1) == 0) {
      const char ctrl_z = static_cast<char>(kCtrlZ);
      (void)!::write(fd_, &ctrl_z, 1);
    }
    return error;
  }

  std::filesystem::path file_;
  int fd_ = -1;
  int open_errno_ = 0;
  bool readable_ = true;
  bool ctrl_z_taken_off_ = false;
  off_t old_length_ = 0;
};

}  // namespace

std::optional<FileError> AppendDatabaseLine(const std::filesystem::path& file, std::string_view line) {
  AppendFile out(file);
  return out.Append(line);
}

}  // namespace radix
