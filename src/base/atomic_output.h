// An output file that appears whole or not at all. The bytes go to a new
// temporary file beside the target (created exclusively, never through a
// link); Commit syncs it and renames it over the target in one step. Until
// then the target is untouched, and on any failure (a full disk, a size
// limit, a folder that cannot be written) or when the object goes away
// uncommitted, the temporary file is removed and an old target stays as it
// was. Nobody ever sees a half-written target.
//
// Only a regular file is replaced: a target that is a symbolic link, a
// folder, a device or a pipe is refused before anything is written, so a
// link planted where the output goes never leads the bytes elsewhere (the
// rename replaces a name, it never follows one). An existing target keeps
// its permission bits (not its owner or its other hard links: the file is
// a new one); one that this process may not write is refused, as opening it
// for writing would be. A new target gets 0666 less the umask.
//
//   AtomicOutput out("table.prn");
//   if (auto error = out.Open()) return Complain(*error);
//   for (...) if (auto error = out.Write(piece)) return Complain(*error);
//   if (auto error = out.Commit()) return Complain(*error);
//
// Failures come back as FileError naming the target (never the temporary
// file) and the step: "open", "write", "flush", "close" or "replace".
// Nothing here throws for a file-system failure.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_error.h"

namespace radix {

enum class OutputMode {
  kReplace,  // an existing regular file is replaced
  kNew,      // an existing file of the name is never replaced (EEXIST)
};

class AtomicOutput {
 public:
  explicit AtomicOutput(std::filesystem::path target, OutputMode mode = OutputMode::kReplace);
  ~AtomicOutput();  // uncommitted: the temporary file is removed
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;

  // Checks the target and creates the temporary file.
  std::optional<FileError> Open();
  // Appends to the temporary file. After a failure every later call gives
  // back the first failure.
  std::optional<FileError> Write(std::string_view bytes);
  // Syncs and closes the temporary file; the target is still untouched.
  // The first half of Commit, for a set of files that are all made whole
  // before any of them is put in place (Commit then only renames).
  std::optional<FileError> Finish();
  // Syncs, closes (unless Finish did) and renames the temporary file over
  // the target.
  std::optional<FileError> Commit();
  // For OutputMode::kNew: Commit, and while the name is taken at the rename
  // (another program put a file there since Open) the next name that
  // next_name gives, in the same folder, until it gives none (EEXIST then).
  // Target() is the name the file got.
  using NextName = std::function<std::optional<std::filesystem::path>()>;
  std::optional<FileError> CommitNew(const NextName& next_name);
  // Removes the temporary file; the target stays as it was.
  void Abandon();

  const std::filesystem::path& Target() const { return target_; }

 private:
  std::optional<FileError> Fail(std::string operation, int error_number);
  std::optional<FileError> Fail(FileError error);
  std::optional<FileError> CheckTarget(unsigned& mode, bool& exists) const;
  std::optional<FileError> Rename(const NextName& next_name = {});

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  OutputMode mode_;
  int fd_ = -1;
  bool finished_ = false;
  bool committed_ = false;
  std::optional<FileError> error_;
};

// The bytes as the whole target, through an AtomicOutput.
std::optional<FileError> WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                             OutputMode mode = OutputMode::kReplace);

}  // namespace radix
