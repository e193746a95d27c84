/*
 * Reads the tool's command-line options into chart and report settings, and carries a report from
 * its request to the written bytes. WalkToolArguments splits the arguments and hands each option
 * to a handler; the Apply functions check one value and store it, and ApplyReportOption passes on
 * to the chart options what it does not know. The Apply functions return a complaint, or nullopt
 * for success, while the parsers return nullopt for failure and leave the complaint in `problem`.
 * RunToolReport checks the chart line and loads tables through StartToolJob, runs the job into
 * memory and writes the bytes.
 */
#include "front/options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "front/tool_commands.h"
#include "front/problem_words.h"
#include "front/tool_support.h"
#include "jobs/job.h"
#include "aspects/aspect_catalogue.h"
#include "base/atomic_output.h"
#include "base/cp866.h"
#include "base/text.h"
#include "chart/catalogue.h"
#include "chart/record_line.h"
#include "reports/report_table.h"
#include "ephemeris/tables.h"
#include "sphere/houses.h"
#include "sphere/calendar.h"
#include "sphere/house_system.h"

namespace radix {

namespace {

// The highest aspect code a report takes: the antiscia have no angle.
constexpr int kLastReportAspect = 18;

// The pointer leads into the caller's table and is good only as long as that table; nullptr means
// the name is not in it.
const ToolOption* FindOption(std::span<const ToolOption> options, std::string_view name) {
  for (const ToolOption& option : options)
    if (option.name == name) return &option;
  return nullptr;
}

// ID=MARK,ID=MARK,...: the listed objects get their marks, the rest are off.
std::optional<ObjectMarks> ParseMarkList(std::string_view text, std::string& problem) {
  // An object the list leaves out keeps the zero set here, and an id given twice keeps its last
  // mark: 4=1,4=9 leaves 9.
  ObjectMarks marks{};
  const std::vector<std::string> items = SplitWords(text, ",");
  if (items.empty()) {
    problem = "empty --marks list";
    return std::nullopt;
  }
  for (const std::string& item : items) {
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos) {
      problem = "--marks item \"" + item + "\" is not ID=MARK";
      return std::nullopt;
    }
    const std::optional<int> id = IntegerArgument(item.substr(0, eq));
    const std::optional<int> mark = IntegerArgument(item.substr(eq + 1));
    // The order of the tests matters: the number must exist before it is dereferenced, and
    // ObjectAt below relies on the range checked here.
    if (!id || !IsObjectIndex(*id)) {
      problem = "--marks: object id in \"" + item + "\" must be 0..30";
      return std::nullopt;
    }
    if (!mark || (*mark != 0 && *mark != 1 && *mark != 9 && *mark != 17)) {
      problem = "--marks: mark in \"" + item + "\" must be 0, 1, 9 or 17";
      return std::nullopt;
    }
    marks[ObjectAt(*id)] = static_cast<ObjectMark>(*mark);
  }
  return marks;
}

}  // namespace

void PrintChartNotes(const ChartNotes& notes, std::ostream& err) {
  for (const std::string& line : ChartNoteLines(notes)) err << line << '\n';
}

