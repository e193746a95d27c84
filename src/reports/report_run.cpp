/*
 * Unpacks one common request into the arguments each report takes and folds their differing
 * results into a single outcome. The graph already ends with a ReportEnd that passes straight
 * through, while the table's two flags and the matrix's single one are translated here. Charts
 * that a run recomputes are copies, so the request's own charts stay as they were.
 */
#include "reports/report_run.h"

#include "reports/progression_table.h"
#include "reports/transit_graph.h"

namespace radix {

ReportOutcome RunTransitGraphReport(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  GraphRunInput input;
  input.configuration = SelectGraphType(request.graph_type, request.natal.marks);
  input.start_moment = request.start_moment;
  input.transit_slot = request.transit;
  input.column_label_extra = request.column_label_extra;
  GraphContext context{request.natal, request.options, request.aspects, request.tables};
  const GraphRunResult result = RunTransitGraph(input, context, sink, host);
  return {result.end, result.notes};
}

ReportOutcome RunProgressionTableReport(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  // The progressed charts are computed in a working copy of the transit
  // chart (its place is kept); the transit chart itself keeps its date.
  ChartSlot progressed = request.transit;
  const ProgressionTableResult result =
      PrintProgressionTable(request.natal, progressed, request.options, request.aspects, request.tables, sink, host);
  // Refused bytes outrank a stop: both flags are set when the user stops the table and the sink
  // then refuses the closing rule.
  const ReportEnd end = !result.outcome.delivered ? ReportEnd::kOutputFailed
                        : result.outcome.stopped ? ReportEnd::kStopped
                                                 : ReportEnd::kCompleted;
  return {end, result.notes};
}

ReportOutcome RunStateMatrixReport(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  const bool delivered = WriteStateMatrix(request.natal, StateMatrixDegreeLines(request.natal), request.matrix_target,
                                          sink, host);
  // The matrix reports only whether its bytes were delivered, so its notes stay empty.
  return {delivered ? ReportEnd::kCompleted : ReportEnd::kOutputFailed, {}};
}

}  // namespace radix
