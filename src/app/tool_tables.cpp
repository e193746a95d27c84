// radix-tool progressions "LINE" [options] -o FILE|-
// radix-tool matrix "LINE" [--printer] [options] -o FILE|-
//
// The progression table and the state matrix of the chart of a database
// record line, as the exact bytes the workstation sends: the progression
// table's printer stream; the state matrix's .grd file text, or with
// --printer its printer stream (ESC 2 first, no form feeds). No question is
// asked on the way: pages and paper changes run on. Notes the chart
// computation raises go to stderr as "note: ..." lines.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/tool_commands.h"
#include "app/tool_report_options.h"
#include "app/tool_support.h"
#include "base/cp866.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/table_files.h"
#include "sphere/houses.h"
#include "reports/progression_table.h"
#include "reports/report_io.h"
#include "reports/state_matrix.h"

namespace radix {

namespace {

struct TableCommand {
  ReportOptions options;
  ChartSlot natal;
  bool printer = false;
  EphemerisTables tables;
};

std::string NoteText(std::string_view cp866) {
  // Each line break becomes one blank, so a note stays on one line.
  const std::string text = Cp866ToUtf8(cp866);
  std::string one_line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      one_line += ' ';
      ++i;
    } else {
      one_line += text[i];
    }
  }
  return ShownText(one_line);
}

void WriteNotes(const ChartNotes& result, std::ostream& err) {
  if (result.pluto_table_problem) err << "note: " << NoteText(TableProblemText(*result.pluto_table_problem)) << '\n';
  if (result.chiron_table_problem) err << "note: " << NoteText(TableProblemText(*result.chiron_table_problem)) << '\n';
  if (result.house_fallback) err << "note: " << NoteText(kHouseFallbackMessage) << '\n';
  if (result.houses_at_pole) err << "note: " << NoteText(kHousesAtPoleMessage) << '\n';
}

// Reads the words, loads the tables the charts can ask for and computes the
// natal chart; a problem text otherwise.
std::optional<std::string> Prepare(std::span<const std::string> args, bool accepts_printer, TableCommand& command,
                                   std::ostream& err) {
  constexpr ToolOption kPrinterOption[] = {{"--printer", false}};
  const std::vector<ToolOption> known =
      accepts_printer ? ReportOptionList(kPrinterOption) : ReportOptionList();
  std::string positional;
  const auto handle = [&](std::string_view name, const std::string& value) -> std::optional<std::string> {
    if (accepts_printer && name == "--printer") {
      command.printer = true;
      return std::nullopt;
    }
    return ApplyReportOption(name, value, command.options);
  };
  if (std::optional<std::string> problem = WalkToolArguments(args, known, positional, handle)) return problem;
  if (positional.empty()) return std::string("missing chart: give \"NAME D.M.Y.H:MMSS(LAT,LON)\"");
  if (std::optional<std::string> problem = CheckReportOutput(command.options)) return problem;
  std::vector<std::string> notes;
  if (std::optional<std::string> problem = ReadChartLine(positional, command.natal, &notes)) return problem;
  for (const std::string& note : notes) err << "note: " << ShownText(note) << '\n';

  command.natal.marks = command.options.chart.marks;
  const Settings& settings = command.options.chart.settings;
  // The progressed charts never ask for Chiron; Pluto is theirs as well.
  TableChoice choice;
  choice.chiron = command.natal.marks[kChiron] != 0;
  choice.pluto = settings.chart.pluto_from_file;
  command.tables = LoadEphemerisTables(ProgramDataDirectories(), choice);
  WriteNotes(ComputeSlotChart(command.natal, settings.chart, command.tables), err);
  return std::nullopt;
}

// Help, arguments and the natal chart, then the report's bytes from
// `produce` to the output.
using ProduceReport = std::function<std::string(TableCommand&, std::ostream& err)>;
int RunTableCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err, std::string_view name,
                    std::string_view help, bool accepts_printer, const ProduceReport& produce) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(name) << "\n" << help << "  options:\n" << ChartOptionsHelp() << ReportOptionsHelp();
    return kToolOk;
  }
  TableCommand command;
  if (std::optional<std::string> problem = Prepare(args, accepts_printer, command, err))
    return ToolUsageError(err, name, *problem);
  return WriteReportBytes(produce(command, err), command.options, name, out, err);
}

}  // namespace

int RunProgressionsCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  constexpr std::string_view kHelp =
      "  The progression table of the chart of a database record line: one hundred\n"
      "  years of secondary progressions as the printer stream the workstation sends\n"
      "  (bit-image lines; no page message is waited for).\n"
      "  example: radix-tool progressions \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" -o table.prn\n";
  return RunTableCommand(args, out, err, "progressions", kHelp, false,
                         [](TableCommand& command, std::ostream& notes) {
                           ChartSlot progressed;
                           MemorySink sink;
                           ReportHost host;
                           const ProgressionTableResult result = PrintProgressionTable(
                               command.natal, progressed, command.options.chart.settings, command.tables, sink, host);
                           WriteNotes(result.notes, notes);
                           return sink.bytes();
                         });
}

int RunMatrixCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  constexpr std::string_view kHelp =
      "  The state matrix of the chart of a database record line: the text of its\n"
      "  .grd file (CP866, CR LF, a form feed line after the second and fourth pair\n"
      "  of signs), or with --printer the printer stream the workstation sends (ESC 2\n"
      "  first, no form feeds; no paper message is waited for). The aspect options\n"
      "  do not change the matrix, which lists the points of its own aspects.\n"
      "  example: radix-tool matrix \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" -o NonName.grd\n";
  return RunTableCommand(args, out, err, "matrix", kHelp, true,
                         [](TableCommand& command, std::ostream&) {
                           MemorySink sink;
                           ReportHost host;
                           WriteStateMatrix(command.natal, StateMatrixDegreeLines(command.natal),
                                            command.printer ? StateMatrixTarget::kPrinter : StateMatrixTarget::kFile,
                                            sink, host);
                           return sink.bytes();
                         });
}

}  // namespace radix
