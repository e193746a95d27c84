/*
 * Checks output that is written to a temporary file beside its target and takes the target's name
 * at the commit. Each test works in a folder of its own, drives an AtomicOutput through Open,
 * Write, perhaps Finish, and then Commit, CommitNew or Abandon, or uses WriteFileAtomically for
 * the whole sequence. Afterwards it compares the target's bytes, sometimes its mode, and usually
 * the full list of names in the folder, so that a forgotten temporary file fails the test. The
 * calls report a problem by returning a FileError and success by returning nothing, which is why
 * success is asserted with ASSERT_FALSE.
 */
#include "base/atomic_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace radix {
namespace {

// Gives each test an empty folder and the helpers to fill and inspect it. The folder is removed
// before and after a test, so leftovers of an interrupted run cannot add names to what Names()
// returns.
class AtomicOutputTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_;
  void SetUp() override {
    // The process id keeps test programs running side by side apart; tests within one process run
    // in turn and reuse the same path.
    dir_ = std::filesystem::temp_directory_path() / ("radix-atomic-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path Put(const std::string& name, const std::string& bytes) {
    const auto path = dir_ / name;
    // The stream is a temporary object, destroyed at the end of this statement, so the bytes are
    // flushed and the file closed before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // Every name in the folder: a temporary file left behind shows here.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename());
    // A directory iterator gives its entries in no fixed order. Sorting by byte value makes the
    // lists comparable: "2027-2.pdf" stands before "2027.pdf" because '-' is less than '.', and
    // capitals stand before small letters.
    std::sort(names.begin(), names.end());
    return names;
  }
  static unsigned ModeOf(const std::filesystem::path& path) {
    // Zeroed first, so a file that cannot be examined gives mode 0 and not stray memory. The lstat
    // call looks at a symbolic link itself, not at what it points to.
    struct stat info {};
    ::lstat(path.c_str(), &info);
    // Masks away the file type and keeps the permission bits with set-user-id, set-group-id and
    // sticky.
    return info.st_mode & 07777;
  }
};

TEST_F(AtomicOutputTest, ANewFileAppearsOnlyWhenCommitted) {
  const auto target = dir_ / "out.prn";
  AtomicOutput out(target);
  ASSERT_FALSE(out.Open());
  ASSERT_FALSE(out.Write("first "));
  ASSERT_FALSE(out.Write("second"));
  EXPECT_FALSE(std::filesystem::exists(target)) << "the target is untouched until the commit";
  ASSERT_FALSE(out.Commit());
  EXPECT_EQ(Read(target), "first second");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.prn"});
  // The umask can be read here only by setting another one, so it is set to 0 and put back at
  // once. With a umask of 022 the expected mode is 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(target), 0666u & ~mask);
}

// Two new outputs of one name opened at once: the second to commit takes
// the next name it is given, or, with none left, fails with nothing left
// behind; the first one's file is never replaced.
TEST_F(AtomicOutputTest, ANewOutputWhoseNameIsTakenMeanwhileTakesTheNext) {
  const auto target = dir_ / "2027.pdf";
  AtomicOutput first(target, OutputMode::kNew), second(target, OutputMode::kNew), third(target, OutputMode::kNew);
  // All three are opened before any commits, while the name is still free. An early check for an
  // existing file therefore cannot catch the clash, which has to be found at the commit.
  for (AtomicOutput* out : {&first, &second, &third}) ASSERT_FALSE(out->Open());
  ASSERT_FALSE(first.Write("first"));
  ASSERT_FALSE(second.Write("second"));
  ASSERT_FALSE(third.Write("third"));
  ASSERT_FALSE(first.Commit());
  int asked = 0;
  // CommitNew asks for another name when the current one is taken. The first question gets
  // "2027-2.pdf", which is free; a second would get nothing and end the commit in failure.
  ASSERT_FALSE(second.CommitNew([&]() -> std::optional<std::filesystem::path> {
    return ++asked == 1 ? dir_ / "2027-2.pdf" : std::optional<std::filesystem::path>();
  }));
  EXPECT_EQ(second.Target(), dir_ / "2027-2.pdf");
  // Giving no name at all makes the commit fail with the original clash, EEXIST.
  const std::optional<FileError> none_left = third.CommitNew([]() { return std::optional<std::filesystem::path>(); });
  ASSERT_TRUE(none_left);
  EXPECT_EQ(none_left->error_number, EEXIST);
  EXPECT_EQ(Read(target), "first");
  EXPECT_EQ(Read(dir_ / "2027-2.pdf"), "second");
  // The three outputs are still alive here, so the third one's temporary file was removed by its
  // failed commit and not by its destructor.
  EXPECT_EQ(Names(), (std::vector<std::string>{"2027-2.pdf", "2027.pdf"}));
}

TEST_F(AtomicOutputTest, AnOldFileIsReplacedWholeAndKeepsItsMode) {
  const auto target = Put("NonName.grd", "old content");
  ::chmod(target.c_str(), 0640);
  // The mode 0640 was set by hand to differ from what a usual umask gives a new file (0644 for
  // 022), so finding it afterwards shows that it was carried over from the old file.
  ASSERT_FALSE(WriteFileAtomically(target, "new"));
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{"NonName.grd"});
}

