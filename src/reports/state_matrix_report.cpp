/*
 * The report's record ties together callbacks that share one StateMatrixParameters value: Defaults
 * or FromWorkstation puts it in place, --printer may change its target, and Run and FileExtension
 * read it. Run computes the items of the degrees once, then hands them either to the JSON writer
 * or, as degree lines, to the page writer. The target matters to the page writer and the file
 * extension alone, so JSON lines come out the same with or without --printer.
 */
#include "reports/state_matrix_report.h"

#include <array>

#include "base/cp866.h"
#include "reports/report_json.h"
#include "reports/report_table.h"

namespace radix {

namespace {

// Precondition: Defaults or FromWorkstation has already stored this report's alternative, since
// std::get throws std::bad_variant_access when the variant holds another report's parameters.
StateMatrixParameters& Own(ReportParameters& parameters) { return std::get<StateMatrixParameters>(parameters.value); }
const StateMatrixParameters& Own(const ReportParameters& parameters) {
  return std::get<StateMatrixParameters>(parameters.value);
}

std::optional<std::string> ApplyPrinter(const ReportOptionValue&, ReportParameters& parameters) {
  Own(parameters).target = StateMatrixTarget::kPrinter;
  return std::nullopt;
}

constexpr std::array<ReportOption, 1> kOptions = {{
    {"--printer", ReportValueKind::kFlag, "", "the printer stream instead of the file text", ApplyPrinter},
}};

// The value 0 carries no choice: FromWorkstation takes the target from to_printer and does not
// read the item's value.
constexpr std::array<ReportMenuItem, 1> kItems = {{{" Матрица состояния"_cp, 0}}};

ReportOutcome Run(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  const MatrixDegrees degrees = StateMatrixOf(request.natal);
  const bool delivered = request.format == ReportFormat::kJsonLines
                             ? sink.Write(StateMatrixJsonLines(degrees))
                             : WriteStateMatrix(request.natal, DegreeLinesOf(degrees), Own(request.parameters).target,
                                                sink, host);
  // False from either writer means the sink refused bytes, so that is the one failure reported
  // here; the notes stay empty.
  return {delivered ? ReportEnd::kCompleted : ReportEnd::kOutputFailed, {}};
}

void Defaults(ReportParameters& parameters) { parameters.value = StateMatrixParameters{}; }
std::optional<std::string> Check(const ReportParameters&) { return std::nullopt; }

// Replaces the whole value, so it works whatever alternative the variant held before.
void FromWorkstation(const WorkstationChoice& choice, ReportParameters& parameters) {
  parameters.value = StateMatrixParameters{choice.to_printer ? StateMatrixTarget::kPrinter : StateMatrixTarget::kFile};
}

// The file's text goes into NAME.grd; the printer stream is printer bytes.
std::string_view FileExtension(const ReportParameters& parameters) {
  return Own(parameters).target == StateMatrixTarget::kFile ? "grd" : "prn";
}

// The initialisers go by position. Neighbouring texts share a type, so two of them swapped would
// still compile and show up only in the help.
const ReportRecord kRecord = {
    "matrix",
    "\"LINE\" [--printer] [options] -o FILE|-",
    "the state matrix as its .grd file text, or with --printer as the printer bytes",
    "  The state matrix of the chart of a database record line: the text of its\n"
    "  .grd file (CP866, CR LF, a form feed line after the second and fourth pair\n"
    "  of signs), or with --printer the printer stream the workstation sends (ESC 2\n"
    "  first, no form feeds; no paper message is waited for). The aspect options\n"
    "  do not change the matrix, which lists the points of its own aspects.\n",
    "  example: radix-tool matrix \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" -o NonName.grd\n",
    kOptions,
    kItems,
    {},
    {.target_menu = "Вывод матрицы состояния на печать&  Создание файла@"_cp, .file_extension = "grd"},
    Run,
    Defaults,
    Check,
    FromWorkstation,
    FileExtension,
};

}  // namespace

const ReportRecord& StateMatrixReport::Record() { return kRecord; }

}  // namespace radix
