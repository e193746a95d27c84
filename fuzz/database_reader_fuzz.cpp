// Arbitrary bytes as a database text, read by the streaming reader in its
// smallest buffer from a memory file and by the same reader over the text
// in memory: both give the same lines and cut flags, no line holds a line
// feed or a Ctrl-Z or passes its limit, and the count is the line number.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "chart/database_reader.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t max_length = size == 0 ? 100 : 1 + data[0] % 200;
  const int fd = memfd_create("radix-database-reader-fuzz", MFD_CLOEXEC);
  if (fd < 0) return 0;
  for (std::size_t at = 0; at < size;) {
    const ssize_t n = ::write(fd, text.data() + at, size - at);
    if (n <= 0) std::abort();
    at += static_cast<std::size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  radix::DatabaseLineReader streamed(fd, 4096);
  radix::DatabaseLineReader in_memory(text);
  for (;;) {
    const std::optional<std::string_view> a = streamed.Next(max_length);
    const std::optional<std::string_view> b = in_memory.Next(max_length);
    Require(a.has_value() == b.has_value());
    if (!a) break;
    Require(*a == *b);
    Require(streamed.cut() == in_memory.cut());
    Require(a->size() <= max_length);
    Require(a->find('\n') == std::string_view::npos && a->find('\x1A') == std::string_view::npos);
    Require(streamed.line_number() == in_memory.line_number());
  }
  Require(streamed.error_number() == 0);
  ::close(fd);
  return 0;
}
