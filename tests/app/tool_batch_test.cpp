// radix-tool batch: whole database files, one row per chart, in order for
// every number of jobs, bad lines named and the run going on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/tool_call.h"
#include "front/tool_commands.h"
#include "base/text.h"

namespace radix {
namespace {

ToolRun Batch(std::vector<std::string> args) { return Call(RunBatchCommand, std::move(args)); }

// Splits at the separator wherever it stands and knows nothing of CSV quotes, so a quoted field
// with a comma inside comes out in pieces. An empty line gives no fields at all.
std::vector<std::string> Fields(const std::string& line, char separator = '\t') {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, separator)) fields.push_back(field);
  // std::getline gives nothing after a closing separator, so that last empty field is added here:
  // "a\tb\t" gives a, b and an empty field. A row whose last cusp was not computed keeps its full
  // column count through this.
  if (!line.empty() && line.back() == separator) fields.emplace_back();
  return fields;
}

// gtest builds a new fixture object for each test, so each test writes into a folder of its own
// and file names such as one.ddd can be used again.
class BatchTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_;
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so the path has to be a mutable string
    // and dir_ is set from it after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "radix-batch-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // With the error_code overload a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = dir_ / name;
    // Binary mode keeps CR LF and Ctrl-Z bytes as given. The stream is a temporary, so the file is
    // flushed and closed at the end of this statement, before the path goes to a command.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
};

// A generated database: good lines in CR LF and LF, CP866 and UTF-8 names,
// and every so often a line that does not read, of several kinds.
struct Generated {
  std::string text;
  // Both lists are counted from 1, as the command numbers lines, and stay in ascending order; the
  // test matches them with rows and messages by position.
  std::vector<int> good;  // line numbers
  std::vector<int> bad;
};

Generated Generate(int count) {
  const char* bad_lines[] = {"garbage", "Name 32.1.2000.0:0000(0,0)", "Name 1.1.2000.25:0000(0,0)",
                             "Name 1.1.2000.0:0000(95,0)", "Name", "Name 1.13.2000.0:0000(0,0)"};
  // A fixed seed with a generator the standard defines exactly: the same text in every run, as
  // long as the draws below keep their number and order.
  std::mt19937 random(7);
  Generated g;
  for (int n = 1; n <= count; ++n) {
    if (n % 37 == 5) {
      g.text += bad_lines[(n / 37) % 6];
      g.bad.push_back(n);
    } else {
      // Days stop at 28 so that the date exists in every month.
      const int day = 1 + static_cast<int>(random() % 28);
      const int month = 1 + static_cast<int>(random() % 12);
      const int year = 1700 + static_cast<int>(random() % 500);
      const int hour = static_cast<int>(random() % 24);
      // The cast comes before the subtraction, since the generator's type is unsigned and would
      // wrap below zero. Whole degrees run from -65 to 64, away from the pole: a chart without
      // cusps adds a note to stderr, and the test counts the messages there.
      const int lat = static_cast<int>(random() % 130) - 65;
      const int lon = static_cast<int>(random() % 359) - 179;
      // The kind of name follows from the line number alone, so the test can tell from n % 3 which
      // rows must read "Иван". Changing the cycle here means changing that check too.
      const std::string name = n % 3 == 0 ? "\x88\xA2\xA0\xAD" /* Иван in CP866 */ : n % 3 == 1 ? "Иван" : "N" + std::to_string(n);
      g.text += name + " " + std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year) + "." +
                std::to_string(hour) + ":3015(" + std::to_string(lat) + ".1530," + std::to_string(lon) + ".0045)";
      g.good.push_back(n);
    }
    g.text += n % 2 ? "\r\n" : "\n";
  }
  return g;
}

