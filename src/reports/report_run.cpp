/*
 * Runs the reports in two steps: each run function first builds the report's data from the natal
 * chart and the request, then hands that data either to the JSON Lines text or to the printing
 * writer. Both formats therefore show the same computed values. What the writer or the sink
 * returns is turned into a ReportEnd, and the notes of computed charts travel with it in the
 * outcome. The host is passed on to the printing writers only.
 */
#include "reports/report_run.h"

#include "reports/graph_printout.h"
#include "reports/progression_table.h"
#include "reports/report_json.h"
#include "reports/transit_graph.h"

namespace radix {

namespace {

// JSON Lines go out in a single write, so such a run ends as completed or failed and never as
// stopped.
ReportEnd Delivered(bool delivered) { return delivered ? ReportEnd::kCompleted : ReportEnd::kOutputFailed; }

}  // namespace

ReportOutcome RunTransitGraphReport(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  GraphContext context{request.natal, request.options, request.aspects, request.tables};
  const TransitGraphData data = BuildTransitGraph(SelectGraphType(request.graph_type, request.natal.marks),
                                                  request.transit, request.start_moment, context);
  if (request.format == ReportFormat::kJsonLines)
    return {Delivered(sink.Write(TransitGraphJsonLines(data))), data.notes};
  // The printing writer returns its own notes, which are the ones reported on this path; the JSON
  // path takes them from the data.
  const GraphRunResult result =
      WriteTransitGraph(data, GraphHeaderLine(request.natal), request.column_label_extra, sink, host);
  return {result.end, result.notes};
}

ReportOutcome RunProgressionTableReport(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  // The progressed charts are computed in a working copy of the transit
  // chart (its place is kept); the transit chart itself keeps its date.
  ChartSlot progressed = request.transit;
  const ProgressionTableData data =
      BuildProgressionTable(request.natal, progressed, request.options, request.aspects, request.tables);
  if (request.format == ReportFormat::kJsonLines)
    return {Delivered(sink.Write(ProgressionTableJsonLines(data))), data.notes};
  const ProgressionOutcome outcome = WriteProgressionTable(request.natal, data, sink, host);
  // Failed delivery is tested before the stop, so a run that was both stopped and undelivered
  // counts as kOutputFailed.
  const ReportEnd end = !outcome.delivered ? ReportEnd::kOutputFailed
                        : outcome.stopped  ? ReportEnd::kStopped
                                           : ReportEnd::kCompleted;
  return {end, data.notes};
}

// No chart is computed here, so the notes stay empty. The matrix target matters only to the
// printer format.
ReportOutcome RunStateMatrixReport(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  const MatrixDegrees degrees = StateMatrixOf(request.natal);
  if (request.format == ReportFormat::kJsonLines) return {Delivered(sink.Write(StateMatrixJsonLines(degrees))), {}};
  return {Delivered(WriteStateMatrix(request.natal, DegreeLinesOf(degrees), request.matrix_target, sink, host)), {}};
}

}  // namespace radix
