// Every report against the bytes it printed when these files were made: the
// transit graph of both types, the progression table and the state matrix
// (file text and printer stream), over charts with and without houses, the
// Pluto table, every object and other aspect sets. data/reports/cases.tsv
// names each file and the command that gives it (tab-separated words); a
// FILE.err beside it holds what the command says on stderr (none: nothing).
// The files are the reference: a change to a report that alters a byte
// fails here, and the files are never made again to let a change pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/tool_call.h"
#include "base/text.h"

namespace radix {
namespace {

const std::filesystem::path kFolder = RADIX_SOURCE_DIR "/tests/app/data/reports";

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FixtureCase {
  std::string file;
  std::string command;
  std::vector<std::string> args;
};

std::vector<FixtureCase> Cases() {
  std::vector<FixtureCase> cases;
  std::istringstream lines(ReadWhole(kFolder / "cases.tsv"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    std::vector<std::string> words = SplitWords(line, "\t");
    if (words.size() < 2) continue;
    FixtureCase c{words[0], words[1], {words.begin() + 2, words.end()}};
    cases.push_back(std::move(c));
  }
  return cases;
}

const ToolCommand* FindCommand(const std::string& name) {
  static const std::vector<ToolCommand> commands = ToolCommands();
  const auto found = std::find_if(commands.begin(), commands.end(), [&](const ToolCommand& c) { return c.name == name; });
  return found == commands.end() ? nullptr : &*found;
}

TEST(ReportFixtures, EveryReportGivesTheBytesItGaveBefore) {
  // The Pluto table of the cases that ask for it: the shipped one.
  setenv("RADIX_DATA", RADIX_SOURCE_DIR "/data", 1);
  const std::vector<FixtureCase> cases = Cases();
  ASSERT_GE(cases.size(), 10u);
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.file);
    const ToolCommand* command = FindCommand(c.command);
    ASSERT_NE(command, nullptr) << c.command;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", "-"});
    const ToolRun result = CallCommand(*command, args);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string expected = ReadWhole(kFolder / c.file);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(result.out.size(), expected.size());
    const auto [a, b] = std::mismatch(result.out.begin(), result.out.end(), expected.begin(), expected.end());
    EXPECT_TRUE(a == result.out.end() && b == expected.end()) << "first difference at byte " << (a - result.out.begin());
    const std::filesystem::path err_file = kFolder / std::filesystem::path(c.file).replace_extension(".err");
    EXPECT_EQ(result.err, std::filesystem::exists(err_file) ? ReadWhole(err_file) : std::string());
  }
}

}  // namespace
}  // namespace radix
