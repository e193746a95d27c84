// The options the radix-tool commands that compute charts share: the chart
// options (--marks, --houses, --node-planet, --cusp-orb, --pluto-table),
// and for the reports also --aspects and -o. A command walks its words with
// WalkToolArguments, handing every option it does not know itself to
// ApplyReportOption.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "aspects/aspect_set.h"
#include "chart/chart_options.h"
#include "chart/chart_slot.h"
#include "ephemeris/chart_driver.h"
#include "jobs/chart_source.h"
#include "jobs/job.h"
#include "sphere/calendar.h"

namespace radix {


// An option a command accepts: "--name" (or "-o"), with or without a value.
struct ToolOption {
  std::string_view name;
  bool takes_value;
};

// Called for every option found: its name and value (empty for a flag);
// returns a problem text or nullopt.
using ToolOptionHandler = std::function<std::optional<std::string>(std::string_view name, const std::string& value)>;

// Walks the words: a word that starts with "--" or is one of `options` (such
// as "-o") is an option, its value the next word or after "=" (--name=value);
// every other word is positional and joined with blanks into `positional`.
// Returns the first problem (unknown option, missing value, the handler's).
std::optional<std::string> WalkToolArguments(std::span<const std::string> args, std::span<const ToolOption> options,
                                             std::string& positional, const ToolOptionHandler& handle);

// What the chart options set.
struct ToolChartOptions {
  ChartOptions chart;                  // --houses, --node-planet, --cusp-orb, --pluto-table
  AspectSet aspects = kStartAspects;  // --aspects (the report commands)
  ObjectMarks marks;                   // the natal chart's marks; default standard set 1
  ToolChartOptions();
};

inline constexpr ToolOption kChartOptions[] = {
    {"--marks", true},       {"--houses", true},    {"--node-planet", true},    {"--cusp-orb", true},
    {"--pluto-table", false}, {"--ephemeris", true}, {"--house-latitude", true},
};

// Applies one of kChartOptions (a name that is not one of them is refused).
std::optional<std::string> ApplyChartOption(std::string_view name, const std::string& value, ToolChartOptions& o);

// The report commands' options: the chart options, the aspects and the
// output.
struct ReportOptions {
  ToolChartOptions chart;  // chart.aspects holds --aspects (default 1..5)
  std::string output;  // -o: a file name, "-" for standard output; empty when not given
};

// kChartOptions, --aspects, -o and a command's own options.
std::vector<ToolOption> ReportOptionList(std::span<const ToolOption> own = {});

// Applies one of the chart options, --aspects or -o.
std::optional<std::string> ApplyReportOption(std::string_view name, const std::string& value, ReportOptions& o);
// The output is required: a problem text when -o is missing.
std::optional<std::string> CheckReportOutput(const ReportOptions& o);

// --aspects: aspect codes 1..18 separated by commas, set1..set12 (the
// predefined sets), or "none" or nothing for the empty set.
std::optional<AspectSet> ParseAspectList(std::string_view text, std::string& problem);
// --marks: std1..std5, all, or ID=MARK,... (listed objects only).
std::optional<ObjectMarks> ParseMarks(std::string_view text, std::string& problem);

// What the chart computations reported (no Pluto table, a bad table file,
// Topocentric houses taken where the chosen system has none), one line
// "note: ..." each.
void PrintChartNotes(const ChartNotes& notes, std::ostream& err);

// The help lines of the shared options, indented for a command's --help.
std::string ChartOptionsHelp();
std::string_view ReportOptionsHelp();
// --place, --zone, --local, --lat, --lon, --name, --earlier, --later: the
// record line made from a local time (front/zone_tool.h), for every command
// that takes one.
std::string_view LocalTimeOptionsHelp();

// Writes a report's bytes to options.output ("-": out). A file is written
// whole or not at all (AtomicOutput: an old file stays as it was when the
// write fails, and only a regular file is replaced). A file that cannot be
// written gives "radix-tool COMMAND: cannot write FILE: REASON" on err (both
// through ShownText) and kToolFileError.
int WriteReportBytes(std::string_view bytes, const ReportOptions& options, std::string_view command,
                     std::ostream& out, std::ostream& err);

// The job of a command: the record line's words as its natal chart, the
// chart options (marks, options, aspects) of `options`.
JobRequest ToolJobRequest(const ToolChartOptions& options, std::string record_line);

// The start of a command's job: its natal chart's source read (a source
// that does not read gives the usage error on err and none), what reading
// it met as notes on err, and the tables the job can ask for.
std::optional<EphemerisTables> StartToolJob(const JobRequest& request, std::string_view command, std::ostream& err);

// A report's own options, from the rows of its record (report_module.h):
// the walker's list of them, whether a name is one, and one applied (its
// value read by the row's kind, then put into the parameters by the row).
// A date is read as --start always was; a record line as radix-tool reads
// the chart's own.
std::vector<ToolOption> ReportOwnOptions(const ReportRecord& report);
bool IsReportOwnOption(const ReportRecord& report, std::string_view name);
std::optional<std::string> ApplyReportOwnOption(const ReportRecord& report, std::string_view name,
                                                const std::string& value, ReportParameters& parameters);

// A report command's whole run through the job pipeline: StartToolJob, the
// job run into memory, the charts' notes on err, the bytes written to
// options.output.
int RunToolReport(const JobRequest& request, const ReportOptions& options, std::string_view command,
                  std::ostream& out, std::ostream& err);

}  // namespace radix
