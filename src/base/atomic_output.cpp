#include "base/atomic_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <utility>

namespace radix {

namespace {

// How many names are tried for the temporary file before giving up.
constexpr int kTemporaryNameTries = 64;
// The target's name as far as it goes into the temporary file's name, so
// that a name near the system's limit still leaves room for the suffix.
constexpr std::size_t kTemporaryStemMax = 200;

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// ".NAME.XXXXXX.tmp" beside the target; XXXXXX from the clock, the process
// and the try, so that two programs writing the same target at once never
// pick the same name twice in a row (O_EXCL settles the rest).
std::filesystem::path TemporaryName(const std::filesystem::path& target, int attempt) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) ^
                           (static_cast<unsigned long long>(::getpid()) << 20) ^
                           (static_cast<unsigned long long>(attempt) * 0x9E3779B97F4A7C15ULL);
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix += kLetters[mix % 36];
    mix /= 36;
  }
  const std::string name = target.filename().string();
  return FolderOf(target) / ("." + name.substr(0, kTemporaryStemMax) + "." + suffix + ".tmp");
}

// The folder synced after a rename, so that the new name outlives a crash;
// a folder that cannot be synced is no failure of the output.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

AtomicOutput::AtomicOutput(std::filesystem::path target, OutputMode mode) : target_(std::move(target)), mode_(mode) {}

AtomicOutput::~AtomicOutput() { Abandon(); }

void AtomicOutput::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  finished_ = false;
  if (!temporary_.empty() && !committed_) ::unlink(temporary_.c_str());
  temporary_.clear();
}

std::optional<FileError> AtomicOutput::Fail(std::string operation, int error_number) {
  return Fail(SystemFileError(target_.string(), std::move(operation), error_number));
}

std::optional<FileError> AtomicOutput::Fail(FileError error) {
  if (!error_) error_ = std::move(error);
  Abandon();
  return error_;
}

std::optional<FileError> AtomicOutput::CheckTarget(unsigned& mode, bool& exists) const {
  exists = false;
  if (target_.filename().empty()) return SystemFileError(target_.string(), "open", EISDIR);
  struct stat info {};
  if (::lstat(target_.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return SystemFileError(target_.string(), "open", errno);
  }
  if (mode_ == OutputMode::kNew) return SystemFileError(target_.string(), "open", EEXIST);
  if (S_ISLNK(info.st_mode)) return FileError{target_.string(), "open", "a symbolic link, not replaced"};
  if (S_ISDIR(info.st_mode)) return SystemFileError(target_.string(), "open", EISDIR);
  if (!S_ISREG(info.st_mode)) return FileError{target_.string(), "open", "not a regular file, not replaced"};
  // A file its owner made read-only stays so.
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS))
    return SystemFileError(target_.string(), "open", errno);
  exists = true;
  mode = info.st_mode & 0777;
  return std::nullopt;
}

std::optional<FileError> AtomicOutput::Open() {
  Abandon();
  error_.reset();
  committed_ = false;
  unsigned old_mode = 0;
  bool exists = false;
  if (auto error = CheckTarget(old_mode, exists)) return Fail(*error);
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const std::filesystem::path name = TemporaryName(target_, attempt);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                          exists ? 0600 : 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return Fail("open", errno);
    fd_ = fd;
    temporary_ = name;
    if (exists && ::fchmod(fd_, old_mode) != 0) return Fail("open", errno);
    return std::nullopt;
  }
  return Fail("open", EEXIST);
}

std::optional<FileError> AtomicOutput::Write(std::string_view bytes) {
  if (error_) return error_;
  if (fd_ < 0) return Fail("write", EBADF);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail("write", errno);
    if (n == 0) return Fail("write", ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

std::optional<FileError> AtomicOutput::Rename(const NextName& next_name) {
  if (mode_ == OutputMode::kNew) {
    for (;;) {
      // A rename that refuses an existing name; where the file system has
      // none, a hard link refuses it too (EEXIST) and the temporary name goes.
      int error = 0;
      if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) return std::nullopt;
      error = errno;
      if (error == EINVAL || error == ENOSYS) {
        if (::link(temporary_.c_str(), target_.c_str()) == 0) {
          ::unlink(temporary_.c_str());
          return std::nullopt;
        }
        error = errno;
      }
      const std::optional<std::filesystem::path> next = error == EEXIST && next_name ? next_name() : std::nullopt;
      if (!next) return Fail("replace", error);
      target_ = *next;
    }
  }
  // A link or a folder put at the name meanwhile is still not replaced
  // (a rename would replace the link itself, never what it names).
  unsigned mode = 0;
  bool exists = false;
  if (auto error = CheckTarget(mode, exists)) return Fail(*error);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail("replace", errno);
  return std::nullopt;
}

std::optional<FileError> AtomicOutput::Finish() {
  if (error_) return error_;
  if (finished_) return std::nullopt;
  if (fd_ < 0) return Fail("close", EBADF);
  if (::fsync(fd_) != 0) return Fail("flush", errno);
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return Fail("close", errno);
  finished_ = true;
  return std::nullopt;
}

std::optional<FileError> AtomicOutput::CommitNew(const NextName& next_name) {
  if (auto error = Finish()) return error;
  if (auto error = Rename(next_name)) return error;
  committed_ = true;
  temporary_.clear();
  SyncFolder(FolderOf(target_));
  return std::nullopt;
}

std::optional<FileError> AtomicOutput::Commit() {
  if (auto error = Finish()) return error;
  if (auto error = Rename()) return error;
  committed_ = true;
  temporary_.clear();
  SyncFolder(FolderOf(target_));
  return std::nullopt;
}

std::optional<FileError> WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                             OutputMode mode) {
  AtomicOutput out(target, mode);
  if (auto error = out.Open()) return error;
  if (auto error = out.Write(bytes)) return error;
  return out.Commit();
}

}  // namespace radix
