// Standard output through a buffer of the program's own that keeps the
// system's reason for its first failed write (a full disk, the file-size
// limit, a closed pipe). A command that writes much may fail early, long
// before the end where it looks whether its output arrived, and errno is
// gone by then; this keeps it. One at the top of each program's main:
//
//   const radix::StandardOutput output;   // std::cout goes through it
//   ...
//   if (!std::cout) Say(std::strerror(output.error_number()));
#pragma once

#include <streambuf>
#include <string>

namespace radix {

// A stream buffer writing to a descriptor in pieces of 64 KiB; after the
// first failed write it takes nothing more and keeps that write's errno.
class KeptErrorBuffer final : public std::streambuf {
 public:
  explicit KeptErrorBuffer(int fd);
  ~KeptErrorBuffer() override;
  KeptErrorBuffer(const KeptErrorBuffer&) = delete;
  KeptErrorBuffer& operator=(const KeptErrorBuffer&) = delete;
  // The errno of the first write that failed; 0 while none has.
  int error_number() const { return error_number_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool Drain();

  int fd_;
  std::string buffer_;
  int error_number_ = 0;
};

// While it lives, std::cout writes to descriptor 1 through a KeptErrorBuffer
// (flushed at its end); then the old buffer is back.
class StandardOutput {
 public:
  StandardOutput();
  ~StandardOutput();
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;
  int error_number() const { return buffer_.error_number(); }

 private:
  KeptErrorBuffer buffer_;
  std::streambuf* old_;
};

}  // namespace radix
