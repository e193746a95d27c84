// The folder of batch --report runs.
#include "front/batch_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace radix {
namespace {

// Checks EnsureReportFolder against real folders on disk. Each test gets its own empty temporary
// folder from SetUp, and TearDown removes it with everything the test left there. The first test
// goes through the outcomes of a single call, one name per case; the second has several threads
// ask for the same new folder at the same moment.
class ReportFolderTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_;
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "radix-folder-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so pattern must be a writable string
    // and is the real path only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // With an error code, remove_all reports a failure here instead of throwing out of the
    // teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
};

TEST_F(ReportFolderTest, MadeWhenMissingTakenWhenThereRefusedOtherwise) {
  std::ofstream(dir_ / "file") << "x";
  std::filesystem::create_directory(dir_ / "there");
  const struct {
    const char* name;
    bool ok;
    ProblemCode code;
    int error_number;
  } cases[] = {
      {"new", true, {}, 0},
      {"there", true, {}, 0},
      {"file", false, ProblemCode::kNotAFolder, 0},
      {"missing/new", false, ProblemCode::kCannotCreateFolder, ENOENT},  // one level only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Status made = EnsureReportFolder(dir_ / c.name);
    ASSERT_EQ(made.ok(), c.ok);
    if (c.ok) {
      EXPECT_TRUE(std::filesystem::is_directory(dir_ / c.name));
    } else {
      EXPECT_EQ(made.problem().code, c.code);
      EXPECT_EQ(made.problem().file, (dir_ / c.name).string());
      EXPECT_EQ(made.problem().error_number, c.error_number);
    }
  }
}

// Runs started together: whichever makes the folder, every one of them has
// it (a failed create with the folder there afterwards is success).
TEST_F(ReportFolderTest, RunsMakingTheFolderAtOnceAllSucceed) {
  constexpr int kRuns = 6;
  for (int trial = 0; trial < 100; ++trial) {
    const std::filesystem::path folder = dir_ / ("f" + std::to_string(trial));
    std::latch start(kRuns);
    // Ints, not bools: a vector of bool packs its elements into shared words, so threads writing
    // different elements would race.
    std::vector<int> ok(kRuns, 0);
    std::vector<std::thread> runs;
    for (int k = 0; k < kRuns; ++k)
      runs.emplace_back([&, k] {
        start.arrive_and_wait();
        ok[static_cast<std::size_t>(k)] = EnsureReportFolder(folder).ok() ? 1 : 0;
      });
    for (std::thread& run : runs) run.join();
    for (int k = 0; k < kRuns; ++k) ASSERT_EQ(ok[static_cast<std::size_t>(k)], 1) << "trial " << trial << ", run " << k;
  }
}

}  // namespace
}  // namespace radix
