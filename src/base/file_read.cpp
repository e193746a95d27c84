/*
 * Reads a regular file into memory, with each check made on the open descriptor before any memory
 * is taken for the contents. A failure at any step returns a fresh result holding the fault, so
 * bytes already read are dropped.
 */
#include "base/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace radix {

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  if (S_ISFIFO(mode)) return FileKind::kPipe;
  return FileKind::kOther;
}

FileRead Fault(FileReadFault fault, int error_number = 0) {
  FileRead out;
  out.fault = fault;
  out.error_number = error_number;
  return out;
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& path, std::uintmax_t max_bytes) {
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return Fault(FileReadFault::kOpen, errno);
  struct stat info {};
  // Asking the descriptor and not the path makes sure that the file measured is the one read, even
  // if the name is replaced meanwhile.
  if (::fstat(file.fd, &info) != 0) return Fault(FileReadFault::kStat, errno);
  if (!S_ISREG(info.st_mode)) {
    FileRead out = Fault(FileReadFault::kNotRegular);
    out.kind = KindOf(info.st_mode);
    return out;
  }
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > max_bytes) {
    FileRead out = Fault(FileReadFault::kTooLarge);
    out.size = size;
    return out;
  }
  FileRead out;
  out.size = size;
  try {
    out.bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return Fault(FileReadFault::kNoMemory);
  }
  std::size_t done = 0;
  // A single read may return less than was asked for, so it goes on from done until the measured
  // size is reached. Bytes added to the file after the measuring are not read.
  while (done < out.bytes.size()) {
    const ssize_t n = ::read(file.fd, out.bytes.data() + done, out.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fault(FileReadFault::kRead, errno);
    if (n == 0) break;  // shorter now than when it was measured
    done += static_cast<std::size_t>(n);
  }
  // Cuts off the zero bytes left when the file shrank; size keeps the measured value.
  out.bytes.resize(done);
  return out;
}

}  // namespace radix