std::optional<std::string> WalkToolArguments(std::span<const std::string> args, std::span<const ToolOption> options,
                                             std::string& positional, const ToolOptionHandler& handle) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string word = args[i];
    // A word is an option when it starts with two dashes or stands in the table. So -o is found by
    // its name, while a word such as -5 that no table lists stays part of the positional text.
    if (word.rfind("--", 0) != 0 && FindOption(options, word) == nullptr) {
      // The pieces of a record line that the shell split are joined again with one space between
      // them, even when options stood among them.
      if (!positional.empty()) positional += ' ';
      positional += word;
      continue;
    }
    std::string value;
    bool has_value = false;
    // The split is at the first '=', so that --marks=1=9 gives the name --marks and the value 1=9.
    // Only names with two dashes are split this way.
    const std::size_t eq = word.find('=');
    if (word.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = word.substr(eq + 1);
      word.resize(eq);
      has_value = true;
    }
    const ToolOption* option = FindOption(options, word);
    if (option == nullptr) return "unknown option " + word;
    if (!option->takes_value && has_value) return word + " takes no value";
    if (option->takes_value && !has_value) {
      if (i + 1 >= args.size()) return word + " needs a value";
      // The next argument is taken whatever it looks like, even with a dash in front; this is how
      // -o - gets its value. The increment keeps the loop from reading it again as a word of its
      // own.
      value = args[++i];
    }
    // The first complaint ends the walk, but the options handled before it have already been
    // applied.
    if (std::optional<std::string> problem = handle(word, value)) return problem;
  }
  return std::nullopt;
}

// The same set that --marks std1 chooses, so giving no --marks and giving std1 come to the same.
ToolChartOptions::ToolChartOptions() : marks(StandardObjectSet(1)) {}

std::optional<ObjectMarks> ParseMarks(std::string_view text, std::string& problem) {
  if (text == "all") {
    ObjectMarks marks;
    marks.fill(kMarkCounted);
    return marks;
  }
  // The length is tested first, so text[3] is within the text. For std3 the digit gives '3' - '0'
  // = 3; std6 fails here and, having no '=', gets the complaint below.
  if (text.size() == 4 && text.substr(0, 3) == "std" && text[3] >= '1' && text[3] <= '5') {
    return StandardObjectSet(text[3] - '0');
  }
  if (text.find('=') == std::string_view::npos) {
    problem = "--marks must be std1..std5, all or ID=MARK,...";
    return std::nullopt;
  }
  return ParseMarkList(text, problem);
}

std::optional<AspectSet> ParseAspectList(std::string_view text, std::string& problem) {
  // No aspect at all, as the aspects window can leave the set.
  if (text.empty() || text == "none") return AspectSet{};
  // Any text that begins with "set" is settled here: set3 gives the third predefined set, and set0
  // is refused without being tried as a list of codes.
  if (text.rfind("set", 0) == 0) {
    const std::optional<int> item = IntegerArgument(text.substr(3));
    if (!item || *item < 1 || *item > kPredefinedAspectSetCount) {
      problem = "--aspects: the sets are set1..set12";
      return std::nullopt;
    }
    return PredefinedAspectSet(*item);
  }
  const std::vector<std::string> items = SplitWords(text, ",");
  if (items.empty()) {
    problem = "--aspects must be aspect codes 1..18 separated by commas, set1..set12 or none";
    return std::nullopt;
  }
  AspectSet aspects;
  for (const std::string& item : items) {
    const std::optional<int> code = IntegerArgument(item);
    if (!code || *code < 1 || *code > kLastReportAspect) {
      problem = "--aspects: \"" + item + "\" is not an aspect code 1..18";
      return std::nullopt;
    }
    aspects.Add(*code);
  }
  return aspects;
}

