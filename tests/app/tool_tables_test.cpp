/*
 * Checks the state matrix, progression table and transit graph commands of radix-tool, mostly by
 * their exact bytes. Two tests compute the chart and write the report through the library into a
 * MemorySink, then run the command on the same record line and want identical output, so the
 * settings on both sides must agree. The others compare runs of the command with each other: a
 * house system with the one it falls back to, marks with houses against marks without, and JSON
 * lines against the printed table. Notes are expected on the error stream, apart from the report.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/tool_call.h"
#include "front/tool_commands.h"
#include "front/options.h"
#include "base/cp866.h"
#include "chart/catalogue.h"
#include "ephemeris/chart_driver.h"
#include "reports/progression_table.h"
#include "reports/state_matrix.h"
#include "shell/settings.h"
#include "sphere/houses.h"

namespace radix {
namespace {

const std::string kStartUpLine = "NonName 2.4.1963.1:3000(55.0000,37.0000)";

// The chart of the record line as the workstation computes it after F5.
Chart NatalOf(const std::string& line, const EphemerisTables& tables, const Settings& settings) {
  ChartRecord natal;
  // EXPECT and not ASSERT, because a fatal assertion returns nothing and cannot stand in a
  // function that returns a Chart.
  EXPECT_TRUE(ReadChartLine(line, natal).ok());
  return ComputeChart(ChartInput::OfRecord(natal, StandardObjectSet(1)), settings.chart, tables);
}

// One chart is written for both targets, file and printer, and each stream is held against the
// command without and with --printer. "-o -" sends the report to standard output, where the test
// can read it.
TEST(MatrixCommand, WritesTheBytesOfTheWorkstationsFileAndPrinterStream) {
  EphemerisTables tables;
  Settings settings;
  const Chart natal = NatalOf(kStartUpLine, tables, settings);
  const DegreeLines lines = StateMatrixDegreeLines(natal);
  ReportHost host;
  MemorySink file, printer;
  WriteStateMatrix(natal, lines, StateMatrixTarget::kFile, file, host);
  WriteStateMatrix(natal, lines, StateMatrixTarget::kPrinter, printer, host);

  const ToolRun as_file = CallReport(ReportId::kStateMatrix, {kStartUpLine, "-o", "-"});
  EXPECT_EQ(as_file.status, 0) << as_file.err;
  EXPECT_EQ(as_file.out, file.bytes());
  const ToolRun as_printer = CallReport(ReportId::kStateMatrix, {kStartUpLine, "--printer", "-o", "-"});
  EXPECT_EQ(as_printer.status, 0) << as_printer.err;
  EXPECT_EQ(as_printer.out, printer.bytes());
  // The printer stream opens with ESC 2, the command for the usual line spacing of 1/6 inch. The
  // literal is split, since "\x1B2" would be read as one hex number.
  EXPECT_EQ(as_printer.out.substr(0, 2), "\x1B" "2");
}

TEST(ProgressionsCommand, WritesTheBytesOfTheWorkstationsPrinterStream) {
  EphemerisTables tables;
  Settings settings;
  // Must name the same aspects as --aspects 1,3,8 below, or the two streams would differ for a
  // reason that is no fault of the command.
  settings.current_aspects = AspectSet{1, 3, 8};
  const Chart natal = NatalOf(kStartUpLine, tables, settings);
  MemorySink printer;
  ReportHost host;
  PrintProgressionTable(natal, ChartRecord{}, settings.chart, settings.current_aspects, tables, printer, host);

  const ToolRun r = CallReport(ReportId::kProgressionTable, {kStartUpLine, "--aspects", "1,3,8", "-o", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, printer.bytes());
}

// Koch beyond the polar circle (80 N): the matrix is the Topocentric one,
// with the fallback note, as the workstation gives it. Koch's own formulas
// put this chart's Zenith on the Nadir.
TEST(MatrixCommand, KochBeyondThePolarCircleFallsBackWithItsNote) {
  const std::string polar = "H 17.4.1739.9:1658(80.0213,-2.4049)";
  const ToolRun koch = CallReport(ReportId::kStateMatrix, {polar, "--houses", "4", "-o", "-"});
  ASSERT_EQ(koch.status, 0) << koch.err;
  // The message is kept in CP866 and shown in UTF-8, so the expected text is converted before
  // comparing.
  EXPECT_EQ(koch.err, "note: " + Cp866ToUtf8(kHouseFallbackMessage) + "\n");
  const ToolRun topocentric = CallReport(ReportId::kStateMatrix, {polar, "--houses", "0", "-o", "-"});
  ASSERT_EQ(topocentric.status, 0) << topocentric.err;
  EXPECT_EQ(topocentric.err, "");
  // The reports are equal to the byte, so the note on the error stream is the one sign that
  // another house system was used.
  EXPECT_EQ(koch.out, topocentric.out);
}

// At a pole the houses (and the Parts built on the Ascendant) cannot be
// computed: every report leaves them out as it leaves out an object that is
// switched off, and says so once.
TEST(TableCommands, AtAPoleTheHousesTakeNoPartAndANoteSaysWhy) {
  // Every object but Chiron (no table here), with and without the houses.
  std::string every, without_houses;
  for (ObjectId k : kAllObjects) {
    if (k == kChiron) continue;
    // What depends on the houses: the four angles, cusps 2 to 12 and the two Parts. A new object
    // built on the Ascendant must be added here, or it would stay in the list that is meant to be
    // free of houses.
    const bool house_part = k == kAscendant || k == kDescendant || k == kNadir || k == kZenith ||
                            (k >= kCusp2 && k <= kCusp12) || k == kPartOfFortune || k == kPointOfSaturn;
    // A mark is written as the object's index, an equals sign and 1, and marks are joined by
    // commas, for example "0=1,1=1".
    const std::string mark = std::to_string(Index(k)) + "=1";
    every += (every.empty() ? "" : ",") + mark;
    if (!house_part) without_houses += (without_houses.empty() ? "" : ",") + mark;
  }
  const std::string note = "note: " + Cp866ToUtf8(kHousesAtPoleMessage) + "\n";
  // Both poles, three house systems and four reports make 24 combinations, each run twice: with
  // the house objects marked and without them.
  for (const char* line : {"N 21.6.1990.12:0000(90.0000,0.0000)", "S 21.6.1990.12:0000(-90.0000,37.3000)"}) {
    for (const char* system : {"0", "2", "4"}) {
      const struct {
        ReportId command;
        std::vector<std::string> args;
      } runs[] = {
          {ReportId::kStateMatrix, {"-o", "-"}},
          {ReportId::kStateMatrix, {"--printer", "-o", "-"}},
          {ReportId::kProgressionTable, {"-o", "-"}},
          {ReportId::kTransitGraph, {"--start", "20.11.1991", "--type", "2", "-o", "-"}},
      };
      for (const auto& run : runs) {
        // Names the combination in any failure message, which inside three nested loops could not
        // be told otherwise.
        SCOPED_TRACE(testing::Message() << line << " system " << system << " " << run.args[0]);
        std::vector<std::string> all = {line, "--houses", system, "--marks", every};
        all.insert(all.end(), run.args.begin(), run.args.end());
        std::vector<std::string> some = {line, "--houses", system, "--marks", without_houses};
        some.insert(some.end(), run.args.begin(), run.args.end());
        const ToolRun with = CallReport(run.command, all);
        const ToolRun without = CallReport(run.command, some);
        ASSERT_EQ(with.status, 0) << with.err;
        ASSERT_EQ(without.status, 0) << without.err;
        // Compared as a whole, so a note printed twice, or joined by another, fails.
        EXPECT_EQ(with.err, note);
        EXPECT_EQ(without.err, "");
        // Objects that cannot be computed must leave the same bytes as objects switched off: no
        // gap, no placeholder and no stray value.
        EXPECT_EQ(with.out, without.out);
      }
    }
  }
}

TEST(TableCommands, BadArgumentsGiveOneLineAndStatusTwo) {
  // Each case is matched by a word its complaint must hold. The line with 31.2.1963 and --bogus
  // has two mistakes, and the option is the one reported, so options are checked before the date.
  // --printer is refused for the progression table, though the matrix takes it.
  const struct {
    ReportId command;
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {ReportId::kStateMatrix, {kStartUpLine}, "-o"},
      {ReportId::kStateMatrix, {"-o", "-"}, "missing chart"},
      {ReportId::kStateMatrix, {"NonName 31.2.1963", "-o", "-", "--bogus"}, "--bogus"},
      {ReportId::kProgressionTable, {kStartUpLine, "--printer", "-o", "-"}, "--printer"},
      {ReportId::kProgressionTable, {kStartUpLine, "--aspects", "19", "-o", "-"}, "--aspects"},
      {ReportId::kProgressionTable, {"NonName 2.13.1963", "-o", "-"}, "record line"},
  };
  for (const auto& c : cases) ExpectComplaint(CallReport(c.command, c.args), c.mentions);
}

// The tables' data against their printouts: every year the table labels
// is a year whose state changed, and every year is there; the matrix's
// items of a degree are the texts its row prints.
TEST(TableCommands, TheirDataIsWhatTheyPrint) {
  const ToolRun table = CallReport(ReportId::kProgressionTable, {kStartUpLine, "-o", "-"});
  const ToolRun years = CallReport(ReportId::kProgressionTable, {kStartUpLine, "--format", "jsonl", "-o", "-"});
  ASSERT_EQ(years.status, 0) << years.err;
  std::set<int> changed;
  std::istringstream year_lines(years.out);
  int count = 0;
  for (std::string line; std::getline(year_lines, line); ++count) {
    ASSERT_EQ(line.rfind("{\"year\":" + std::to_string(1963 + count) + ",", 0), 0u) << line;
    if (line.find("\"changed\":true") != std::string::npos) changed.insert(1963 + count);
  }
  EXPECT_EQ(count, 101);
  int labels = 0;
  // Steps through the table from one ESC 3 24 (a line feed of 24/216 inch) to the next, moving on
  // by its three bytes so the same one is not found again.
  for (std::size_t p = 0; (p = table.out.find("\x1B" "3\x18", p)) != std::string::npos; p += 3) {
    // A year label stands in the five bytes before the command. Where they do not start with a
    // digit the line has no label, and stoi reads the digits and stops at what follows.
    const std::string prefix = table.out.substr(p - 5, 5);
    if (prefix[0] < '0' || prefix[0] > '9') continue;
    ++labels;
    EXPECT_EQ(changed.count(std::stoi(prefix)), 1u) << prefix;
  }
  // Without this, a table whose labels were no longer recognised would pass with nothing compared.
  EXPECT_GT(labels, 10);

  const ToolRun grd = CallReport(ReportId::kStateMatrix, {kStartUpLine, "-o", "-"});
  const ToolRun degrees = CallReport(ReportId::kStateMatrix, {kStartUpLine, "--format", "jsonl", "-o", "-"});
  ASSERT_EQ(degrees.status, 0) << degrees.err;
  std::istringstream degree_lines(degrees.out);
  // The printout is CP866; it is converted so that it can be searched for the Cyrillic row marks
  // and the UTF-8 texts of the JSON.
  const std::string text = Cp866ToUtf8(grd.out);
  const std::regex item_text(R"re("text":"([^"]*)")re");
  int items = 0;
  count = 0;
  for (std::string line; std::getline(degree_lines, line); ++count) {
    ASSERT_EQ(line.rfind("{\"degree\":" + std::to_string(count) + ",", 0), 0u) << line;
    if (count % 30 >= 2) continue;  // the rows of two degrees a sign are enough
    const std::string row_start = std::to_string(count % 30) + (count % 30 < 10 ? "  гр " : " гр ");
    // The matrix prints two signs side by side, so a block covers 60 degrees and the same row
    // start comes back in every block. Degree 91 has 91 / 60 = 1 and 91 % 30 = 1: the second row
    // that starts with 1.
    const std::size_t sign_pair = static_cast<std::size_t>(count / 60);
    std::size_t row = 0;
    for (std::size_t k = 0; k <= sign_pair; ++k) row = text.find("\r\n" + row_start, row + 1);
    ASSERT_NE(row, std::string::npos);
    const std::string next_row = "\r\n" + std::to_string(count % 30 + 1) + "  гр ";
    // Takes everything up to the start of the next degree's row, so texts that run on over further
    // lines of the same degree are included.
    const std::string printed = text.substr(row, text.find(next_row, row) - row);
    for (std::sregex_iterator m(line.begin(), line.end(), item_text), end; m != end; ++m, ++items)
      EXPECT_NE(printed.find((*m)[1]), std::string::npos) << count << " " << (*m)[1];
  }
  EXPECT_EQ(count, 360);
  // Shows that some texts were really looked up; the search above would also pass if the pattern
  // matched nothing.
  EXPECT_GT(items, 5);
}

}  // namespace
}  // namespace radix
