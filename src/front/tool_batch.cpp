// radix-tool batch FILE... | - [--format tsv|csv|jsonl] [--objects LIST] [--jobs N] [chart options]
// radix-tool batch FILE... | - --report NAME [its options] -o DIR/ [--jobs N], NAME a report's command
//
// Every line of the database files (or of standard input, "-") read as a
// record line and its chart written as one row (front/rows.h); the
// files are streamed in a fixed buffer, so a file of any length runs in
// flat memory. A line that does not read gives "FILE:LINE: reason" on
// stderr and the run goes on; blank lines are passed over. The rows come
// in the order of the input whatever the number of jobs.
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <optional>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "front/batch_report.h"
#include "front/rows.h"
#include "events/motion.h"
#include "front/batch_run.h"
#include "front/tool_commands.h"
#include "front/options.h"
#include "front/problem_words.h"
#include "front/tool_support.h"
#include "base/text.h"
#include "chart/catalogue.h"
#include "chart/database_reader.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/table_files.h"
#include "jobs/job.h"

namespace radix {

namespace {

// Turns the lines of the input files into chart rows, or into one report file per chart when
// --report is given. RunBatchCommand parses the words into BatchOptions, settles them into one
// BatchSetup, and hands RunBatchBlocks a callback that calls WorkOnBlock for a block of lines. The
// callback only reads the setup; what it produces goes into the block's own output text, error
// text and failure count. The report has to be known before the other words are walked, since it
// decides which options exist. The tables have to be chosen after the request is complete, since
// the request decides which are needed.
constexpr std::string_view kCommand = "batch";
constexpr int kJobsMax = 256;

// What the words asked for, before defaults are filled in. The objects stay unset when --objects
// is absent, because their default depends on marks and chart options that may stand later on the
// command line.
struct BatchOptions {
  std::vector<std::string> files;
  BatchFormat format = BatchFormat::kTsv;
  std::optional<std::vector<ObjectId>> objects;
  int jobs = 0;  // 0: every core
  ReportOptions report_options;  // the chart options; with --report also --aspects and -o
  BatchReport report;
  // Kept as a flag because a row option may be typed before or after --report; CheckReportFolder
  // tests it once the walk is over.
  bool row_options = false;  // --format, --objects or --speeds given
  bool speeds = false;       // --speeds: each object's daily motion
};

// The flag says whether the option takes a value. These are joined to the chart's or the report's
// list in ParseBatchOptions, and a name added here also needs its branch in ApplyBatchOption, or
// it falls through to the report or chart options.
constexpr ToolOption kBatchOptions[] = {
    {"--format", true}, {"--objects", true}, {"--jobs", true}, {"--report", true}, {"--speeds", false}};

// The cores this process may run on.
int CoreCount() {
  // The affinity mask counts the cores this process is allowed, so a run pinned to 2 of 16 cores
  // gets 2 jobs, not 16. The call can fail, for instance when the kernel's mask is larger than
  // cpu_set_t; then the library's count is used, which may be 0 when unknown, hence the floor of
  // 1.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// --objects: ids 0..30 separated by commas, std1..std5 or all (the objects
// that set switches on).
std::optional<std::string> ParseObjects(const std::string& text, std::vector<ObjectId>& objects) {
  objects.clear();
  std::string problem;
  // Only the first three letters are tested here. ParseMarks judges the whole word, and its
  // problem text is passed on.
  if (text.rfind("std", 0) == 0 || text == "all") {
    const std::optional<ObjectMarks> marks = ParseMarks(text, problem);
    if (!marks) return "--objects: " + problem;
    for (ObjectId k : kAllObjects)
      if ((*marks)[k] != 0) objects.push_back(k);
    return std::nullopt;
  }
  // Typed ids keep their order and their repeats: "4,1,4" gives three columns, the first and last
  // alike. A set name gives ascending kAllObjects order instead.
  for (const std::string& item : SplitWords(text, ",")) {
    const std::optional<int> id = IntegerArgument(item);
    if (!id || !IsObjectIndex(*id)) return "--objects: \"" + item + "\" is not an object id 0..30";
    objects.push_back(ObjectAt(*id));
  }
  if (objects.empty()) return std::string("--objects: empty list");
  return std::nullopt;
}

// Applies one option, its value already split off, and returns the problem's text or nothing. The
// order of the tests is the precedence: batch's own names first, then the chosen report's own
// options, then those the reports share. Without a report the rest are chart options.
std::optional<std::string> ApplyBatchOption(std::string_view name, const std::string& value, BatchOptions& o) {
  if (name == "--format" || name == "--objects" || name == "--speeds") o.row_options = true;
  if (name == "--speeds") {
    o.speeds = true;
  } else if (name == "--format") {
    if (value == "tsv") o.format = BatchFormat::kTsv;
    else if (value == "csv") o.format = BatchFormat::kCsv;
    else if (value == "jsonl") o.format = BatchFormat::kJsonl;
    else return "--format must be tsv, csv or jsonl";
  } else if (name == "--objects") {
    // Parsed into a local list, so that the option counts as given only when the whole list read.
    std::vector<ObjectId> objects;
    if (std::optional<std::string> problem = ParseObjects(value, objects)) return problem;
    o.objects = std::move(objects);
  } else if (name == "--jobs") {
    const std::optional<int> jobs = IntegerArgument(value);
    // Zero is refused, which keeps 0 free to mean that --jobs was not given.
    if (!jobs || *jobs < 1 || *jobs > kJobsMax) return "--jobs must be a whole number from 1 to 256";
    o.jobs = *jobs;
  } else if (name == "--report") {
    // Found before the walk (FindReport).
  } else if (o.report.report && IsReportOwnOption(*o.report.report, name)) {
    // The parameters already hold this report's defaults, put there by FindReport, so the option
    // is applied on top of them.
    return ApplyReportOwnOption(*o.report.report, name, value, o.report.parameters);
  } else if (o.report.report) {
    return ApplyReportOption(name, value, o.report_options);
  } else {
    return ApplyChartOption(name, value, o.report_options.chart);
  }
  return std::nullopt;
}

// --report NAME, wherever it stands, so that the report's own options are
// known before the walk.
std::optional<std::string> FindReport(std::span<const std::string> args, BatchOptions& o) {
  // Takes the name from the next word or from after "=", "--report=" being 9 characters long. When
  // the option is repeated the last one wins. A --report that ends the line is passed over here;
  // the walk finds its value missing and says so.
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string value;
    if (args[i] == "--report" && i + 1 < args.size()) value = args[i + 1];
    else if (args[i].rfind("--report=", 0) == 0) value = args[i].substr(9);
    else continue;
    o.report.report = FindReportCommand(value);
    if (!o.report.report) {
      return "--report must be one of " + ReportCommandNames(", ");
    }
    // Defaults are set before the walk. Set during it, they would wipe out report options typed
    // ahead of --report.
    o.report.parameters = DefaultReportParameters(*o.report.report);
  }
  return std::nullopt;
}

// -o DIR/ of a report run: a folder (made when missing, one level).
std::optional<std::string> CheckReportFolder(BatchOptions& o) {
  // Called after the walk, so the row options are refused on whichever side of --report they
  // stand.
  if (o.row_options) return std::string("--format and --objects are for rows, not for --report");
  if (o.report_options.output.empty()) return std::string("--report needs -o DIR/, the folder of the reports");
  const std::filesystem::path folder = o.report_options.output;
  if (const Status made = EnsureReportFolder(folder); !made) {
    if (made.problem().code == ProblemCode::kNotAFolder) return "-o " + o.report_options.output + ": not a folder";
    return "-o " + o.report_options.output + ": cannot make the folder: " + std::strerror(made.problem().error_number);
  }
  o.report.directory = folder;
  // The report checks its parameters as a whole, which it can do only now that every option has
  // been applied.
  return o.report.report->check(o.report.parameters);
}

// The words: every one that is "-" or does not start with "-" names an
// input; the options as the other commands take them.
std::optional<std::string> ParseBatchOptions(std::span<const std::string> args, BatchOptions& o) {
  if (std::optional<std::string> problem = FindReport(args, o)) return problem;
  // With a report, the list holds the options that report takes instead of the plain chart
  // options, so a word known to one report may be unknown to another or to a row run.
  std::vector<ToolOption> known =
      o.report.report ? ReportOptionList(ReportOwnOptions(*o.report.report))
                      : std::vector<ToolOption>(std::begin(kChartOptions), std::end(kChartOptions));
  known.insert(known.end(), std::begin(kBatchOptions), std::end(kBatchOptions));
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Files and options may be mixed. An option's value is consumed together with its option
    // below, so a value that starts with "-" does not come through this test.
    if (word == "-" || word.empty() || word[0] != '-') {
      o.files.push_back(word);
      continue;
    }
    std::string name = word;
    std::string value;
    const std::size_t eq = word.find('=');
    // Only names with two dashes are split: "--jobs=4" becomes --jobs and 4, while a word such as
    // "-o=x" is looked up as it stands.
    if (word.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = word.substr(0, eq);
      value = word.substr(eq + 1);
    }
    const auto option = std::find_if(known.begin(), known.end(), [&](const ToolOption& t) { return t.name == name; });
    if (option == known.end()) return "unknown option \"" + name + "\"";
    // The test is for the "=" and not for an empty value, so "--objects=" passes an empty value on
    // and does not swallow the next word.
    if (option->takes_value && eq == std::string::npos) {
      if (i + 1 >= args.size()) return "missing value after " + name;
      value = args[++i];
    }
    if (std::optional<std::string> problem = ApplyBatchOption(name, value, o)) return problem;
  }
  if (o.files.empty()) return std::string("missing input: give database files, or - for standard input");
  // Comes after the test for input, so that a command without files does not create a folder.
  if (o.report.report) return CheckReportFolder(o);
  return std::nullopt;
}

// What every line's work reads.
struct BatchSetup {
  BatchColumns columns;
  JobRequest request;  // every line's, but for its chart source
  BatchReport report;
  // Loaded once for the run and read by every block.
  EphemerisTables tables;
  // Indexed by a block's source number, so the order must be that of the sources given to
  // RunBatchBlocks.
  std::vector<std::string> file_names;
};

// The carriage return counts as blank, so an empty line that still carries the CR of a CR LF
// ending is passed over too.
bool Blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// Works through one block, appending rows or reports' lines to its out and messages to its err.
// The request is copied because each line replaces its chart source, while the setup is shared
// with the other blocks.
void WorkOnBlock(const BatchSetup& setup, BatchBlock& block) {
  const std::string& file = setup.file_names[block.source];
  JobRequest request = setup.request;
  std::size_t next_cut = 0;
  for (std::size_t k = 0; k < block.line_ends.size(); ++k) {
    const long long number = block.first_line + static_cast<long long>(k);
    const std::string_view line = block.Line(k);
    const auto where = [&] { return ShownText(file) + ":" + std::to_string(number) + ": "; };
    // One cursor moves through the cut lines alongside the lines themselves, which needs their
    // numbers in ascending order. The test stands before the one for blank lines, so a cut line is
    // reported and counted whatever is left of it.
    if (next_cut < block.cut_lines.size() && block.cut_lines[next_cut] == number) {
      ++next_cut;
      block.err += where() + "the line is longer than " + std::to_string(kBatchLineMax) + " characters\n";
      ++block.failed;
      continue;
    }
    if (Blank(line)) continue;
    // The marks are read from the present source before it is replaced, so those RunBatchCommand
    // settled carry on from line to line.
    request.natal = ChartSource::DatabaseLine(line, request.natal.marks);
    if (setup.report.report) {
      if (!WriteBatchReport(setup.report, request, setup.tables, number, where(), block.out, block.err)) ++block.failed;
      continue;
    }
    const JobResult job = RunChartJob(request, setup.tables);
    if (job.refused) {
      // A refused line leaves its reason and adds to the failures, but gives no row. The notes
      // below are different: they accompany a row and do not count as failures.
      block.err += where() + ShownText(ProblemText(*job.refused)) + '\n';
      ++block.failed;
      continue;
    }
    for (const std::string& note : job.source_notes) block.err += where() + "note: " + ShownText(note) + '\n';
    AppendBatchLineNotes(job.notes, where(), block.err);
    if (setup.columns.speeds) {
      const ObjectArray<double> motions =
          ChartDailyMotions(job.natal->positions, job.natal->input.moment(), TheorySource(setup.request.options, setup.tables));
      AppendBatchRow(setup.columns, file, number, *job.natal, block.out, &motions);
    } else {
      AppendBatchRow(setup.columns, file, number, *job.natal, block.out);
    }
  }
}

void PrintHelp(std::ostream& out) {
  out << ToolUsageLine(kCommand) << "\n"
      << "  Every line of the chart database files (CP866 or UTF-8, CR LF, LF or CR;\n"
         "  a Ctrl-Z ends a file; - reads standard input) as one chart a row. A line that\n"
         "  does not read gives FILE:LINE: reason on stderr and the run goes on; blank\n"
         "  lines are passed over. Exit status 0 when every line read, 1 when some did\n"
         "  not (their count on stderr) or the output could not be written, 2 for wrong\n"
         "  arguments.\n"
         "  options:\n"
         "    --format tsv|csv|jsonl  the rows (default tsv; tsv and csv with a header):\n"
         "                        file, line, name, date (Y-MM-DD), hour (Greenwich,\n"
         "                        decimal), latitude, longitude, moment, then for each\n"
         "                        object its longitude (empty or null when not\n"
         "                        computed), sign 1..12 and house (0 none), then the\n"
         "                        twelve cusps\n"
         "    --objects LIST      the objects written: ids 0..30 separated by commas,\n"
         "                        std1..std5 or all (default: every object the --marks\n"
         "                        compute, as the chart shows them: the Black and White\n"
         "                        Moon with the Moon; the cusps but those of houses 1,\n"
         "                        4, 7 and 10 aside, as the twelve follow anyway)\n"
         "    --speeds            after each object's house its daily motion (degrees a\n"
         "                        day, negative when retrograde; empty or null for an\n"
         "                        object that does not move)\n"
         "    --jobs N            threads (default: every core); the output is the same\n"
         "                        for every N\n"
      << ChartOptionsHelp() << "  --report " << ReportCommandNames("|")
      << " -o DIR/ writes one report per chart instead\n"
         "  of rows, with that report's options (radix-tool graph --help, ...): the file\n"
         "  DIR/NAME-LINE.prn (.grd for the state matrix's text), NAME the chart's name\n"
         "  with all but letters, digits, - and _ made _; an existing file is never\n"
         "  replaced (the line fails). Standard output lists the files written.\n"
         "  example: radix-tool batch FAST.ddd --format csv > charts.csv\n"
         "           radix-tool batch FAST.ddd --report graph --start 20.11.1991 --type 1 -o graphs/\n";
}

}  // namespace

