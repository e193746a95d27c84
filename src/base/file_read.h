// Reading a whole file that must be a regular file of bounded size: opened
// without waiting (a named pipe nobody writes to is no hang), checked to be
// a regular file (a device such as /dev/zero would never end) and no longer
// than the caller allows, then read in one go. What went wrong comes back
// as data; each caller words it for its own messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace radix {

enum class FileReadFault {
  kNone,
  kOpen,        // error_number says why
  kStat,        // the file's kind and size could not be had; error_number
  kNotRegular,  // kind says what it is
  kTooLarge,    // size is the size found
  kNoMemory,
  kRead,        // error_number says why
};

enum class FileKind { kRegular, kDirectory, kPipe, kOther };

struct FileRead {
  std::string bytes;  // the whole file when fault is kNone, else empty
  FileReadFault fault = FileReadFault::kNone;
  int error_number = 0;
  FileKind kind = FileKind::kRegular;
  std::uintmax_t size = 0;
};

FileRead ReadWholeFile(const std::filesystem::path& path, std::uintmax_t max_bytes);

}  // namespace radix
