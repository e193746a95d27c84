// The commands of radix-tool, the batch front door. Each command is one
// function in its own tool_<command>.cpp; the table below and the report
// table (one command for each report) are what the dispatcher in
// radix_tool_main.cpp walks, so a new command is one declaration, one line
// in the table and one new file, and a new report is its row.
//
// A command gets the words after its name, writes its result to out (UTF-8)
// and its complaints to err (one line naming the problem), and returns the
// exit status: 0 done, 1 an output file (or standard output) that cannot be
// written, 2 wrong or missing arguments. "--help" among the
// arguments prints the command's usage to out and returns 0.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_table.h"

namespace radix {

using ToolCommandFunction = int (*)(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// radix-tool moment Y M D H: the Moment of a Greenwich date and hour.
int RunMomentCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// radix-tool date T: the Greenwich date and hour of a Moment.
int RunDateCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// radix-tool record "LINE": a chart database line read and written back.
int RunRecordCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// radix-tool chart "LINE" | --moment T ...: the 31 objects and 12 cusps of one chart.
int RunChartCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// radix-tool COMMAND "LINE" ... -o FILE for a row of the report table
// (graph, progressions, matrix): the report's bytes as the workstation sends them.
int RunReportCommand(const ReportRecord& report, std::span<const std::string> args, std::ostream& out,
                     std::ostream& err);
// radix-tool events "LINE" --from D.M.Y --to D.M.Y ...: the natal chart's
// transits, stations, ingresses, phases, progressions and returns.
int RunEventsCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// radix-tool synastry "LINE1" "LINE2": two charts' aspects to each other
// and each one's objects in the other's houses.
int RunSynastryCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// radix-tool batch FILE... | -: one row per chart of whole database files.
int RunBatchCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// radix-tool place QUERY: the places of the atlas whose name begins so.
int RunPlaceCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// radix-tool zone PLACE|ZONE D.M.Y.H:MMSS: the offset to Greenwich in force there and then.
int RunZoneCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// radix-tool render [IN|-] -o OUT ...: a printer byte stream as PDF or PNG pages.
int RunRenderCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// radix-tool wheel "LINE" [--transit ...] ... -o FILE.pdf|png|svg: the chart wheel.
int RunWheelCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

struct ToolCommand {
  std::string_view name;
  std::string_view arguments;  // as the usage line shows them
  std::string_view summary;    // one line for the overall help
  ToolCommandFunction run;     // none for a report command
  const ReportRecord* report = nullptr;
};

inline constexpr ToolCommand kToolCommands[] = {
    {"moment", "Y M D H", "the Moment (Julian centuries from JD 2415020.0) of a Greenwich date and hour",
     RunMomentCommand},
    {"date", "T", "the Greenwich date and hour (Y M D H) of a Moment", RunDateCommand},
    {"record", "\"LINE\"", "read a chart database line, show its fields and moment, write it back",
     RunRecordCommand},
    {"chart", "\"LINE\" | --moment T [--lat X --lon Y] [options]", "compute one chart: 31 objects and 12 cusps", RunChartCommand},
    {"events",
     "\"LINE\" --from D.M.Y --to D.M.Y [--kinds LIST] [--aspects LIST] [--objects LIST] [--offset HOURS] "
     "[--format text|tsv|csv|jsonl] [options]",
     "the natal chart's events over a span: transits with their orbs, stations, ingresses, phases, returns",
     RunEventsCommand},
    {"synastry", "\"LINE1\" \"LINE2\" [--aspects LIST] [--speeds] [--format text|tsv|jsonl] [options]",
     "two charts against each other: the aspects between them and each one's objects in the other's houses",
     RunSynastryCommand},
    {"batch", "FILE... | - [--format tsv|csv|jsonl] [--objects LIST] [--jobs N] [--report NAME -o DIR/] [options]",
     "every chart of database files as one row each (TSV, CSV or JSON Lines), or one report each", RunBatchCommand},
    {"place", "QUERY [--limit N] [--format tsv|jsonl]",
     "the places of the atlas whose name begins with QUERY, largest first", RunPlaceCommand},
    {"zone", "PLACE|ZONE D.M.Y.H:MMSS", "the offset to Greenwich, its abbreviation and summer time at a local time",
     RunZoneCommand},
    {"render", "[IN|-] -o OUT.pdf|OUT.png|DIR/ [--dpi N] [--page-length 11|12|0] [--paper auto|narrow|wide] [--fanfold] [--strikes]",
     "a 9-pin printer byte stream as the printer puts it on paper: PDF or PNG pages", RunRenderCommand},
    {"wheel", "\"LINE\" [--transit \"LINE\" | --transit-date D.M.Y[.H:MMSS]] [options] -o FILE.pdf|FILE.png|FILE.svg",
     "the chart wheel (with --transit a bi-wheel) as a PDF, PNG or SVG page", RunWheelCommand},
};

// radix-tool-render draws the wheel when its first word is this one:
// radix-tool-render --wheel "LINE" [options] -o FILE.pdf|png|svg.
inline constexpr std::string_view kWheelModeWord = "--wheel";

// Every command: the table above with the report table's commands after
// "chart", in its order. (Inline: the program that links the table also
// links every command it names.)
inline std::vector<ToolCommand> ToolCommands() {
  std::vector<ToolCommand> commands;
  for (const ToolCommand& c : kToolCommands) {
    commands.push_back(c);
    if (c.name != "chart") continue;
    for (const ReportRecord& report : ReportTable())
      commands.push_back({report.command, report.arguments, report.summary, nullptr, &report});
  }
  return commands;
}

// The command's run: its function, or the report command of its row.
inline int RunToolCommand(const ToolCommand& command, std::span<const std::string> args, std::ostream& out,
                          std::ostream& err) {
  if (command.report != nullptr) return RunReportCommand(*command.report, args, out, err);
  return command.run(args, out, err);
}

// The exit statuses of every command.
inline constexpr int kToolOk = 0;
inline constexpr int kToolFileError = 1;  // an output file that cannot be written
inline constexpr int kToolUsageError = 2;

}  // namespace radix