TEST_F(BatchTest, EveryGoodLineInOrderEveryBadOneNamedTheSameBytesForEveryJobCount) {
  const Generated g = Generate(1500);
  const std::string file = Write("gen.ddd", g.text);
  const ToolRun one = Batch({file, "--jobs", "1"});
  const ToolRun eight = Batch({file, "--jobs", "8"});
  // Lines that did not read make the status 1, though the good lines around them still give their
  // rows.
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(eight.status, 1);
  EXPECT_EQ(one.out, eight.out);
  EXPECT_EQ(one.err, eight.err);

  const std::vector<std::string> rows = Lines(one.out);
  // One more than the good lines, for the header. The loop below indexes rows by this count, so a
  // mismatch must end the test here.
  ASSERT_EQ(rows.size(), g.good.size() + 1) << one.err;
  // rfind with position 0 can match at the very start only, so a result of 0 means "starts with".
  // The same form is used for the messages and in later tests.
  EXPECT_EQ(rows[0].rfind("file\tline\tname\tdate\thour\tlatitude\tlongitude\tmoment\tSun\tSun sign\tSun house\t", 0), 0u);
  const std::size_t columns = Fields(rows[0]).size();
  for (std::size_t k = 0; k < g.good.size(); ++k) {
    const std::vector<std::string> fields = Fields(rows[k + 1]);
    ASSERT_EQ(fields.size(), columns) << rows[k + 1];
    EXPECT_EQ(fields[0], file);
    EXPECT_EQ(fields[1], std::to_string(g.good[k]));
    if (g.good[k] % 3 != 2) {
      EXPECT_EQ(fields[2], "Иван") << "CP866 and UTF-8 names both come out in UTF-8";
    }
  }
  const std::vector<std::string> messages = Lines(one.err);
  // One message for each bad line, in line order, and the closing summary: 41 + 1 for this text.
  ASSERT_EQ(messages.size(), g.bad.size() + 1);
  for (std::size_t k = 0; k < g.bad.size(); ++k)
    EXPECT_EQ(messages[k].rfind(file + ":" + std::to_string(g.bad[k]) + ": ", 0), 0u) << messages[k];
  EXPECT_EQ(messages.back(), "radix-tool batch: " + std::to_string(g.bad.size()) + " of 1500 lines did not read");
}

TEST_F(BatchTest, RowsHoldWhatTheChartCommandComputes) {
  const std::string line = "NonName 2.4.1963.1:3000(55.0000,37.0000)";
  const ToolRun batch = Batch({Write("one.ddd", line), "--objects", "0,1,28", "--houses", "1"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  const std::vector<std::string> rows = Lines(batch.out);
  ASSERT_EQ(rows.size(), 2u);
  const std::vector<std::string> row = Fields(rows[1]);
  const std::vector<std::string> header = Fields(rows[0]);
  ASSERT_EQ(row.size(), header.size());
  // Eight leading fields, then longitude, sign and house for each of the three objects, then
  // twelve cusps: 29 in all.
  ASSERT_EQ(row.size(), 8u + 3 * 3 + 12);
  // The first two fields, file and line, are left out because the folder's name differs from run
  // to run. The hour 1:3000 is 1 h 30 min, hence 1.500000.
  EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.begin() + 8),
            (std::vector<std::string>{"NonName", "1963-04-02", "1.500000", "55.000000", "37.000000", "0.632486310746"}));

  const ToolRun chart = Call(RunChartCommand, {line, "--format", "tsv", "--houses", "1"});
  ASSERT_EQ(chart.status, 0);
  std::vector<std::vector<std::string>> chart_rows;
  for (const std::string& r : Lines(chart.out)) chart_rows.push_back(Fields(r));
  ASSERT_EQ(chart_rows.front(), (std::vector<std::string>{"id", "name", "longitude", "sign", "house"}));
  // With the header gone, the index of a row in chart_rows equals the object id, which the lookups
  // below rely on.
  chart_rows.erase(chart_rows.begin());
  // id, name, longitude, sign, house for objects 0..30, then cusp, k, longitude.
  const int objects[] = {0, 1, 28};
  // Object k of the list starts at column 8 + 3k: object 28 is k = 2 and fills columns 14, 15 and
  // 16. The fields are compared as text, so both commands must also round alike.
  for (int k = 0; k < 3; ++k) {
    const std::vector<std::string>& c = chart_rows[static_cast<std::size_t>(objects[k])];
    EXPECT_EQ(row[static_cast<std::size_t>(8 + 3 * k)], c[2]) << objects[k];
    EXPECT_EQ(row[static_cast<std::size_t>(9 + 3 * k)], c[3]) << objects[k];
    EXPECT_EQ(row[static_cast<std::size_t>(10 + 3 * k)], c[4]) << objects[k];
  }
  // Cusp 1 is column 17, after 8 + 9 fields, and chart row 31, after objects 0 to 30. Cusp 12 is
  // column 28, the last one.
  for (int k = 1; k <= 12; ++k)
    EXPECT_EQ(row[static_cast<std::size_t>(16 + k)], chart_rows[static_cast<std::size_t>(30 + k)][2]) << "cusp " << k;
}