std::optional<std::string> ApplyChartOption(std::string_view name, const std::string& value, ToolChartOptions& o) {
  if (name == "--pluto-table") {
    o.chart.pluto_from_file = true;
  } else if (name == "--houses") {
    const std::optional<int> h = IntegerArgument(value);
    // Text that is no number and a number with no house system both leave `system` empty, so one
    // check refuses both.
    const std::optional<HouseSystem> system = h ? HouseSystemOfNumber(*h) : std::nullopt;
    if (!system) return "--houses must be 0..5";
    o.chart.house_system = *system;
  } else if (name == "--marks") {
    std::string problem;
    const std::optional<ObjectMarks> marks = ParseMarks(value, problem);
    if (!marks) return problem;
    // Stored only after the whole value has been read, so a refused list leaves the earlier marks
    // as they were.
    o.marks = *marks;
  } else if (name == "--node-planet") {
    const std::optional<int> p = IntegerArgument(value);
    // Zero is let through before the object tests because here it means no planet, not object 0,
    // and it is stored below as nullopt. For other numbers the index is checked before ObjectAt is
    // called.
    if (!p || (*p != 0 && (!IsObjectIndex(*p) || !CanBeNodePlanet(ObjectAt(*p)))))
      return "--node-planet must be 2..9 (Mercury to Pluto) or 0 (none)";
    o.chart.node_planet = *p == 0 ? std::nullopt : std::optional<ObjectId>(ObjectAt(*p));
  } else if (name == "--ephemeris") {
    if (value == "theory") o.chart.ephemeris = EphemerisTier::kTheory;
    else if (value == "precise") o.chart.ephemeris = EphemerisTier::kPrecise;
    else return "--ephemeris must be theory or precise";
  } else if (name == "--house-latitude") {
    if (value == "geocentric") o.chart.house_latitude = HouseLatitude::kGeocentric;
    else if (value == "geographic") o.chart.house_latitude = HouseLatitude::kGeographic;
    else return "--house-latitude must be geocentric or geographic";
  } else if (name == "--cusp-orb") {
    const std::optional<double> x = RealArgument(value);
    if (!x || *x < 0.0 || *x > 30.0) return "--cusp-orb must be a number of degrees from 0 to 30";
    o.chart.cusp_orb = *x;
  } else {
    return "unknown option " + std::string(name);
  }
  return std::nullopt;
}

std::vector<ToolOption> ReportOptionList(std::span<const ToolOption> own) {
  // The chart options come first and the report's own last. FindOption takes the first match, so
  // an own option needs a name that is not used by the shared ones.
  std::vector<ToolOption> list(std::begin(kChartOptions), std::end(kChartOptions));
  list.push_back({"--aspects", true});
  list.push_back({"-o", true});
  list.insert(list.end(), own.begin(), own.end());
  return list;
}

std::optional<std::string> ApplyReportOption(std::string_view name, const std::string& value, ReportOptions& o) {
  if (name == "--aspects") {
    std::string problem;
    const std::optional<AspectSet> aspects = ParseAspectList(value, problem);
    if (!aspects) return problem;
    o.chart.aspects = *aspects;
    return std::nullopt;
  }
  if (name == "-o") {
    // CheckReportOutput takes an empty output to mean that -o was never given, so an empty value
    // is refused here and not stored.
    if (value.empty()) return "-o needs a file name or -";
    o.output = value;
    return std::nullopt;
  }
  return ApplyChartOption(name, value, o.chart);
}

std::optional<std::string> CheckReportOutput(const ReportOptions& o) {
  if (o.output.empty()) return "missing -o FILE (-o - for standard output)";
  return std::nullopt;
}

std::string ChartOptionsHelp() {
  // The house systems from their table, three a line.
  std::string houses = "    --houses 0.." + std::to_string(kHouseSystemCount - 1) + "       ";
  for (const HouseSystemRecord& system : HouseSystems()) {
    const int k = system.id;
    // The layout relies on ids that run from 0 in table order: 0 gets no separator, 1 and 2 a
    // semicolon-free comma, and 3 starts a new line because 3 % 3 is 0.
    if (k > 0) houses += k % 3 == 0 ? ",\n                        " : ", ";
    houses += std::to_string(k) + " " + std::string(system.english_name) + (k == kTopocentric ? " (default)" : "");
  }
  // Unlike the house list, the ranges and defaults below are plain text, to be kept in step by
  // hand with ApplyChartOption and the default settings.
  return houses + "\n" +
         "    --marks SET         std1..std5 (default std1), all, or ID=MARK,...\n"
         "                        (listed objects only; MARK 0, 1, 9 or 17)\n"
         "    --node-planet N     the planet 2..9 whose node is object 30, 0 none\n"
         "    --cusp-orb X        degrees before a cusp that count in its house (5)\n"
         "    --pluto-table       Pluto from pl.dat where the table covers the moment\n"
         "    --ephemeris theory|precise  the program's own theory (default), or the\n"
         "                        precise ephemeris of precise.dat (VSOP87, ELP/MPP02,\n"
         "                        Pluto and Chiron tables; 1800-2399, the theory\n"
         "                        outside; TT - UT by Espenak and Meeus)\n"
         "    --house-latitude geocentric|geographic  the latitude the houses take\n"
         "                        (default: geocentric with the theory, geographic\n"
         "                        with the precise ephemeris)\n";
}

