// radix-tool COMMAND "LINE" [options] -o FILE|- for every row of the report
// table: graph, progressions, matrix. The command's words give the natal
// chart's record line, the chart options, the aspects and the inputs its
// row names (the transit start, the graph type, the column labels' extra
// width, the printer target); the job pipeline writes the exact bytes the
// workstation sends for the same chart and options. No question is asked
// on the way: pages and paper changes run on. Notes the chart computations
// raise go to stderr as "note: ..." lines, each once.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/tool_commands.h"
#include "app/tool_report_options.h"
#include "app/tool_support.h"
#include "chart/record_line.h"
#include "jobs/chart_source.h"
#include "jobs/job.h"
#include "reports/report_table.h"
#include "sphere/calendar.h"

namespace radix {

namespace {

struct ReportCommand {
  ReportOptions report;
  std::string record_line;
  std::optional<CalendarDate> start;
  int type = 0;
  int column_extra = 0;
  bool printer = false;
};

// The options of a report's inputs.
std::vector<ToolOption> InputOptions(unsigned inputs) {
  std::vector<ToolOption> options;
  if (inputs & kTransitStartInput) options.push_back({"--start", true});
  if (inputs & kGraphTypeInput) options.push_back({"--type", true});
  if (inputs & kColumnExtraInput) options.push_back({"--column-extra", true});
  if (inputs & kPrinterTargetInput) options.push_back({"--printer", false});
  return options;
}

// D.M.Y or D.M.Y.H:MMSS, Greenwich, as typed (TransitStartMoment takes a
// day of 1 as the 2nd, as the transit entry screen stores it).
std::optional<CalendarDate> ParseStart(const std::string& text, std::string& problem) {
  if (text.find('(') != std::string::npos) {
    problem = "--start takes a date and time, no place";
    return std::nullopt;
  }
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

std::optional<std::string> ApplyInputOption(std::string_view name, const std::string& value, ReportCommand& o) {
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
  } else if (name == "--printer") {
    o.printer = true;
  } else {
    return ApplyReportOption(name, value, o.report);
  }
  return std::nullopt;
}

std::optional<std::string> ParseReportCommand(std::span<const std::string> args, unsigned inputs, ReportCommand& o) {
  const auto apply = [&o](std::string_view name, const std::string& value) { return ApplyInputOption(name, value, o); };
  const std::vector<ToolOption> own = InputOptions(inputs);
  if (auto problem = WalkToolArguments(args, ReportOptionList(own), o.record_line, apply)) return problem;
  if (o.record_line.empty()) return "missing chart: give \"NAME D.M.Y.H:MMSS(LAT,LON)\"";
  if ((inputs & kTransitStartInput) && !o.start) return "missing --start D.M.Y[.H:MMSS]";
  if ((inputs & kGraphTypeInput) && o.type == 0) return "missing --type 1|2";
  return CheckReportOutput(o.report);
}

}  // namespace

int RunReportCommand(const ReportRecord& report, std::span<const std::string> args, std::ostream& out,
                     std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(report.command) << "\n"
        << report.description << "  options:\n"
        << report.own_options << ChartOptionsHelp() << ReportOptionsHelp() << report.example;
    return kToolOk;
  }
  ReportCommand command;
  if (auto problem = ParseReportCommand(args, report.inputs, command))
    return ToolUsageError(err, report.command, *problem);
  JobRequest request = ToolJobRequest(command.report.chart, command.record_line);
  request.report = report.id;
  if (command.start) request.start_moment = TransitStartMoment(*command.start);
  if (command.type != 0) request.graph_type = command.type;
  request.column_label_extra = command.column_extra;
  request.matrix_target = command.printer ? StateMatrixTarget::kPrinter : StateMatrixTarget::kFile;
  return RunToolReport(request, command.report, report.command, out, err);
}

}  // namespace radix
