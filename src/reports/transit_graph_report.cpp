/*
 * Options or a workstation choice fill a TransitGraphParameters value, Check names what the
 * options left out, and Run turns the value into a graph. Run computes all rows before it writes
 * anything, then sends them either as JSON lines or as printer bytes. The start moment and the
 * transit place travel separately: the moment always comes from the parameters, while the place
 * comes from a --transit record or, failing that, from the request.
 */
#include "reports/transit_graph_report.h"

#include <array>

#include "base/cp866.h"
#include "reports/glyphs.h"
#include "reports/graph_printout.h"
#include "reports/report_json.h"
#include "reports/report_table.h"

namespace radix {

namespace {

// Defaults or FromWorkstation must have stored this report's parameters first; std::get throws
// std::bad_variant_access if the variant holds another alternative.
TransitGraphParameters& Own(ReportParameters& parameters) { return std::get<TransitGraphParameters>(parameters.value); }
const TransitGraphParameters& Own(const ReportParameters& parameters) {
  return std::get<TransitGraphParameters>(parameters.value);
}

std::optional<std::string> ApplyStart(const ReportOptionValue& value, ReportParameters& parameters) {
  // Goes through TransitStartMoment, which moves a day of 1 to 2; ApplyTransit bypasses it and so
  // keeps the day.
  Own(parameters).start_moment = TransitStartMoment(value.date);
  Own(parameters).start_given = true;
  return std::nullopt;
}

// The transit record as it stands: its moment is the start, a day 1 kept.
std::optional<std::string> ApplyTransit(const ReportOptionValue& value, ReportParameters& parameters) {
  Own(parameters).start_moment = value.record.moment;
  Own(parameters).start_given = true;
  // The record is kept as well as its moment because Run takes the place of the transit charts
  // from it.
  Own(parameters).transit = value.record;
  return std::nullopt;
}

std::optional<std::string> ApplyType(const ReportOptionValue& value, ReportParameters& parameters) {
  // Tested on the number as parsed, before the cast to int narrows it. Refusing 0 matters too,
  // since Check reads a graph type of 0 as "not given", and SelectGraphType would quietly draw
  // type 1 for an unknown number.
  if (value.number != 1 && value.number != 2) return std::string("--type must be 1 (near planets) or 2 (far planets)");
  Own(parameters).graph_type = static_cast<int>(value.number);
  return std::nullopt;
}

std::optional<std::string> ApplyColumnExtra(const ReportOptionValue& value, ReportParameters& parameters) {
  Own(parameters).column_label_extra = static_cast<int>(value.number);
  return std::nullopt;
}

constexpr std::array<ReportOption, 4> kOptions = {{
    {"--start", ReportValueKind::kDate, "D.M.Y[.H:MMSS]",
     "the transit start, Greenwich (0 h when no time);\n"
     "a day of 1 becomes 2, as on the transit entry screen",
     ApplyStart},
    {"--transit", ReportValueKind::kRecordLine, "\"LINE\"",
     "the transit chart's record line as it stands: its moment\n"
     "is the start, a day of 1 kept (a transit chart taken from\n"
     "the list); instead of --start",
     ApplyTransit},
    {"--type", ReportValueKind::kWholeNumber, "1|2",
     "1 near planets (Sun, Mercury..Saturn, 33 days),\n"
     "2 far planets (Jupiter..Pluto, node, 175 days)",
     ApplyType},
    {"--column-extra", ReportValueKind::kWholeNumber, "N", "extra width of the column labels (0)", ApplyColumnExtra},
}};

// The values are the graph types themselves: FromWorkstation copies the chosen one into graph_type
// without passing through ApplyType, so they must stay 1 and 2.
constexpr std::array<ReportMenuItem, 2> kItems = {{{" Ближние планеты "_cp, 1}, {" Дальние планеты "_cp, 2}}};

ReportOutcome Run(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  const TransitGraphParameters& own = Own(request.parameters);
  // Holds references into the request, so it must not outlive this call.
  GraphContext context{request.natal, request.options, request.aspects, request.tables};
  // The natal marks decide which natal objects take part. From the transit record only the
  // latitude and longitude are used, since start_moment gives the time.
  const TransitGraphData data = BuildTransitGraph(SelectGraphType(own.graph_type, request.natal.marks()),
                                                  own.transit ? *own.transit : request.transit, own.start_moment,
                                                  context);
  // JSON lines are made straight from the computed rows; the header line, the label width and the
  // host serve the printout alone.
  if (request.format == ReportFormat::kJsonLines)
    return {sink.Write(TransitGraphJsonLines(data)) ? ReportEnd::kCompleted : ReportEnd::kOutputFailed, data.notes};
  const GraphRunResult result = WriteTransitGraph(data, GraphHeaderLine(request.natal), own.column_label_extra, sink, host);
  return {result.end, result.notes};
}

void Defaults(ReportParameters& parameters) { parameters.value = TransitGraphParameters{}; }

std::optional<std::string> Check(const ReportParameters& parameters) {
  // Only the first gap is reported: with both missing, the message about the type appears once a
  // start has been given.
  if (!Own(parameters).start_given) return std::string("missing --start D.M.Y[.H:MMSS] (or --transit \"LINE\")");
  if (Own(parameters).graph_type == 0) return std::string("missing --type 1|2");
  return std::nullopt;
}

// The graph of the item's type from the transit chart's moment.
void FromWorkstation(const WorkstationChoice& choice, ReportParameters& parameters) {
  // Filled as a fresh value, so nothing of earlier parameters remains. The moment is taken as it
  // stands, a day of 1 included, and no record is stored, which leaves the place to the request's
  // transit chart.
  TransitGraphParameters own;
  own.graph_type = choice.item_value;
  own.start_moment = choice.transit.moment;
  own.start_given = true;
  own.column_label_extra = choice.column_label_extra;
  parameters.value = own;
}

std::string_view FileExtension(const ReportParameters&) { return "prn"; }

// The initialisers follow the order of ReportRecord's members. TransitObjectSet is the same set
// ComputeTransitStep computes its charts with, so the two should change together.
const ReportRecord kRecord = {
    "graph",
    "\"LINE\" --start D.M.Y[.H:MMSS] | --transit \"LINE\" --type 1|2 [--column-extra N] [options] -o FILE|-",
    "the transit graph of a chart: the printer bytes the workstation sends",
    "  The transit graph of the chart of a database record line, the bytes the\n"
    "  workstation sends to the printer for it.\n",
    "  example: radix-tool graph \"NonName 2.4.1963.1:3000(55.0000,37.0000)\" \\\n"
    "            --start 20.11.1991 --type 1 -o graph.prn\n",
    kOptions,
    kItems,
    {&TransitObjectSet, true},
    {.after_main_screen = true, .stop_hint = true, .ready_again = true, .done_message = true},
    Run,
    Defaults,
    Check,
    FromWorkstation,
    FileExtension,
};

}  // namespace

const ReportRecord& TransitGraphReport::Record() { return kRecord; }

CalendarDate TransitStartDate(CalendarDate typed) {
  // Only the day changes: 1.5.1991 becomes 2.5.1991 with its hour kept, and any other day passes
  // through. Applying it twice gives the same date as once.
  if (typed.day == 1) typed.day = 2;
  return typed;
}

double TransitStartMoment(const CalendarDate& typed) {
  // The day has to be adjusted before the conversion, because the moment is a single number in
  // which the day can no longer be told apart.
  const CalendarDate start = TransitStartDate(typed);
  return MomentFromDate(start.year, start.month, start.day, start.hour);
}

}  // namespace radix
