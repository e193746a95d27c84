// The options the report commands share: the aspect list, the output, the
// walk over the words.
#include "front/options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "front/tool_commands.h"
#include "aspects/aspect_catalogue.h"

namespace radix {
namespace {

// Drives the path a report command's words take. WalkToolArguments splits them into options and
// positional words and passes each option to a callback, here ApplyReportOption, which stores it
// in ReportOptions; ParseAspectList reads the aspect lists; WriteReportBytes sends the finished
// bytes to the stream or file named in output. The argument tests expect a refusal as returned
// text, the writing tests as an exit code and one line on the error stream.
TEST(ToolReportOptionsTest, AspectListsAndSets) {
  std::string problem;
  EXPECT_EQ(ParseAspectList("1,2,3,4,5", problem), (AspectSet{1, 2, 3, 4, 5}));
  EXPECT_EQ(ParseAspectList("18,6", problem), (AspectSet{6, 18}));
  EXPECT_EQ(ParseAspectList("set12", problem), PredefinedAspectSet(12));
  EXPECT_EQ(ParseAspectList("set4", problem), (AspectSet{14, 15}));
  // No aspect at all, as the aspects window may leave the set.
  EXPECT_EQ(ParseAspectList("none", problem), AspectSet{});
  EXPECT_EQ(ParseAspectList("", problem), AspectSet{});
  for (const char* bad : {",", "none,1", "None", "0", "19", "20", "1,x", "set0", "set13", "set", "1.5"}) {
    // Emptied for each entry, or the message left by the one before would satisfy the check below.
    problem.clear();
    EXPECT_FALSE(ParseAspectList(bad, problem)) << bad;
    EXPECT_FALSE(problem.empty()) << bad;
  }
}

TEST(ToolReportOptionsTest, WalkTakesValuesBothWaysAndJoinsThePositionalWords) {
  ReportOptions o;
  std::string positional;
  // The lone dash follows -o and so is its value, not a positional word; --aspects takes its value
  // after the equals sign and --houses from the next word.
  const std::vector<std::string> args = {"A", "--aspects=set1", "B", "-o", "-", "--pluto-table", "--houses", "1"};
  const auto apply = [&o](std::string_view name, const std::string& value) { return ApplyReportOption(name, value, o); };
  EXPECT_EQ(WalkToolArguments(args, ReportOptionList(), positional, apply), std::nullopt);
  EXPECT_EQ(positional, "A B");
  EXPECT_EQ(o.output, "-");
  EXPECT_TRUE(o.chart.chart.pluto_from_file);
  EXPECT_EQ(o.chart.chart.house_system, kPlacidus);
  EXPECT_EQ(o.chart.aspects, PredefinedAspectSet(1));
}

TEST(ToolReportOptionsTest, WalkRefusals) {
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{"--nonsense"}, "unknown option --nonsense"},
      {{"-o"}, "-o needs a value"},
      {{"--pluto-table=1"}, "--pluto-table takes no value"},
      {{"--aspects", "19"}, "--aspects: \"19\" is not an aspect code 1..18"},
      {{"--houses", "6"}, "--houses must be 0..5"},
  };
  for (const auto& c : cases) {
    ReportOptions o;
    std::string positional;
    const auto apply = [&o](std::string_view name, const std::string& value) { return ApplyReportOption(name, value, o); };
    EXPECT_EQ(WalkToolArguments(c.args, ReportOptionList(), positional, apply), c.problem);
  }
  EXPECT_TRUE(CheckReportOutput(ReportOptions{}).has_value());
}

TEST(ToolReportOptionsTest, OutputToStandardOutputAndToAFileThatCannotBeWritten) {
  ReportOptions o;
  o.output = "-";
  std::ostringstream out, err;
  // The length is given because a string built from the literal alone would stop at the zero byte;
  // the report must come through with all three bytes.
  EXPECT_EQ(WriteReportBytes(std::string("a\0b", 3), o, "graph", out, err), kToolOk);
  EXPECT_EQ(out.str(), std::string("a\0b", 3));
  o.output = "/nonexistent-dir/x.prn";
  EXPECT_EQ(WriteReportBytes("x", o, "graph", out, err), kToolFileError);
  // err was not cleared in between, so this exact match also shows that the successful write above
  // left nothing in it.
  EXPECT_EQ(err.str(), "radix-tool graph: cannot write /nonexistent-dir/x.prn: No such file or directory\n");
}

// A report file is replaced whole or not at all, never through a link, and
// its name reaches the terminal escaped.
TEST(ToolReportOptionsTest, AReportFileIsReplacedWholeAndNeverThroughALink) {
  const auto dir = std::filesystem::temp_directory_path() / ("radix-report-out-" + std::to_string(::getpid()));
  // A folder of this name could remain from an earlier process with the same id.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "victim.txt") << "keep me";
  // The target is relative, so it resolves against the link's own folder and names the victim
  // beside it.
  std::filesystem::create_symlink("victim.txt", dir / "link.prn");
  std::ofstream(dir / "old.prn") << "old table";
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  ReportOptions o;
  std::ostringstream out, err;
  o.output = (dir / "link.prn").string();
  EXPECT_EQ(WriteReportBytes("table", o, "progressions", out, err), kToolFileError);
  EXPECT_EQ(err.str(), "radix-tool progressions: cannot write " + o.output + ": a symbolic link, not replaced\n");
  EXPECT_EQ(read(dir / "victim.txt"), "keep me");

  o.output = (dir / "old.prn").string();
  EXPECT_EQ(WriteReportBytes("new table", o, "progressions", out, err), kToolOk);
  EXPECT_EQ(read(dir / "old.prn"), "new table");

  // The link's refusal is still in the stream, and the comparison below is of the whole text.
  err.str("");
  o.output = "/nonexistent/\x1B[31mx\xFF";
  EXPECT_EQ(WriteReportBytes("x", o, "progressions", out, err), kToolFileError);
  EXPECT_EQ(err.str(), "radix-tool progressions: cannot write /nonexistent/\\x1B[31mx\\xFF: No such file or directory\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace radix
