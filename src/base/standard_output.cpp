/*
 * Collects output in a string and passes it to write once 64 KiB have gathered, on a flush or at
 * destruction. The stream hooks lead to Drain, which stores the first error; from then on output
 * is refused.
 */
#include "base/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>

namespace radix {

namespace {

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

KeptErrorBuffer::KeptErrorBuffer(int fd) : fd_(fd) { buffer_.reserve(kPiece); }

KeptErrorBuffer::~KeptErrorBuffer() { (void)Drain(); }

bool KeptErrorBuffer::Drain() {
  if (error_number_ != 0) {
    buffer_.clear();
    return false;
  }
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so EIO stands in and the loop cannot spin.
    if (n <= 0) {
      error_number_ = n < 0 ? errno : EIO;
      buffer_.clear();
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

KeptErrorBuffer::int_type KeptErrorBuffer::overflow(int_type c) {
  // No put area is set, so single characters come through here too.
  if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize KeptErrorBuffer::xsputn(const char* s, std::streamsize n) {
  if (error_number_ != 0) return 0;
  buffer_.append(s, static_cast<std::size_t>(n));
  if (buffer_.size() >= kPiece && !Drain()) return 0;
  return n;
}

int KeptErrorBuffer::sync() { return Drain() ? 0 : -1; }

StandardOutput::StandardOutput() : buffer_(STDOUT_FILENO), old_(std::cout.rdbuf(&buffer_)) {}

StandardOutput::~StandardOutput() {
  std::cout.flush();
  // buffer_ dies after this body, so std::cout must stop pointing at it first.
  std::cout.rdbuf(old_);
}

}  // namespace radix
