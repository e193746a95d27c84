/*
 * Checks the mask matcher, the directory listing and the modal file picker, going from a pure
 * function up to the whole window. The listing and picker tests work on real files in a temporary
 * directory that the fixture creates and deletes. Keys for the picker have to be queued on the
 * scripted terminal before the call, because PickFile reads them while it runs. The tests then
 * look at the returned file, at the last screen shown and at whether the old screen came back.
 */
#include "kit/file_picker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/keys.h"
#include "kit/scripted_terminal.h"

namespace radix::kit {
namespace {

using namespace keys;

struct MaskCase {
  std::string name;  // CP866
  std::string mask;  // CP866
  bool matches;
};

class FileMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FileMask, MatchesAsOnDos) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

// A name has to match as if it were split at its last point, which makes bak the extension of
// a.ddd.bak. A * may stand for nothing, so x.dd fits *.dd*, and *.* also takes readme, which has
// no point. The Cyrillic strings go through _cp because both arguments are CP866 bytes.
INSTANTIATE_TEST_SUITE_P(
    Masks, FileMask,
    ::testing::Values(MaskCase{"FAST.DDD", "*.dd*", true}, MaskCase{"a.ddd", "*.dd*", true},
                      MaskCase{"FAST.ddd", "*.DD*", true}, MaskCase{"x.dd", "*.dd*", true},
                      MaskCase{"x.ddx", "*.dd*", true}, MaskCase{"a.txt", "*.dd*", false},
                      MaskCase{"ddd", "*.dd*", false}, MaskCase{"a.d", "*.dd*", false},
                      MaskCase{"my.base.ddd", "*.dd*", true},  // the extension is after the last point
                      MaskCase{"a.ddd.bak", "*.dd*", false}, MaskCase{"readme", "*.*", true},
                      MaskCase{"a.b", "*.*", true}, MaskCase{"FAST.DDD", "FAST.DDD", true},
                      MaskCase{"FAST.DDD", "fast.ddd", true}, MaskCase{"FAST.DD", "FAST.DDD", false},
                      MaskCase{"AB.DDD", "A?.DDD", true}, MaskCase{"A.DDD", "A?.DDD", true},  // ? may be nothing at the end
                      MaskCase{"ABC.DDD", "A?.DDD", false}, MaskCase{"A.DDD", "?A.DDD", false},
                      MaskCase{std::string("БАЗА.ddd"_cp), "*.dd*", true},
                      MaskCase{std::string("база.ddd"_cp), std::string("БАЗА.*"_cp), true},  // Cyrillic case too
                      MaskCase{std::string("ёлка.x"_cp), std::string("Ё*.x"_cp), true}, MaskCase{"notes", "no*", true},
                      MaskCase{"notes", "x*", false}));

class FilePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the directories of different tests apart.
    directory_ = std::filesystem::temp_directory_path() /
                 ("radix_kit_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An aborted run can leave its files behind, and they would turn up in the listings.
    // remove_all does not treat a missing path as an error.
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // next line runs.
  void Touch(const std::string& name) { std::ofstream(directory_ / name) << "x\r\n"; }

  std::filesystem::path directory_;
  ScriptedTerminal terminal_;
  // Built from terminal_, so it has to be declared after it: members are initialised in order of
  // declaration.
  Console console_{terminal_};
};

TEST_F(FilePickerTest, ListsOnlyMatchingRegularFilesSortedWithoutCase) {
  for (const char* name : {"zeta.ddd", "FAST.DDD", "alpha.dd", "notes.txt", ".hidden.ddd", "Beta.ddx"}) Touch(name);
  // The name fits the mask, so being a directory is all that keeps it out of the list.
  std::filesystem::create_directory(directory_ / "folder.ddd");
  // Plain byte order would put Beta.ddx and FAST.DDD before alpha.dd.
  EXPECT_EQ(MatchingFiles(directory_.string(), "*.dd*"),
            (std::vector<std::string>{"alpha.dd", "Beta.ddx", "FAST.DDD", "zeta.ddd"}));
  EXPECT_TRUE(MatchingFiles((directory_ / "missing").string(), "*.*").empty());
}

TEST_F(FilePickerTest, PicksFromColumnsAndRestoresTheScreen) {
  for (const char* name : {"a.ddd", "b.ddd", "c.ddd", "d.ddd", "e.ddd", "f.txt"}) Touch(name);
  // With a patterned background, a cell that is not put back shows up in the comparison after the
  // call.
  console_.screen().FillArea({1, 1, 80, 25}, Cell{0xB1, 0x0F});
  const CellGrid before = console_.screen().Cells();
  FilePickOptions options;
  options.directory = directory_.string();
  options.mask = "*.dd*";
  // Right to the second file; Down finds no sixth file below it; Left and
  // Down reach the fifth, on the second row of 4.
  terminal_.PushKeys({kRight, kDown, kLeft, kDown, kEnter});
  std::optional<PickedFile> picked = PickFile(console_, options);
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->host_name, "e.ddd");
  EXPECT_EQ(picked->cp866_name, "e.ddd");
  EXPECT_EQ(console_.screen().Cells(), before);

  // What the user saw at the Enter: a frame from column 20 to 77, rows 8 to 23,
  // four columns of 14, in the given colours.
  const CellGrid& seen = terminal_.Shown();
  EXPECT_EQ(RegionText(seen, {20, 8, 27, 8}).front(), "╒═══════");
  // Column 78 still holds the background pattern, so the frame ends at 77.
  EXPECT_EQ(RegionText(seen, {77, 8, 78, 8}).front(), "╕▒");
  EXPECT_EQ(RegionText(seen, {20, 23, 20, 23}).front(), "╘");
  EXPECT_EQ(RegionText(seen, {21, 9, 76, 9}).front(),
            " a.ddd         b.ddd         c.ddd         d.ddd        ");
  EXPECT_EQ(RegionText(seen, {21, 10, 34, 10}).front(), " e.ddd        ");
  EXPECT_NE(RegionText(seen, {20, 8, 77, 8}).front().find(" *.dd* "), std::string::npos);
  EXPECT_EQ(AttributeAt(seen, 20, 8), 0x70);  // frame
  EXPECT_EQ(AttributeAt(seen, 47, 8), 0x7F);  // title
  EXPECT_EQ(AttributeAt(seen, 21, 10), 0x0F);  // bar
  EXPECT_EQ(AttributeAt(seen, 34, 10), 0x0F);
  // The bar is one column of 14 wide, 21 to 34, so 35 is back in the list's colour.
  EXPECT_EQ(AttributeAt(seen, 35, 10), 0x70);
  EXPECT_EQ(AttributeAt(seen, 21, 9), 0x70);
}

TEST_F(FilePickerTest, EscOrAnEmptyListGivesNothing) {
  Touch("a.ddd");
  FilePickOptions options;
  options.directory = directory_.string();
  options.mask = "*.dd*";
  terminal_.PushKey(kEsc);
  EXPECT_FALSE(PickFile(console_, options).has_value());

  options.mask = "*.xyz";
  // Enter on an empty list has to be read and ignored; if it closed the window, Esc would remain
  // and KeysLeft would give 1.
  terminal_.PushKeys({kEnter, kEsc});
  EXPECT_FALSE(PickFile(console_, options).has_value());
  EXPECT_EQ(terminal_.KeysLeft(), 0u);
}

}  // namespace
}  // namespace radix::kit
