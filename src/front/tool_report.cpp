// radix-tool COMMAND "LINE" [options] -o FILE|- for every row of the report
// table: graph, progressions, matrix. The command's words give the natal
// chart's record line, the chart options, the aspects and the inputs its
// row names (the transit start, the graph type, the column labels' extra
// width, the printer target); the job pipeline writes the exact bytes the
// workstation sends for the same chart and options. No question is asked
// on the way: pages and paper changes run on. Notes the chart computations
// raise go to stderr as "note: ..." lines, each once.
#include <optional>
#include <string>
#include <vector>

#include "front/tool_commands.h"
#include "front/options.h"
#include "front/tool_support.h"
#include "jobs/chart_source.h"
#include "jobs/job.h"
#include "reports/report_table.h"

namespace radix {

namespace {

struct ReportCommand {
  ReportOptions report;
  std::string record_line;
  ReportParameters parameters;
  ReportFormat format = ReportFormat::kPrinter;
};

// --format printer|jsonl: the report's printer bytes or its data.
constexpr ToolOption kFormatOption = {"--format", true};
constexpr std::string_view kFormatHelp =
    "    --format printer|jsonl  the printer bytes (default), or the report's data\n"
    "                        as JSON Lines (one object a line; see the README)\n";

std::optional<std::string> ApplyInputOption(const ReportRecord& report, std::string_view name,
                                            const std::string& value, ReportCommand& o) {
  if (name == kFormatOption.name) {
    if (value != "printer" && value != "jsonl") return "--format must be printer or jsonl";
    o.format = value == "jsonl" ? ReportFormat::kJsonLines : ReportFormat::kPrinter;
    return std::nullopt;
  }
  if (IsReportOwnOption(report, name)) return ApplyReportOwnOption(report, name, value, o.parameters);
  return ApplyReportOption(name, value, o.report);
}

std::optional<std::string> ParseReportCommand(std::span<const std::string> args, const ReportRecord& report,
                                              ReportCommand& o) {
  const auto apply = [&](std::string_view name, const std::string& value) {
    return ApplyInputOption(report, name, value, o);
  };
  std::vector<ToolOption> own = ReportOwnOptions(report);
  own.push_back(kFormatOption);
  if (auto problem = WalkToolArguments(args, ReportOptionList(own), o.record_line, apply)) return problem;
  if (o.record_line.empty()) return "missing chart: give \"NAME D.M.Y.H:MMSS(LAT,LON)\"";
  if (auto problem = report.check(o.parameters)) return problem;
  return CheckReportOutput(o.report);
}

}  // namespace

int RunReportCommand(const ReportRecord& report, std::span<const std::string> args, std::ostream& out,
                     std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(report.command) << "\n"
        << report.description << "  options:\n"
        << ReportOptionsHelpText(report) << kFormatHelp << ChartOptionsHelp() << ReportOptionsHelp() << LocalTimeOptionsHelp()
        << report.example;
    return kToolOk;
  }
  ReportCommand command{.parameters = DefaultReportParameters(report)};
  if (auto problem = ParseReportCommand(args, report, command))
    return ToolUsageError(err, report.command, *problem);
  JobRequest request = ToolJobRequest(command.report.chart, command.record_line);
  request.report = command.parameters;
  request.format = command.format;
  return RunToolReport(request, command.report, report.command, out, err);
}

}  // namespace radix
