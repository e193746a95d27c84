/*
 * Reads the input of a render into memory within a byte limit and carries its output to disk
 * through AtomicOutput. A target is opened, written, finished and then committed; until the commit
 * the output is not in place under its name. FileTarget does this for one file, PngPagesTarget for
 * a row of FileTargets, and OpenInFolder picks a free dated name and hands back a target already
 * open. Failures travel as text, with nullopt for success, and both targets remember their first
 * failed write as the refusal.
 */
#include "front/render_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>

#include "base/file_read.h"

namespace radix {

namespace {

std::string Reason(int error) { return std::strerror(error); }

std::string Bytes(std::uintmax_t n) { return std::to_string(n) + " bytes"; }

// Runs in one second into one folder: 2026-12-23_19-05-12.pdf, then -2 to -1000.
constexpr int kNamesPerSecond = 1000;

// Reads until the end of the stream, since a pipe may hand over fewer bytes than asked for. After
// a read error bytes may hold a part of the stream, so it is of use only when nullopt comes back.
std::optional<std::string> ReadStandardInput(std::uintmax_t max_bytes, std::string& bytes) {
  bytes.clear();
  try {
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      // A signal that arrives before any data is no failure; the read is simply tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return "standard input: read: " + Reason(errno);
      if (n == 0) return std::nullopt;
      // Tested before the append, so bytes never grows past the limit: with a limit of 100000, a
      // read of 65536 and then one of 34464 pass, but 34465 in the second is refused.
      if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) {
        bytes.clear();
        // clear() alone keeps the capacity; this asks for the memory to be given back as well.
        bytes.shrink_to_fit();
        return "standard input: more than " + Bytes(max_bytes) +
               ", the most that is read (--max-input); nothing is rendered";
      }
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    bytes.clear();
    bytes.shrink_to_fit();
    return "standard input: read: not enough memory";
  }
}

}  // namespace

// For a named file, bytes is changed only on success; for "-" it is emptied first.
std::optional<std::string> ReadRenderInput(const std::string& input, std::uintmax_t max_bytes, std::string& bytes) {
  if (input == "-") return ReadStandardInput(max_bytes, bytes);
  FileRead read = ReadWholeFile(input, max_bytes);
  switch (read.fault) {
    case FileReadFault::kNone:
      bytes = std::move(read.bytes);
      return std::nullopt;
    case FileReadFault::kOpen:
      return input + ": open: " + Reason(read.error_number);
    case FileReadFault::kStat:
      return input + ": stat: " + Reason(read.error_number);
    case FileReadFault::kNotRegular:
      // A folder gets the system's own words for reading a directory, taken from EISDIR without a
      // read having failed.
      if (read.kind == FileKind::kDirectory) return input + ": read: " + Reason(EISDIR);
      return input + ": read: not a regular file but a " +
             (read.kind == FileKind::kPipe ? "pipe" : "device") +
             "; a stream from one goes on standard input (radix-tool render - < " + input + "), read up to --max-input";
    case FileReadFault::kTooLarge:
      return input + ": " + Bytes(read.size) + ", more than the " + Bytes(max_bytes) +
             " that are read (--max-input); nothing is rendered";
    case FileReadFault::kNoMemory:
      return input + ": read: not enough memory";
    case FileReadFault::kRead:
      return input + ": read: " + Reason(read.error_number);
  }
  return input + ": read: unknown error";
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  // The error_code form gives false instead of throwing, so a missing or unreachable path counts
  // as no folder.
  return std::filesystem::is_directory(path, ec);
}

std::string FileErrorLine(const FileError& error) {
  return error.file + ": " + error.operation + ": " + error.reason;
}

// path_ is declared before output_ and so is copied before the argument is moved from; swapping
// the two members would break this in both constructors.
FileTarget::FileTarget(std::string path, OutputMode mode) : path_(path), output_(std::move(path), mode) {}

FileTarget::FileTarget(std::string path, AtomicOutput::NextName next_name)
    : path_(path), output_(std::move(path), OutputMode::kNew), next_name_(std::move(next_name)) {}

std::optional<std::string> FileTarget::Open() {
  if (auto error = output_.Open()) return FileErrorLine(*error);
  return std::nullopt;
}

