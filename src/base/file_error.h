// A file operation that failed: which file, what was being done ("open",
// "read", "write", "flush", "replace", "close") and the reason. Nothing
// halts on one; the caller shows it and abandons what it was doing.
//
// The fields keep the batch tool's English words (radix-tool prints them as
// they are); FileErrorText gives the workstation's Russian message: the
// operation in Russian, a system error in the program's own short Russian
// words (the system's text for the rarer ones) and the program's own
// reasons in Russian.
#pragma once

#include <string>
#include <string_view>

namespace radix {

struct FileError {
  std::string file;       // as the file system names it (UTF-8)
  std::string operation;
  std::string reason;     // UTF-8: the system's text, or the program's own
  int error_number = 0;   // the system's error behind the reason; 0 for the program's own
};

// The error with the system's text for error_number ("unknown error" for 0).
FileError SystemFileError(std::string file, std::string operation, int error_number);

// The workstation's words, UTF-8:
// the operation ("open" -> "открытие"; one it does not know as it stands);
std::string OperationText(std::string_view operation);
// a system error (ENOENT -> "нет такого файла или папки", and the other
// common ones; the system's text for the rest; 0 -> "неизвестная ошибка");
std::string SystemReasonText(int error_number);
// a reason of the program's own, given in English (one it does not know as
// it stands).
std::string OwnReasonText(std::string_view reason);

// A reason worded in English as radix-tool words it (the system's text of a
// common error, or one of the program's own) in the workstation's words; one
// it does not know as it stands.
std::string ReasonTextOf(std::string_view english_reason);

// The error's reason in the workstation's words, UTF-8: SystemReasonText of
// its error number, or OwnReasonText of its reason.
std::string ReasonText(const FileError& error);

// "file: операция: причина" as one CP866 line, for a message box.
std::string FileErrorText(const FileError& error);

}  // namespace radix