TEST_F(AtomicOutputTest, AnOutputGivenUpLeavesTheOldFileAndNoTemporary) {
  const auto target = Put("table.prn", "old");
  {
    // The inner block matters: the destructor runs at its end, and that is what has to remove the
    // temporary file.
    AtomicOutput out(target);
    ASSERT_FALSE(out.Open());
    ASSERT_FALSE(out.Write("half of a report"));
  }  // never committed
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"table.prn"});

  // Here the object lives on, so the folder is clean because of Abandon itself. A later Commit
  // must report an error, as there is no longer a temporary file to put in place.
  AtomicOutput abandoned(target);
  ASSERT_FALSE(abandoned.Open());
  abandoned.Abandon();
  EXPECT_TRUE(abandoned.Commit()) << "nothing to commit after Abandon";
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"table.prn"});
}

TEST_F(AtomicOutputTest, AFinishedOutputIsWholeButInPlaceOnlyWhenCommitted) {
  const auto target = Put("page-1.png", "old");
  {
    AtomicOutput out(target);
    ASSERT_FALSE(out.Open());
    ASSERT_FALSE(out.Write("new page"));
    // Finish completes the temporary file without touching the target, so the two names counted
    // below are the target and that file. Leaving the block without a commit still removes it.
    ASSERT_FALSE(out.Finish());
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Names().size(), 2u) << "the finished temporary file waits beside the target";
  }  // never committed
  EXPECT_EQ(Names(), std::vector<std::string>{"page-1.png"});
  EXPECT_EQ(Read(target), "old");

  // The same steps again, now followed by Commit, which must accept an output already finished.
  AtomicOutput out(target);
  ASSERT_FALSE(out.Open());
  ASSERT_FALSE(out.Write("new page"));
  ASSERT_FALSE(out.Finish());
  ASSERT_FALSE(out.Commit());
  EXPECT_EQ(Read(target), "new page");
  EXPECT_EQ(Names(), std::vector<std::string>{"page-1.png"});
}

// Only a regular file is replaced: each of these is refused before anything
// is written, and stays as it was.
TEST_F(AtomicOutputTest, WhatIsNotARegularFileIsNeverReplaced) {
  const auto victim = Put("victim.txt", "keep me");
  const auto link = dir_ / "NonName.grd";
  // The link's text is relative and so resolves inside the test folder, to the victim file above.
  std::filesystem::create_symlink("victim.txt", link);
  const auto dangling = dir_ / "dangling.grd";
  // A check that follows links would find no file here and take the name as free; writing through
  // the link would then create nowhere.txt, which is looked for at the end.
  std::filesystem::create_symlink("nowhere.txt", dangling);
  const auto folder = dir_ / "folder";
  std::filesystem::create_directory(folder);
  const auto fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  // A target and the exact reason expected for refusing it. The operation is "open" in every case,
  // since the refusal comes before any bytes are written.
  struct Case {
    std::filesystem::path target;
    const char* reason;
  };
  const Case cases[] = {
      {link, "a symbolic link, not replaced"},
      {dangling, "a symbolic link, not replaced"},
      {folder, "Is a directory"},
      {fifo, "not a regular file, not replaced"},
      {dir_ / "folder/", "Is a directory"},
      {"/dev/null", "not a regular file, not replaced"},
  };
  for (const Case& c : cases) {
    const std::optional<FileError> error = WriteFileAtomically(c.target, "bytes");
    ASSERT_TRUE(error) << c.target;
    // The error names the target as the caller gave it, not a temporary file.
    EXPECT_EQ(error->file, c.target.string());
    EXPECT_EQ(error->operation, "open");
    EXPECT_EQ(error->reason, c.reason) << c.target;
  }
  EXPECT_EQ(Read(victim), "keep me");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "nowhere.txt"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"NonName.grd", "dangling.grd", "fifo", "folder", "victim.txt"}));
}

