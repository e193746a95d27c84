// A file operation that failed: which file, what was being done ("open",
// "read", "write", "flush", "close") and the system's reason. Nothing halts
// on one; the caller shows it and abandons what it was doing.
#pragma once

#include <string>

namespace radix {

struct FileError {
  std::string file;       // as the file system names it (UTF-8)
  std::string operation;
  std::string reason;     // UTF-8
};

// The error with the system's text for error_number ("unknown error" for 0).
FileError SystemFileError(std::string file, std::string operation, int error_number);

// "file: operation: reason" as one CP866 line, for a message box.
std::string FileErrorText(const FileError& error);

}  // namespace radix
