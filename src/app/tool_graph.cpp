// radix-tool graph "LINE" --start D.M.Y[.H:MMSS] --type 1|2 [options] -o FILE|-
//
// The transit graph of the natal chart of a database record line, as the
// workstation prints it: the same bytes for the same chart, start and
// settings. The start is the transit chart's Greenwich date and time.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/tool_commands.h"
#include "app/tool_report_options.h"
#include "app/tool_support.h"
#include "base/cp866.h"
#include "chart/record_line.h"
#include "jobs/chart_source.h"
#include "jobs/job.h"
#include "sphere/calendar.h"

namespace radix {

namespace {

constexpr std::string_view kCommand = "graph";

constexpr ToolOption kGraphOptions[] = {{"--start", true}, {"--type", true}, {"--column-extra", true}};

// An empty record_line, an unset start and a type of 0 stand for "not given", and
// ParseGraphOptions refuses them after the walk. A column_extra of 0 is a real default and is not
// tested.
struct GraphOptions {
  ReportOptions report;
  std::string record_line;
  std::optional<CalendarDate> start;
  int type = 0;
  int column_extra = 0;
};

// D.M.Y or D.M.Y.H:MMSS, Greenwich, as typed (TransitStartMoment takes a
// day of 1 as the 2nd, as the transit entry screen stores it).
std::optional<CalendarDate> ParseStart(const std::string& text, std::string& problem) {
  // In a record line the parenthesis opens the place, which a transit start does not have, so it
  // is refused before the record reader sees the text.
  if (text.find('(') != std::string::npos) {
    problem = "--start takes a date and time, no place";
    return std::nullopt;
  }
  // Two dots mean a date alone: "20.11.1991" is read as "20.11.1991.0:0000". Without the added
  // time the start would follow the rule of record lines, where a missing time is noon, and not
  // the 0 h promised in the help.
  const std::size_t dots = static_cast<std::size_t>(std::count(text.begin(), text.end(), '.'));
  ChartSlot slot;
  const RecordLineError error = ReadRecordData(dots == 2 ? text + ".0:0000" : text, slot);
  if (error != RecordLineError::kNone) {
    problem = "--start must be D.M.Y or D.M.Y.H:MMSS: " + std::string(RecordLineErrorText(error));
    return std::nullopt;
  }
  // The transit entry screen refuses a day its month does not have.
  if (slot.day > DaysInMonth(slot.year, slot.month)) {
    problem = "--start: " + text + " is not a day of the calendar";
    return std::nullopt;
  }
  return CalendarDate{slot.year, slot.month, slot.day, slot.time_of_day};
}

// Returns the complaint, or nullopt when the option was taken. A repeated option overwrites the
// earlier value, so the last one typed counts.
std::optional<std::string> ApplyGraphOption(std::string_view name, const std::string& value, GraphOptions& o) {
  std::string problem;
  if (name == "--start") {
    o.start = ParseStart(value, problem);
    if (!o.start) return problem;
  } else if (name == "--type") {
    const std::optional<int> type = IntegerArgument(value);
    if (!type || (*type != 1 && *type != 2)) return "--type must be 1 (near planets) or 2 (far planets)";
    o.type = *type;
  } else if (name == "--column-extra") {
    const std::optional<int> extra = IntegerArgument(value);
    if (!extra) return "--column-extra must be a whole number";
    o.column_extra = *extra;
  } else {
    // Names that are not the graph's own go on to ApplyReportOption and from there to
    // ApplyChartOption, which refuses what it does not know.
    return ApplyReportOption(name, value, o.report);
  }
  return std::nullopt;
}

std::optional<std::string> ParseGraphOptions(std::span<const std::string> args, GraphOptions& o) {
  // The handler writes into the same object whose record_line the walk fills, so o must outlive
  // the walk.
  const auto apply = [&o](std::string_view name, const std::string& value) { return ApplyGraphOption(name, value, o); };
  if (auto problem = WalkToolArguments(args, ReportOptionList(kGraphOptions), o.record_line, apply)) return problem;
  // These tests wait until all words are read, because the options and the record line may come in
  // any order.
  if (o.record_line.empty()) return "missing chart: give \"NAME D.M.Y.H:MMSS(LAT,LON)\"";
  if (!o.start) return "missing --start D.M.Y[.H:MMSS]";
  if (o.type == 0) return "missing --type 1|2";
  return CheckReportOutput(o.report);
}

}  // namespace

int RunGraphCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(kCommand) << "\n"
        << "  The transit graph of the chart of a database record line, the bytes the\n"
           "  workstation sends to the printer for it.\n"
           "    --start D.M.Y[.H:MMSS]  the transit start, Greenwich (0 h when no time);\n"
           "                        a day of 1 becomes 2, as on the transit entry screen\n"
           "    --type 1|2          1 near planets (Sun, Mercury..Saturn, 33 days),\n"
           "                        2 far planets (Jupiter..Pluto, node, 175 days)\n"
           "    --column-extra N    extra width of the column labels (0)\n"
        << ChartOptionsHelp() << ReportOptionsHelp()
        << "  example: radix-tool graph \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" \\\n"
           "            --start 20.11.1991 --type 1 -o graph.prn\n";
    return kToolOk;
  }
  GraphOptions options;
  if (auto problem = ParseGraphOptions(args, options)) return ToolUsageError(err, kCommand, *problem);
  // The common part of the request comes first; the fields set after it are those that make it a
  // transit graph.
  JobRequest request = ToolJobRequest(options.report.chart, options.record_line);
  request.report = ReportId::kTransitGraph;
  request.graph_type = options.type;
  // ParseGraphOptions has succeeded here, so start holds a value and can be dereferenced.
  request.start_moment = TransitStartMoment(*options.start);
  request.column_label_extra = options.column_extra;
  return RunToolReport(request, options.report, kCommand, out, err);
}

}  // namespace radix
