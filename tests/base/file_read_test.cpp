/*
 * Checks that a file is read whole up to a size limit, and that anything else comes back as a
 * fault with its details: the system's error number, the kind of file or its size.
 */
#include "base/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace radix {
namespace {

class ReadWholeFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_;
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("radix-file-read-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The stream closes at the end of its statement, so the bytes are on file before the path is
  // returned.
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(ReadWholeFileTest, AFileWithinTheBoundComesWhole) {
  // The length is given because a zero byte inside would end the string early. The limit is
  // inclusive: six bytes pass a limit of 6, and an empty file passes 0.
  const std::string bytes("a\0b\r\n\x1A", 6);
  const FileRead read = ReadWholeFile(Write("a", bytes), 6);
  EXPECT_EQ(read.fault, FileReadFault::kNone);
  EXPECT_EQ(read.bytes, bytes);
  EXPECT_EQ(ReadWholeFile(Write("empty", ""), 0).fault, FileReadFault::kNone);
}

TEST_F(ReadWholeFileTest, EveryFaultIsSaidAndNothingIsRead) {
  const FileRead missing = ReadWholeFile(dir_ / "missing", 10);
  EXPECT_EQ(missing.fault, FileReadFault::kOpen);
  EXPECT_EQ(missing.error_number, ENOENT);

  const FileRead folder = ReadWholeFile(dir_, 10);
  EXPECT_EQ(folder.fault, FileReadFault::kNotRegular);
  EXPECT_EQ(folder.kind, FileKind::kDirectory);

  const auto fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const FileRead piped = ReadWholeFile(fifo, 10);  // no writer: no wait either
  EXPECT_EQ(piped.fault, FileReadFault::kNotRegular);
  EXPECT_EQ(piped.kind, FileKind::kPipe);

  // A sparse gigabyte is measured, not read.
  const auto huge = dir_ / "huge";
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
  // The size, 1073741824 bytes, is reported although the limit is 16, and no partial content is
  // handed over.
  const FileRead too_large = ReadWholeFile(huge, 16);
  EXPECT_EQ(too_large.fault, FileReadFault::kTooLarge);
  EXPECT_EQ(too_large.size, std::uintmax_t{1} << 30);
  EXPECT_TRUE(too_large.bytes.empty());
}

}  // namespace
}  // namespace radix