TEST_F(AtomicOutputTest, ANewOnlyOutputNeverReplacesAnything) {
  const auto old = Put("2026-12-25.pdf", "old");
  // With kNew an existing regular file is an obstacle, though the default mode would replace it.
  // The same call succeeds below for a name not yet used.
  const std::optional<FileError> error = WriteFileAtomically(old, "new", OutputMode::kNew);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason, std::strerror(EEXIST));
  EXPECT_EQ(Read(old), "old");
  ASSERT_FALSE(WriteFileAtomically(dir_ / "fresh.pdf", "new", OutputMode::kNew));
  EXPECT_EQ(Read(dir_ / "fresh.pdf"), "new");
  EXPECT_EQ(Names(), (std::vector<std::string>{"2026-12-25.pdf", "fresh.pdf"}));
}

TEST_F(AtomicOutputTest, AMissingFolderIsAnOpenFailure) {
  const std::optional<FileError> error = WriteFileAtomically(dir_ / "no/such/out.prn", "x");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->file, (dir_ / "no/such/out.prn").string());
  EXPECT_EQ(error->operation, "open");
  EXPECT_EQ(error->reason, std::strerror(ENOENT));
}

// A read-only file or folder, also when the tests run as root: the check
// runs in a child that gives up root first.
TEST_F(AtomicOutputTest, AReadOnlyFileOrFolderStaysAsItIs) {
  const auto target = Put("read-only.prn", "old");
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  const auto folder = dir_ / "locked";
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // The folder is opened to everyone so that the child can create files in it after giving up
  // root. The refusal of read-only.prn must then come from the file's own mode: a rename needs
  // write permission on the folder only and would succeed.
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  // The block runs in a child process, so giving up root does not affect the later tests. The
  // group goes first, because after setuid the process may no longer change it. Exit code 2 means
  // root could not be given up, 1 that a write was not refused as expected, and 0 that both were.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        const auto file = WriteFileAtomically(target, "new");
        const auto in_folder = WriteFileAtomically(folder / "out.prn", "new");
        const bool refused = file && file->operation == "open" && file->reason == std::strerror(EACCES) &&
                             in_folder && in_folder->operation == "open" &&
                             in_folder->reason == std::strerror(EACCES);
        std::_Exit(refused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(ModeOf(target), 0444u);
  ::chmod(folder.c_str(), 0755);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A write that fails half-way (here a file-size limit, as a full disk would)
// leaves the old file whole and no temporary file.
TEST_F(AtomicOutputTest, AWriteThatFailsHalfWayLeavesTheOldFile) {
  // The old file is longer than the 2048-byte limit set below, so an old file cut or partly
  // overwritten would show in the comparison.
  const auto target = Put("NonName.grd", std::string(3000, 'o'));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process at the size limit. Ignored, it lets the write fail
    // with EFBIG instead, which is the error under test.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{2048, 2048};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    AtomicOutput out(target);
    if (out.Open()) ::_exit(3);
    // Of these 8192 bytes at most 2048 fit, so the write has to report the failure and not a short
    // success. Commit must then fail too. The child leaves through _exit, which runs no
    // destructors, so the temporary file must be gone by that point.
    const std::optional<FileError> error = out.Write(std::string(8192, 'n'));
    ::_exit(error && error->operation == "write" && error->reason == std::strerror(EFBIG) && out.Commit() ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  // Code 3 stands for a failed Open and 4 for a Write or Commit that did not end as expected.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Read(target), std::string(3000, 'o'));
  EXPECT_EQ(Names(), std::vector<std::string>{"NonName.grd"});
}

}  // namespace
}  // namespace radix
