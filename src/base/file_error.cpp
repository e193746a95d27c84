#include "base/file_error.h"

#include <cstring>
#include <utility>

#include "base/cp866.h"

namespace radix {

FileError SystemFileError(std::string file, std::string operation, int error_number) {
  return FileError{std::move(file), std::move(operation),
                   error_number != 0 ? std::strerror(error_number) : "unknown error"};
}

std::string FileErrorText(const FileError& error) {
  return Cp866FromUtf8(error.file + ": " + error.operation + ": " + error.reason);
}

}  // namespace radix
