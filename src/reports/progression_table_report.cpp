/*
 * Describes the progression table to the report table as one record of texts, a menu item and
 * functions. Run computes the data once and gives it out either as JSON lines or as the printer
 * stream, with the notes of the computed charts in both cases. The report has no parameters of its
 * own, so Check has nothing to refuse and FromWorkstation only sets the defaults.
 */
#include "reports/progression_table_report.h"

#include <array>

#include "base/cp866.h"
#include "reports/glyphs.h"
#include "reports/progression_table.h"
#include "reports/report_json.h"
#include "reports/report_table.h"

namespace radix {

namespace {

constexpr std::array<ReportMenuItem, 1> kItems = {{{" Прогрессии "_cp, 0}}};

ReportOutcome Run(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  // The progressed charts stand at the transit chart's place.
  const ProgressionTableData data =
      BuildProgressionTable(request.natal, request.transit, request.options, request.aspects, request.tables);
  // The JSON goes out in a single write and the host is not asked, so this branch cannot end as
  // stopped.
  if (request.format == ReportFormat::kJsonLines)
    return {sink.Write(ProgressionTableJsonLines(data)) ? ReportEnd::kCompleted : ReportEnd::kOutputFailed,
            data.notes};
  const ProgressionOutcome outcome = WriteProgressionTable(request.natal, data, sink, host);
  // A refused write outranks a stop: if the closing rule after a stop is not delivered, the run
  // counts as failed.
  const ReportEnd end = !outcome.delivered ? ReportEnd::kOutputFailed
                        : outcome.stopped  ? ReportEnd::kStopped
                                           : ReportEnd::kCompleted;
  return {end, data.notes};
}

void Defaults(ReportParameters& parameters) { parameters.value = ProgressionTableParameters{}; }
std::optional<std::string> Check(const ReportParameters&) { return std::nullopt; }
void FromWorkstation(const WorkstationChoice&, ReportParameters& parameters) { Defaults(parameters); }
std::string_view FileExtension(const ReportParameters&) { return "prn"; }

const ReportRecord kRecord = {
    "progressions",
    "\"LINE\" [options] -o FILE|-",
    "the progression table (100 years) as the printer bytes",
    "  The progression table of the chart of a database record line: one hundred\n"
    "  years of secondary progressions as the printer stream the workstation sends\n"
    "  (bit-image lines; no page message is waited for).\n",
    "  example: radix-tool progressions \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" -o table.prn\n",
    {},
    kItems,
    {&TransitObjectSet, true},
    {.stop_hint = true},
    Run,
    Defaults,
    Check,
    FromWorkstation,
    FileExtension,
};

}  // namespace

const ReportRecord& ProgressionTableReport::Record() { return kRecord; }

}  // namespace radix