std::string_view LocalTimeOptionsHelp() {
  // A literal lives as long as the program, so a view of it can be returned; ChartOptionsHelp
  // builds its text and must return a string.
  return "  In place of the record line, a birth in local time:\n"
         "    --place NAME        a place of the atlas (its coordinates and time zone)\n"
         "    --zone ZONE         or an IANA time zone, with --lat D.MMSS --lon D.MMSS\n"
         "    --local D.M.Y.H:MM  the local date and time (18:30 or 18.30 for half past six)\n"
         "    --name NAME         the chart's name (NonName)\n"
         "    --earlier, --later  which of two readings of a local time the clocks passed\n"
         "                        twice or skipped\n";
}

std::string_view ReportOptionsHelp() {
  return "    --aspects LIST      aspect codes 1..18 separated by commas, set1..set12\n"
         "                        (the predefined sets), or none (or empty: no aspect);\n"
         "                        default 1,2,3,4,5\n"
         "    -o FILE             where the bytes go; -o - for standard output\n";
}

int WriteReportBytes(std::string_view bytes, const ReportOptions& options, std::string_view command,
                     std::ostream& out, std::ostream& err) {
  // Cleared because a stream need not set errno when it fails: a value left from earlier work
  // would be reported as the reason. If it is still zero after a failure, the message says "write
  // failed".
  errno = 0;
  if (options.output == "-") {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the stream is tested, since a full disk or a closed pipe may show only when
    // the buffered bytes leave.
    out.flush();
    if (out) return kToolOk;
    // Kept aside before anything is written to err, which could change errno.
    const int reason = errno;
    err << "radix-tool " << command << ": cannot write the output: "
        << (reason != 0 ? std::strerror(reason) : "write failed") << '\n';
    return kToolFileError;
  }
  if (const std::optional<FileError> error = WriteFileAtomically(options.output, bytes)) {
    err << "radix-tool " << command << ": cannot write " << ShownText(options.output) << ": "
        << ShownText(error->reason) << '\n';
    return kToolFileError;
  }
  return kToolOk;
}

JobRequest ToolJobRequest(const ToolChartOptions& options, std::string record_line) {
  JobRequest request;
  // The marks travel with the chart source, while the other chart settings and the aspects are
  // separate members of the request.
  request.natal = ChartSource::RecordLine(std::move(record_line), options.marks);
  request.options = options.chart;
  request.aspects = options.aspects;
  return request;
}

std::optional<EphemerisTables> StartToolJob(const JobRequest& request, std::string_view command, std::ostream& err) {
  // A line that does not read is refused before any table is loaded.
  ChartRecord record;
  std::vector<std::string> source_notes;
  // The record read here serves only as a check and is dropped on return; the caller's request
  // still holds the line for the job.
  if (Status read = ReadChartSource(request.natal, record, source_notes); !read) {
    ToolUsageError(err, command, ProblemText(read.problem()));
    return std::nullopt;
  }
  for (const std::string& note : source_notes) err << "note: " << ShownText(note) << '\n';
  const TableChoice choice = JobTables(request);
  // A job that needs no table gets an empty set, which is still a success: nullopt is kept for a
  // line that does not read.
  if (!choice.any()) return EphemerisTables{};
  return LoadEphemerisTables(ProgramDataDirectories(), choice);
}