// Returns the usage status before any input is opened when the words are wrong. After that a bad
// line or an unreadable file does not end the command here; it shows in the totals and in the exit
// status.
int RunBatchCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    PrintHelp(out);
    return kToolOk;
  }
  BatchOptions options;
  if (std::optional<std::string> problem = ParseBatchOptions(args, options))
    return ToolUsageError(err, kCommand, *problem);

  BatchSetup setup;
  setup.columns.format = options.format;
  setup.columns.speeds = options.speeds;
  const ToolChartOptions& chart = options.report_options.chart;
  setup.columns.objects = options.objects.value_or(DefaultObjects(chart.marks, chart.chart));
  setup.columns.cusp_orb = options.report_options.chart.chart.cusp_orb;
  setup.columns.settings = NamesSettings(options.report_options.chart.chart);
  setup.request = ToolJobRequest(options.report_options.chart, {});
  setup.report = options.report;
  if (setup.report.report) {
    // The report's charts as its own command computes them.
    setup.request.report = setup.report.parameters;
  } else {
    // Widens the marks, so that an object named in --objects but not in --marks is computed and
    // its cells are not left empty.
    setup.request.natal.marks = ComputedMarks(options.report_options.chart.marks, setup.columns.objects);
  }
  // Must follow the last change to the request: its marks, options and report decide which tables
  // are loaded, and the blocks work with what is loaded here.
  const TableChoice choice = JobTables(setup.request);
  if (choice.any()) setup.tables = LoadEphemerisTables(ProgramDataDirectories(), choice);
  // Table problems are told once for the run, ahead of the messages of the lines.
  ChartNotes table_notes;
  table_notes.pluto_table_problem = setup.tables.pluto_problem;
  table_notes.chiron_table_problem = setup.tables.chiron_problem;
  PrintChartNotes(table_notes, err);

  // Each input is opened when its turn comes.
  std::vector<BatchSource> sources;
  for (const std::string& file : options.files) {
    // Standard input has its descriptor already; -1 stands for a file not opened yet.
    sources.push_back(BatchSource{file, file == "-" ? STDIN_FILENO : -1});
    setup.file_names.push_back(file);
  }
  const BatchSourceProblemLine problem_line = [](const FileError& error, bool opening) {
    if (!opening)
      return ShownText(error.file) + ": read: " + ShownText(error.reason) + "\n";
    return "radix-tool batch: cannot " + error.operation + ' ' + ShownText(error.file) + ": " + ShownText(error.reason) +
           "\n";
  };

  // Written before the blocks start, so it heads the output once even with several files. A report
  // run has no header, its output being a list of files.
  if (!setup.report.report) out << BatchHeader(setup.columns);
  // Holds the setup by reference, so the setup must stay alive and unchanged until RunBatchBlocks
  // returns.
  const BatchWork work = [&setup](BatchBlock& block) { WorkOnBlock(setup, block); };
  const int jobs = options.jobs > 0 ? options.jobs : CoreCount();
  const BatchRunTotals totals = RunBatchBlocks(sources, jobs, work, problem_line, out, err);
  // Cleared first, so that a value found after the flush is not left over from an earlier call. If
  // it is still 0 the message falls back to "write failed".
  errno = 0;
  out.flush();
  const int flush_errno = errno;
  if (totals.failed > 0)
    err << "radix-tool batch: " << totals.failed << " of " << totals.lines << " lines did not read\n";
  // The stream's state also catches a failed header or final flush, which the run's totals do not
  // show. When the run recorded a failure itself, its error number is preferred as the earlier
  // cause.
  if (!out || totals.output_failed) {
    const int reason = totals.output_failed ? totals.output_errno : flush_errno;
    err << "radix-tool batch: cannot write the output: " << (reason != 0 ? std::strerror(reason) : "write failed")
        << '\n';
    return kToolFileError;
  }
  return totals.failed > 0 || totals.read_errors > 0 || totals.open_failures > 0 ? kToolFileError : kToolOk;
}

}  // namespace radix