// Without --objects a row holds every object the chart computes and shows,
// whatever marks switched it on: the Black and White Moon come with the Moon.
TEST_F(BatchTest, TheDefaultObjectsAreThoseTheChartComputes) {
  const std::string line = "NonName 2.4.1963.1:3000(55.0000,37.0000)";
  const ToolRun batch = Batch({Write("one.ddd", line)});
  ASSERT_EQ(batch.status, 0) << batch.err;
  const std::string header = Lines(batch.out).at(0);
  const ToolRun chart = Call(RunChartCommand, {line, "--format", "tsv"});
  for (const std::string& r : Lines(chart.out)) {
    const std::vector<std::string> c = Fields(r);
    // The header and the cusp rows must be passed over before std::stoi, which throws on a word
    // that is not a number.
    if (c.size() != 5 || c[0] == "id" || c[0] == "cusp") continue;
    const int id = std::stoi(c[0]);
    // Ids 16 to 23 are left out of the comparison: the chart may list them without a column in the
    // batch row.
    const bool intermediate_cusp = id >= 16 && id <= 23;
    if (c[2] != "-" && !intermediate_cusp)
      EXPECT_NE(header.find("\t" + c[1] + "\t"), std::string::npos) << c[1] << " computed but not a column";
  }
  // The tabs on both sides make the whole column title match; "White Moon sign" alone would not
  // do.
  EXPECT_NE(header.find("\tWhite Moon\t"), std::string::npos);
  EXPECT_NE(header.find("\tBlack Moon\t"), std::string::npos);
}