// The page number is ignored: the bytes go to the one file in the order of the calls. After a
// first failure, a later failing write returns that first complaint again.
std::optional<std::string> FileTarget::Write(std::int64_t, std::string_view bytes) {
  if (auto error = output_.Write(bytes)) {
    if (!refusal_) refusal_ = FileErrorLine(*error);
    return refusal_;
  }
  return std::nullopt;
}

std::optional<std::string> FileTarget::Finish() {
  if (auto error = output_.Finish()) return FileErrorLine(*error);
  return std::nullopt;
}

// A target made with a name source may land under another name than it was opened with, so path_
// is read back from the output after the commit, whether it succeeded or not.
std::optional<std::string> FileTarget::Commit() {
  const std::optional<FileError> error = next_name_ ? output_.CommitNew(next_name_) : output_.Commit();
  path_ = output_.Target().string();
  if (error) return FileErrorLine(*error);
  return std::nullopt;
}

std::optional<std::string> OpenInFolder(const std::string& folder, std::unique_ptr<FileTarget>& target) {
  std::error_code ec;
  // Missing parent folders are made too, and a folder that is already there is no error.
  std::filesystem::create_directories(folder, ec);
  if (ec) return folder + ": create folder: " + ec.message();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  // The names of this second in turn, each one not there yet; shared by the
  // open and the commit, so a name taken in between is passed over.
  auto k = std::make_shared<int>(0);
  const std::filesystem::path base(folder);
  const std::string first(stamp);
  // Everything is captured by value because the target keeps this function after OpenInFolder
  // returns. The counter sits behind a shared_ptr, so copies of the function advance the same
  // number and no name is offered twice.
  AtomicOutput::NextName next_name = [k, base, first]() -> std::optional<std::filesystem::path> {
    std::error_code unused;
    while (++*k <= kNamesPerSecond) {
      const std::filesystem::path path = base / (first + (*k > 1 ? "-" + std::to_string(*k) : "") + ".pdf");
      // symlink_status does not follow links, so a link whose target is gone still counts as a
      // taken name.
      if (std::filesystem::symlink_status(path, unused).type() == std::filesystem::file_type::not_found) return path;
    }
    return std::nullopt;
  };
  for (std::optional<std::filesystem::path> path = next_name(); path; path = next_name()) {
    target = std::make_unique<FileTarget>(path->string(), next_name);
    auto failure = target->Open();
    if (!failure) return std::nullopt;
    target.reset();
    // Open gives only text, so a name taken since the check is recognised by the system's words
    // for EEXIST; any other failure ends the search.
    if (failure->find(Reason(EEXIST)) == std::string::npos) return failure;
  }
  return folder + ": every name for this second is taken";
}

std::optional<std::string> PngPagesTarget::Refuse(std::optional<std::string> failure) {
  if (failure && !refusal_) refusal_ = failure;
  return failure;
}

// Pages count from 1 and must not go back, since each earlier page is finished once the next is
// opened. With one page open, a write to page 3 finishes page 1, opens and finishes page 2 empty,
// then opens page 3.
std::optional<std::string> PngPagesTarget::Write(std::int64_t page, std::string_view bytes) {
  while (static_cast<std::int64_t>(pages_.size()) < page) {
    if (!pages_.empty())
      if (auto failure = pages_.back()->Finish()) return Refuse(failure);
    pages_.push_back(std::make_unique<FileTarget>(stem_ + "-" + std::to_string(pages_.size() + 1) + ".png"));
    if (auto failure = pages_.back()->Open()) return Refuse(failure);
  }
  return Refuse(pages_[static_cast<std::size_t>(page - 1)]->Write(page, bytes));
}

// Write finishes a page only when a later one begins, so the last is still unfinished here. Finish
// is called again on the earlier ones, and must therefore allow a second call.
std::optional<std::string> PngPagesTarget::Commit() {
  // Every page whole on the disk before the first is put in place.
  for (const auto& page : pages_)
    if (auto failure = page->Finish()) return failure;
  for (const auto& page : pages_)
    if (auto failure = page->Commit()) return failure;
  return std::nullopt;
}

std::vector<std::string> PngPagesTarget::Paths() const {
  std::vector<std::string> paths;
  for (const auto& page : pages_) paths.push_back(page->Path());
  return paths;
}

}  // namespace radix
