/*
 * Checks how chart text is split into lines, and which paths can be opened as a stream of such
 * text. One table of texts is read both from memory and through a pipe, and both ways must give
 * the same lines, cut marks and line numbers. Further tests cover a text that refills the buffer
 * many times and a descriptor whose read fails. The last test opens real paths: an accepted one
 * yields a descriptor that a line reader consumes and the caller closes, a refused one yields an
 * error.
 */
#include "chart/database_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace radix {
namespace {

// One line as the reader gave it. The defaulted comparison covers both fields, so an expected
// {"a"} also demands that the line was not cut.
struct Line {
  std::string text;
  bool cut = false;
  bool operator==(const Line&) const = default;
};

// Drains the reader until it gives no line. Each view is copied before the next call, so the
// result does not depend on how long a view stays valid. Line numbers must run 1, 2, 3 with no
// gap, empty and cut lines included.
std::vector<Line> ReadAll(DatabaseLineReader& reader, std::size_t max_length) {
  std::vector<Line> lines;
  while (const std::optional<std::string_view> line = reader.Next(max_length)) {
    lines.push_back({std::string(*line), reader.cut()});
    EXPECT_EQ(reader.line_number(), static_cast<long long>(lines.size()));
  }
  return lines;
}

// The text through a pipe, written in pieces by another thread, read in the
// smallest buffer: every line boundary may fall between two reads.
std::vector<Line> ReadThroughPipe(const std::string& text, std::size_t max_length, int* error_number = nullptr) {
  int ends[2];
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_EQ(::pipe(ends), 0);
  // A pipe holds a limited amount, so writing a long text on the reading thread could block for
  // good. Closing the write end is what lets the reader see the end of the text.
  std::thread writer([&text, fd = ends[1]] {
    for (std::size_t at = 0; at < text.size();) {
      // The piece size follows the position: full writes take 1, 2, 4, 8 bytes and so on up to
      // 4096, then 1192 at position 8191.
      const std::size_t piece = std::min<std::size_t>(text.size() - at, 1 + at % 7000);
      const ssize_t n = ::write(fd, text.data() + at, piece);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
  DatabaseLineReader reader(ends[0], 4096);
  std::vector<Line> lines = ReadAll(reader, max_length);
  // The read end stays open until the writer is done, since writing to a pipe without a reader
  // raises SIGPIPE.
  writer.join();
  ::close(ends[0]);
  if (error_number) *error_number = reader.error_number();
  return lines;
}

TEST(DatabaseLineReader, TakesEveryLineEndAndCtrlZEndsTheText) {
  const std::string long_line(10000, 'x');
  // With max_length 3, "abcdef\rxy\r" gives "abc" marked cut, then "xy" unmarked. Literals are
  // split after \x1A because a following hex digit such as c would be taken into the escape.
  const struct {
    std::string text;
    std::size_t max_length;
    std::vector<Line> lines;
    const char* why;
  } cases[] = {
      {"", 100, {}, "an empty text has no line"},
      {"a\r\nb\r\n", 100, {{"a"}, {"b"}}, "CR LF"},
      {"a\nb\n", 100, {{"a"}, {"b"}}, "LF"},
      {"a\r\nb", 100, {{"a"}, {"b"}}, "a last line without an end"},
      {"a\r\nb\r", 100, {{"a"}, {"b"}}, "one ending in CR alone"},
      {"a\n\nb\n", 100, {{"a"}, {""}, {"b"}}, "an empty line in between counts"},
      {"a\n\r", 100, {{"a"}, {""}}, "a CR after the last line feed ends an empty line, as a LF does"},
      {"a\nb\x1A" "c\nd\n", 100, {{"a"}, {"b"}}, "Ctrl-Z ends the text within a line"},
      {"a\n\x1A" "b\n", 100, {{"a"}}, "and after a line feed"},
      {"a\rb\r", 100, {{"a"}, {"b"}}, "CR alone ends a line (old Mac files)"},
      {"a\rb\n", 100, {{"a"}, {"b"}}, "and so it does beside other ends"},
      {"a\r\rb", 100, {{"a"}, {""}, {"b"}}, "two CRs are an empty line, as two LFs are"},
      {"a\r\r\nb", 100, {{"a"}, {""}, {"b"}}, "a CR, then a CR LF"},
      {"abcdef\rxy\r", 3, {{"abc", true}, {"xy"}}, "a long line cut before its CR"},
      {long_line + "\rnext\r", 100, {{std::string(100, 'x'), true}, {"next"}}, "a CR after a line longer than the buffer"},
      {"abcdef\r\nxy\n", 3, {{"abc", true}, {"xy"}}, "a long line is cut and its rest passed over"},
      {"abc\r\n", 3, {{"abc"}}, "the CR of its end does not count towards the length"},
      {long_line + "\r\nnext\n", 100, {{std::string(100, 'x'), true}, {"next"}}, "longer than the buffer"},
      {long_line + "\r\n", SIZE_MAX, {{long_line}}, "kept whole when there is no limit"},
      {long_line + "\x1A" "rest", 50, {{std::string(50, 'x'), true}}, "a Ctrl-Z after a long line"},
      {"\xA0\xAB\xEF\n\xD0\x90\n", 100, {{"\xA0\xAB\xEF"}, {"\xD0\x90"}}, "CP866 and UTF-8 bytes pass as they are"},
  };
  for (const auto& c : cases) {
    DatabaseLineReader in_memory(c.text);
    EXPECT_EQ(ReadAll(in_memory, c.max_length), c.lines) << c.why << " (in memory)";
    EXPECT_EQ(ReadThroughPipe(c.text, c.max_length), c.lines) << c.why << " (streamed)";
  }
}

TEST(DatabaseLineReader, StreamsManyLinesInItsBuffer) {
  std::string text;
  // Every end, so that a CR LF and a lone CR fall on the buffer's edge.
  for (int k = 0; k < 20000; ++k) text += "N" + std::to_string(k) + (k % 3 == 1 ? "\r\n" : k % 3 ? "\r" : "\n");
  // The text is about 135 KB against a 4096-byte buffer. A CR LF counted as two ends would show up
  // as extra lines in the size check.
  const std::vector<Line> lines = ReadThroughPipe(text, 100);
  ASSERT_EQ(lines.size(), 20000u);
  // 997 leaves remainder 1 when divided by 3, so successive samples pass through all three line
  // ends.
  for (int k = 0; k < 20000; k += 997) EXPECT_EQ(lines[static_cast<std::size_t>(k)].text, "N" + std::to_string(k));
}

TEST(DatabaseLineReader, AFailedReadEndsTheLinesWithItsReason) {
  // Linux lets a directory be opened for reading but fails the read itself with EISDIR, which
  // gives a read error without any special setup.
  const int fd = ::open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  DatabaseLineReader reader(fd, 4096);
  EXPECT_FALSE(reader.Next(100));
  EXPECT_EQ(reader.error_number(), EISDIR);
  EXPECT_FALSE(reader.Next(100)) << "and stays ended";
  ::close(fd);
}

class DatabaseStreamTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_;
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so it needs a mutable string, and dir_
    // is set only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "radix-stream-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
};

TEST_F(DatabaseStreamTest, OpensFilesAndPipesAndRefusesTheRest) {
  const std::filesystem::path file = dir_ / "a.ddd";
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // it is opened below.
  std::ofstream(file) << "A 1.1.2000.0:0000(0,0)\n";
  const DatabaseStream opened = OpenDatabaseStream(file);
  ASSERT_FALSE(opened.error);
  DatabaseLineReader reader(opened.fd);
  EXPECT_EQ(reader.Next(100).value_or(""), "A 1.1.2000.0:0000(0,0)");
  ::close(opened.fd);

  // A directory is reported under "read", the other two under "open".
  const struct {
    std::filesystem::path path;
    const char* operation;
    const char* reason;
  } refused[] = {
      {dir_ / "missing.ddd", "open", "No such file or directory"},
      {dir_, "read", "Is a directory"},
      {"/dev/zero", "open", "not a regular file or a pipe"},
  };
  for (const auto& r : refused) {
    const DatabaseStream s = OpenDatabaseStream(r.path);
    EXPECT_EQ(s.fd, -1) << r.path;
    ASSERT_TRUE(s.error) << r.path;
    EXPECT_EQ(s.error->file, r.path.string());
    EXPECT_EQ(s.error->operation, r.operation) << r.path;
    // A substring match, so the reason may say more than the table does.
    EXPECT_NE(s.error->reason.find(r.reason), std::string::npos) << s.error->reason;
  }
}

}  // namespace
}  // namespace radix
