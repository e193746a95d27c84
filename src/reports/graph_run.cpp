/*
 * Computes the first time step before any output, then draws row after row into the band held by
 * the graph and prints it whenever GraphRow reports it complete; every exit passes through finish,
 * so the result also carries the computation count of a run cut short.
 */
#include "reports/graph_run.h"

#include "reports/graph_printout.h"
#include "reports/report_chart.h"

namespace radix {

namespace {

constexpr int kHeaderPauseMilliseconds = 100;

}  // namespace

GraphRunResult RunTransitGraph(const GraphRunInput& input, GraphContext& context, ByteSink& sink, ReportHost& host) {
  GraphRunResult result;
  TransitGraph graph = NewTransitGraph(input.configuration, input.transit_slot, input.start_moment);
  MergeChartNotes(result.notes, ComputeTransitStep(graph, context, graph.graph_moment));
  const auto finish = [&](ReportEnd end) {
    result.end = end;
    result.computations = graph.computations;
    return result;
  };
  if (!sink.Write(GraphHeaderBytes(GraphHeaderLine(context.natal), input.configuration, input.column_label_extra)))
    return finish(ReportEnd::kOutputFailed);
  host.Pause(kHeaderPauseMilliseconds);
  for (int row = 0; row <= kLastGraphRow; ++row) {
    if (host.StopRequested()) return finish(ReportEnd::kStopped);
    const bool band_complete = GraphRow(graph, context, row, result.notes);
    ++result.rows_drawn;
    if (!band_complete) continue;
    if (!PrintBand(graph, input.column_label_extra, sink, host)) return finish(ReportEnd::kOutputFailed);
    ++result.bands_printed;
    // Later rows draw into the same band and labels, so both are emptied here, after printing and
    // before the next row.
    ClearBand(graph);
    ClearColumnLabels(graph);
  }
  return finish(ReportEnd::kCompleted);
}

}  // namespace radix
