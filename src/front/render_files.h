// The files of radix-tool render: the stream read within a bound, and the
// outputs written whole or not at all (base/atomic_output.h): a PDF, a new
// PDF in a folder, or a set of PNG pages that appears only when every page
// of it is complete.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_output.h"
#include "escp/render.h"

namespace radix {

// The whole stream of `input` ("-": standard input) into bytes, at most
// max_bytes of it; a device or a pipe named as the input is refused (a
// stream from one comes on standard input, where the bound cuts it off).
// The complaint, UTF-8, when it cannot be read.
std::optional<std::string> ReadRenderInput(const std::string& input, std::uintmax_t max_bytes, std::string& bytes);

// True when the path names a folder (no error is thrown for any name).
bool IsFolder(const std::string& path);

// One output file, through a temporary file beside it.
class FileTarget final : public escp::RenderTarget {
 public:
  explicit FileTarget(std::string path, OutputMode mode = OutputMode::kReplace);
  // A new file that takes the next name when its own is taken at the commit.
  FileTarget(std::string path, AtomicOutput::NextName next_name);
  std::optional<std::string> Open();
  std::optional<std::string> Write(std::int64_t page, std::string_view bytes) override;
  // Synced and closed, not yet in place (AtomicOutput::Finish).
  std::optional<std::string> Finish();
  std::optional<std::string> Commit();
  const std::string& Path() const { return path_; }
  // The first write that failed.
  const std::optional<std::string>& Refusal() const { return refusal_; }

 private:
  std::string path_;
  AtomicOutput output_;
  AtomicOutput::NextName next_name_;
  std::optional<std::string> refusal_;
};

// A new file in the folder, named by the local date and time (-2, -3, ...
// for a second run in the same second); nothing there is ever replaced, and
// a name another run takes first (at its open or its commit) is passed over
// for the next. Opened, or the complaint.
std::optional<std::string> OpenInFolder(const std::string& folder, std::unique_ptr<FileTarget>& target);

// PNG pages STEM-1.png, STEM-2.png, ...: each page to its own temporary
// file, synced and closed when the next page begins; Commit puts them all in
// place once every page is whole, and an uncommitted set leaves nothing
// behind.
class PngPagesTarget final : public escp::RenderTarget {
 public:
  explicit PngPagesTarget(std::string stem) : stem_(std::move(stem)) {}
  std::optional<std::string> Write(std::int64_t page, std::string_view bytes) override;
  std::optional<std::string> Commit();
  std::vector<std::string> Paths() const;
  // The first page that could not be opened or written.
  const std::optional<std::string>& Refusal() const { return refusal_; }

 private:
  std::optional<std::string> Refuse(std::optional<std::string> failure);

  std::string stem_;
  std::vector<std::unique_ptr<FileTarget>> pages_;
  std::optional<std::string> refusal_;
};

// "FILE: OPERATION: REASON", UTF-8.
std::string FileErrorLine(const FileError& error);

}  // namespace radix
