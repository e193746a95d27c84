/*
 * Checks the order of the folders searched for data files.
 */
#include "base/data_files.h"

#include <gtest/gtest.h>

namespace radix {
namespace {

namespace fs = std::filesystem;

TEST(DataDirectories, CurrentFolderThenRadixDataThenShareBesideTheProgram) {
  using Paths = std::vector<fs::path>;
  EXPECT_EQ(DataDirectories(nullptr, {}), Paths{"."});
  // An empty first argument adds no folder, as null does. From the program's path the file name
  // and bin are dropped and share/radix is added.
  EXPECT_EQ(DataDirectories("", "/opt/radix/bin/radix-tool"), (Paths{".", "/opt/radix/share/radix"}));
  EXPECT_EQ(DataDirectories("/srv/tables", "/opt/radix/bin/radix"),
            (Paths{".", "/srv/tables", "/opt/radix/share/radix"}));
  // This process: the current folder first, the test program's share/radix last.
  const Paths program = ProgramDataDirectories();
  ASSERT_GE(program.size(), 2u);
  EXPECT_EQ(program.front(), fs::path("."));
  EXPECT_EQ(program.back().filename(), "radix");
}

}  // namespace
}  // namespace radix