TEST_F(BatchTest, FormatsQuoteAndEscapeTheirFields) {
  // The first name needs CSV quoting for its comma and quotes, the second holds a real tab, which
  // would split a tsv field if it were written raw.
  const std::string file = Write("q.ddd", "A,\"B\" 1.1.2000.12:0000(10,0)\r\nTab\tX 1.1.2000.12:0000(10,0)\r\n");
  const ToolRun csv = Batch({file, "--format", "csv", "--objects", "0"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> csv_rows = Lines(csv.out);
  ASSERT_EQ(csv_rows.size(), 3u);
  EXPECT_EQ(csv_rows[0].rfind("file,line,name,date,hour,latitude,longitude,moment,Sun,Sun sign,Sun house,cusp 1,", 0), 0u);
  EXPECT_NE(csv_rows[1].find(",1,\"A,\"\"B\"\"\",2000-01-01,12.000000,"), std::string::npos) << csv_rows[1];
  EXPECT_NE(csv_rows[2].find(",2,Tab\\x09X,"), std::string::npos) << "a control character is shown escaped";

  const ToolRun jsonl = Batch({file, "--format", "jsonl", "--objects", "0"});
  ASSERT_EQ(jsonl.status, 0);
  const std::vector<std::string> json_rows = Lines(jsonl.out);
  ASSERT_EQ(json_rows.size(), 2u) << "no header";
  EXPECT_EQ(json_rows[0].rfind("{\"file\":\"" + file + "\",\"line\":1,\"name\":\"A,\\\"B\\\"\",\"date\":\"2000-01-01\","
                               "\"hour\":12.000000,\"latitude\":10.000000,\"longitude\":0.000000,"
                               "\"moment\":1.000000000000,\"objects\":[{\"id\":0,\"name\":\"Sun\",\"longitude\":",
                               0),
            0u)
      << json_rows[0];
  // The name is escaped first and the JSON string after it, so the backslash of \x09 is itself
  // doubled in the file.
  EXPECT_NE(json_rows[1].find("\"name\":\"Tab\\\\x09X\""), std::string::npos) << json_rows[1];
}

// The text "\x1B" in a name and a real ESC stay apart in every format (the
// backslash is doubled), and a name that would start a spreadsheet formula
// is written as it is: the data are never changed to suit a spreadsheet.
TEST_F(BatchTest, EscapesStayApartFromTheTextTheyLookLike) {
  // The space after \x1B ends the hex escape; a hex digit there would be taken into it by the
  // compiler.
  const std::string file = Write("e.ddd", "Lit\\x1B 1.1.2000.12:0000(10,0)\nEsc\x1B 1.1.2000.12:0000(10,0)\n"
                                          "=SUM(A1) 1.1.2000.12:0000(10,0)\n-1+1 1.1.2000.12:0000(10,0)\n");
  // As bytes in the row, the typed backslash comes out as two in tsv and csv and as four in jsonl,
  // where JSON doubles them again. The real ESC has one and two, so the two names differ in each
  // format.
  const struct {
    const char* format;
    std::vector<std::string> names;  // as the name fields stand in the rows
  } cases[] = {
      {"tsv", {"Lit\\\\x1B", "Esc\\x1B", "=SUM(A1)", "-1+1"}},
      {"csv", {"Lit\\\\x1B", "Esc\\x1B", "=SUM(A1)", "-1+1"}},
      {"jsonl", {"\"Lit\\\\\\\\x1B\"", "\"Esc\\\\x1B\"", "\"=SUM(A1)\"", "\"-1+1\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const ToolRun r = Batch({file, "--format", c.format, "--objects", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> rows = Lines(r.out);
    // tsv and csv open with a header and jsonl does not; once it is dropped, row k belongs to name
    // k in all three.
    if (std::string(c.format) != "jsonl") rows.erase(rows.begin());
    ASSERT_EQ(rows.size(), c.names.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      if (std::string(c.format) == "jsonl") {
        EXPECT_NE(rows[k].find(",\"name\":" + c.names[k] + ","), std::string::npos) << rows[k];
      } else {
        // Splitting at bare commas is enough here, since none of these names holds a comma or a
        // quote.
        EXPECT_EQ(Fields(rows[k], std::string(c.format) == "csv" ? ',' : '\t')[2], c.names[k]);
      }
    }
  }
}

TEST_F(BatchTest, WhatWasNotComputedIsEmptyOrNull) {
  // Pluto before its limit (-1500) and every cusp at the pole.
  const std::string file = Write("n.ddd", "Old 1.1.-1600.12:0000(10,10)\nPole 1.1.2000.12:0000(90,0)");
  const ToolRun tsv = Batch({file, "--objects", "9"});
  // A value that could not be computed is no failure: both lines read, so the status stays 0.
  ASSERT_EQ(tsv.status, 0) << tsv.err;
  const std::vector<std::string> rows = Lines(tsv.out);
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<std::string> old = Fields(rows[1]);
  // With one object its longitude, sign and house are fields 8, 9 and 10, and the cusps start at
  // 11. A missing longitude is empty, while sign and house are 0.
  EXPECT_EQ(old[8], "");
  EXPECT_EQ(old[9], "0");
  EXPECT_EQ(old[10], "0");
  const std::vector<std::string> pole = Fields(rows[2]);
  // 23 fields, of which the last twelve are empty; the count holds because Fields adds the one
  // after the final tab.
  ASSERT_EQ(pole.size(), 8u + 3 + 12);
  for (std::size_t k = 11; k < pole.size(); ++k) EXPECT_EQ(pole[k], "") << k;
  EXPECT_EQ(pole[10], "0") << "no house without cusps";
  EXPECT_EQ(tsv.err.rfind(file + ":2: note: ", 0), 0u) << tsv.err;

  const ToolRun jsonl = Batch({file, "--objects", "9", "--format", "jsonl"});
  EXPECT_NE(jsonl.out.find("\"longitude\":null,\"sign\":0,\"house\":0"), std::string::npos);
  EXPECT_NE(jsonl.out.find("\"cusps\":[null,null,null,null,null,null,null,null,null,null,null,null]"),
            std::string::npos);
}

TEST_F(BatchTest, FilesAndStandardInputInTurnCtrlZEndsAFile) {
  const std::string a = Write("a.ddd", "A 1.1.2000.12:0000(10,0)\r\n\r\n  \r\nB 2.1.2000.12:0000(10,0)\x1A" "C 3.1.2000.0:0000(0,0)\n");
  const std::string b = Write("b.ddd", "D 4.1.2000.12:0000(10,0)");  // no line end
  const ToolRun r = Batch({a, b, dir_.string() + "/missing.ddd", "--objects", "0"});
  EXPECT_EQ(r.status, 1) << "an input that cannot be opened is a failure";
  std::vector<std::string> names;
  for (const std::string& row : Lines(r.out)) names.push_back(Fields(row)[2] + "@" + Fields(row)[1]);
  EXPECT_EQ(names, (std::vector<std::string>{"name@line", "A@1", "B@4", "D@1"})) << "blank lines are passed over";
  EXPECT_NE(r.err.find("cannot open " + dir_.string() + "/missing.ddd: No such file or directory"), std::string::npos)
      << r.err;
}

TEST_F(BatchTest, ALongLineIsNamedNotCut) {
  // The first line is over 5000 characters, far beyond the 1024 allowed. It is refused whole, and
  // reading goes on at its real end: the two lines of output are the header and A.
  const std::string file = Write("l.ddd", "N" + std::string(5000, 'x') + " 1.1.2000.12:0000(10,0)\nA 1.1.2000.12:0000(10,0)\n");
  const ToolRun r = Batch({file, "--objects", "0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(r.out).size(), 2u);
  EXPECT_EQ(Lines(r.err)[0], file + ":1: the line is longer than 1024 characters");
}

// While it lives, the process may open at most `headroom` more descriptors
// (new ones take the lowest free numbers, and the limit bounds the number).
class OpenFileLimit {
 public:
  explicit OpenFileLimit(int headroom) {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    const auto open = std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                    std::filesystem::directory_iterator());
    rlimit lowered = saved_;
    // Just the soft limit is lowered. The hard limit stays as it was, so an ordinary process may
    // raise the soft one again in the destructor.
    lowered.rlim_cur = static_cast<rlim_t>(open + headroom);
    ::setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
  // A copy would restore the old limit when it died, while the first object still counted on the
  // lowered one.
  OpenFileLimit(const OpenFileLimit&) = delete;
  OpenFileLimit& operator=(const OpenFileLimit&) = delete;

 private:
  rlimit saved_{};
};

TEST_F(BatchTest, MoreInputsThanTheProcessMayHoldOpenAreAllRead) {
  std::vector<std::string> args;
  for (int k = 1; k <= 120; ++k)
    args.push_back(Write("in" + std::to_string(k) + ".ddd", "N" + std::to_string(k) + " 1.1.2000.12:0000(10,0)\n"));
  args.insert(args.end(), {"--objects", "0", "--jobs", "4"});
  ToolRun r;
  {
    // The block bounds the lowered limit to the run itself; it is lifted before the checks. With
    // 120 inputs and room for about 40, opening them all at once would fail.
    const OpenFileLimit limit(40);
    r = Batch(args);
  }
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> rows = Lines(r.out);
  ASSERT_EQ(rows.size(), 121u);
  EXPECT_EQ(Fields(rows[120])[2], "N120") << "in input order";
}

// A file that cannot be opened gives an empty string rather than an error.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(BatchTest, AReportPerChartTheSameBytesAsItsOwnCommandNeverReplacingAFile) {
  const std::string line = "NonName 2.4.1963.1:3000(55.0000,37.0000)";
  // The name of the third chart looks like a path. Each dot and slash in it becomes an underscore,
  // six before Evil and one after, and the line number is added: ______Evil_Name-3.prn.
  const std::string file = Write("r.ddd", line + "\r\nbad\r\n../../Evil/Name 2.4.1963.1:3000(55.0000,37.0000)\r\n");
  const std::filesystem::path out = dir_ / "out";
  // The folder does not exist yet; the command makes it. It may be named with a closing slash, as
  // here, or without one, as in the second run.
  const ToolRun r = Batch({file, "--report", "graph", "--start", "20.11.1991", "--type", "1", "-o", out.string() + "/",
                          "--jobs", "2"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{out.string() + "/NonName-1.prn", out.string() + "/______Evil_Name-3.prn"}))
      << "the name cannot lead out of the folder";
  EXPECT_EQ(Lines(r.err)[0].rfind(file + ":2: ", 0), 0u) << r.err;
  const ToolRun graph = CallReport(ReportId::kTransitGraph, {line, "--start", "20.11.1991", "--type", "1", "-o", "-"});
  ASSERT_EQ(graph.status, 0) << graph.err;
  EXPECT_TRUE(Slurp(out / "NonName-1.prn") == graph.out) << "the bytes of radix-tool graph for the line";
  const ToolRun evil = CallReport(ReportId::kTransitGraph, {"../../Evil/Name 2.4.1963.1:3000(55.0000,37.0000)", "--start",
                                                           "20.11.1991", "--type", "1", "-o", "-"});
  EXPECT_TRUE(Slurp(out / "______Evil_Name-3.prn") == evil.out);

  // Again: the files are there and stay as they are.
  std::ofstream(out / "NonName-1.prn", std::ios::binary | std::ios::trunc) << "mine";
  const ToolRun again = Batch({file, "--report", "graph", "--start", "20.11.1991", "--type", "1", "-o", out.string()});
  EXPECT_EQ(again.status, 1);
  // The refusal must come before any byte is written, or the text put there by hand would be lost.
  EXPECT_EQ(Slurp(out / "NonName-1.prn"), "mine");
  EXPECT_NE(again.err.find(file + ":1: cannot open " + out.string() + "/NonName-1.prn: File exists"), std::string::npos)
      << again.err;

  const ToolRun matrix = Batch({file, "--report", "matrix", "-o", out.string(), "--objects", "0"});
  EXPECT_EQ(matrix.status, 2) << "--objects is for rows";
  // The matrix report asks for no --start, and its files end in .grd instead of .prn.
  const ToolRun grd = Batch({file, "--report", "matrix", "-o", (dir_ / "m").string()});
  EXPECT_EQ(Lines(grd.out).front(), (dir_ / "m" / "NonName-1.grd").string());
  const ToolRun missing = Batch({file, "--report", "graph", "--type", "1", "-o", out.string()});
  ExpectComplaint(missing, "missing --start");
  ExpectComplaint(Batch({file, "--report", "wheel", "-o", out.string()}), "--report must be one of graph, progressions, matrix");
  ExpectComplaint(Batch({file, "--report", "progressions"}), "--report needs -o DIR/");
  // Without --report the command writes rows, and an option that belongs to a report is unknown
  // there.
  ExpectComplaint(Batch({file, "--start", "20.11.1991"}), "unknown option \"--start\"");
}

TEST_F(BatchTest, WrongArgumentsAreRefused) {
  const std::string file = Write("w.ddd", "A 1.1.2000.12:0000(10,0)\n");
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{}, "missing input"},
      {{file, "--format", "xml"}, "--format must be tsv, csv or jsonl"},
      {{file, "--jobs", "0"}, "--jobs must be"},
      {{file, "--jobs"}, "missing value after --jobs"},
      {{file, "--objects", "31"}, "not an object id"},
      {{file, "--objects", "std9"}, "--objects"},
      {{file, "--houses", "7"}, "--houses must be 0..5"},
      {{file, "--frobnicate"}, "unknown option \"--frobnicate\""},
  };
  // ExpectComplaint also wants empty stdout and a single line on stderr, so arguments must be
  // refused before the header is written. Its ASSERT leaves just the helper, and the remaining
  // cases still run.
  for (const auto& c : cases) ExpectComplaint(Batch(c.args), c.mentions);
}

}  // namespace
}  // namespace radix
