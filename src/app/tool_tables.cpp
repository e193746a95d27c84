// radix-tool progressions "LINE" [options] -o FILE|-
// radix-tool matrix "LINE" [--printer] [options] -o FILE|-
//
// The progression table and the state matrix of the chart of a database
// record line, as the exact bytes the workstation sends: the progression
// table's printer stream; the state matrix's .grd file text, or with
// --printer its printer stream (ESC 2 first, no form feeds). No question is
// asked on the way: pages and paper changes run on. Notes the chart
// computation raises go to stderr as "note: ..." lines.
#include <optional>
#include <string>
#include <vector>

#include "app/tool_commands.h"
#include "app/tool_report_options.h"
#include "app/tool_support.h"
#include "jobs/job.h"
#include "reports/report_run.h"

namespace radix {

namespace {

struct TableCommand {
  ReportOptions options;
  std::string record_line;
  bool printer = false;
};

// Reads the words; a problem text otherwise.
std::optional<std::string> ParseTableCommand(std::span<const std::string> args, bool accepts_printer,
                                             TableCommand& command) {
  constexpr ToolOption kPrinterOption[] = {{"--printer", false}};
  const std::vector<ToolOption> known =
      accepts_printer ? ReportOptionList(kPrinterOption) : ReportOptionList();
  const auto handle = [&](std::string_view name, const std::string& value) -> std::optional<std::string> {
    if (accepts_printer && name == "--printer") {
      command.printer = true;
      return std::nullopt;
    }
    return ApplyReportOption(name, value, command.options);
  };
  if (std::optional<std::string> problem = WalkToolArguments(args, known, command.record_line, handle)) return problem;
  if (command.record_line.empty()) return std::string("missing chart: give \"NAME D.M.Y.H:MMSS(LAT,LON)\"");
  return CheckReportOutput(command.options);
}

// Help and arguments, then the report through the job pipeline.
int RunTableCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err, std::string_view name,
                    std::string_view help, ReportId report) {
  const bool accepts_printer = report == ReportId::kStateMatrix;
  if (WantsHelp(args)) {
    out << ToolUsageLine(name) << "\n" << help << "  options:\n" << ChartOptionsHelp() << ReportOptionsHelp();
    return kToolOk;
  }
  TableCommand command;
  if (std::optional<std::string> problem = ParseTableCommand(args, accepts_printer, command))
    return ToolUsageError(err, name, *problem);
  JobRequest request = ToolJobRequest(command.options.chart, command.record_line);
  request.report = report;
  request.matrix_target = command.printer ? StateMatrixTarget::kPrinter : StateMatrixTarget::kFile;
  return RunToolReport(request, command.options, name, out, err);
}

}  // namespace

int RunProgressionsCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  constexpr std::string_view kHelp =
      "  The progression table of the chart of a database record line: one hundred\n"
      "  years of secondary progressions as the printer stream the workstation sends\n"
      "  (bit-image lines; no page message is waited for).\n"
      "  example: radix-tool progressions \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" -o table.prn\n";
  return RunTableCommand(args, out, err, "progressions", kHelp, ReportId::kProgressionTable);
}

int RunMatrixCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  constexpr std::string_view kHelp =
      "  The state matrix of the chart of a database record line: the text of its\n"
      "  .grd file (CP866, CR LF, a form feed line after the second and fourth pair\n"
      "  of signs), or with --printer the printer stream the workstation sends (ESC 2\n"
      "  first, no form feeds; no paper message is waited for). The aspect options\n"
      "  do not change the matrix, which lists the points of its own aspects.\n"
      "  example: radix-tool matrix \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" -o NonName.grd\n";
  return RunTableCommand(args, out, err, "matrix", kHelp, ReportId::kStateMatrix);
}

}  // namespace radix