int RunToolReport(const JobRequest& request, const ReportOptions& options, std::string_view command,
                  std::ostream& out, std::ostream& err) {
  const std::optional<EphemerisTables> tables = StartToolJob(request, command, err);
  // An empty result means the chart line was refused and StartToolJob has already said why, so
  // only the exit code is left to give.
  if (!tables) return kToolUsageError;
  MemorySink sink;
  ReportHost host;
  const JobResult result = RunJob(request, *tables, sink, host);
  // The notes go out before the bytes are written, so they are seen even when the writing fails.
  PrintChartNotes(result.notes, err);
  return WriteReportBytes(sink.bytes(), options, command, out, err);
}

namespace {

// D.M.Y (0h) or D.M.Y.H:MM, Greenwich, as typed (chart/typed_time.h;
// TransitStartMoment takes a day of 1 as the 2nd, as the transit entry
// screen stores it). A day its month lacks is refused, as that screen does.
std::optional<CalendarDate> ParseStart(std::string_view name, const std::string& text, std::string& problem) {
  const std::string option(name);
  // Looked for before parsing, so that a place in brackets gets a complaint of its own and not one
  // about the date.
  if (text.find('(') != std::string::npos) {
    problem = option + " takes a date and time, no place";
    return std::nullopt;
  }
  const TypedDateTime typed = ParseTypedDateTime(text, 0.0);
  // The complaint is set exactly when the date is empty, so the caller can test the result and
  // then use `problem`.
  if (!typed.date) problem = option + ": " + TypedTimeProblemText(typed.problem, text);
  return typed.date;
}

const ReportOption* FindOwnOption(const ReportRecord& report, std::string_view name) {
  for (const ReportOption& option : report.options)
    if (option.name == name) return &option;
  return nullptr;
}

// The value of an option by its row's kind.
std::optional<std::string> ReadOptionValue(const ReportOption& option, const std::string& text, ReportOptionValue& value) {
  const std::string name(option.name);
  std::string problem;
  // Each kind fills only its own member of `value` and leaves the others at their defaults, so an
  // option's apply must read the member that matches its kind. A flag fills nothing, as its
  // presence is all it says.
  switch (option.kind) {
    case ReportValueKind::kFlag:
      return std::nullopt;
    case ReportValueKind::kWholeNumber: {
      const std::optional<int> number = IntegerArgument(text);
      if (!number) return name + " must be a whole number";
      value.number = *number;
      return std::nullopt;
    }
    case ReportValueKind::kDate: {
      const std::optional<CalendarDate> date = ParseStart(option.name, text, problem);
      if (!date) return problem;
      value.date = *date;
      return std::nullopt;
    }
    case ReportValueKind::kRecordLine: {
      if (Status read = ReadChartLine(text, value.record); !read) return name + ": " + ProblemText(read.problem());
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<ToolOption> ReportOwnOptions(const ReportRecord& report) {
  std::vector<ToolOption> options;
  // Every kind but a flag takes a value; this is what tells WalkToolArguments whether to consume
  // the argument after the name.
  for (const ReportOption& option : report.options)
    options.push_back({option.name, option.kind != ReportValueKind::kFlag});
  return options;
}

bool IsReportOwnOption(const ReportRecord& report, std::string_view name) {
  return FindOwnOption(report, name) != nullptr;
}

std::optional<std::string> ApplyReportOwnOption(const ReportRecord& report, std::string_view name,
                                                const std::string& value, ReportParameters& parameters) {
  const ReportOption* option = FindOwnOption(report, name);
  if (option == nullptr) return "unknown option \"" + std::string(name) + "\"";
  ReportOptionValue read;
  if (std::optional<std::string> problem = ReadOptionValue(*option, value, read)) return problem;
  // Reached only with a value of the right kind; apply can still refuse it with a complaint, which
  // is passed on as it is.
  return option->apply(read, parameters);
}

}  // namespace radix
