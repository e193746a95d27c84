/*
 * Prints a computed transit graph: the header goes out first, then each row is drawn into one
 * shared band, which is printed and emptied whenever DrawGraphRow reports it complete. A refused
 * write or a stop request ends the loop early, and the result still tells how far the run came.
 */
#include "reports/graph_run.h"

#include "reports/graph_printout.h"
#include "reports/report_chart.h"

namespace radix {

namespace {

constexpr int kHeaderPauseMilliseconds = 100;

}  // namespace

GraphRunResult WriteTransitGraph(const TransitGraphData& data, std::string_view header, int column_label_extra,
                                 ByteSink& sink, ReportHost& host) {
  GraphRunResult result;
  result.computations = data.computations;
  result.notes = data.notes;
  // The exits share this, so the counts reached so far go back with the reason for the end.
  const auto finish = [&](ReportEnd end) {
    result.end = end;
    return result;
  };
  if (!sink.Write(GraphHeaderBytes(header, data.configuration, column_label_extra)))
    return finish(ReportEnd::kOutputFailed);
  host.Pause(kHeaderPauseMilliseconds);
  GraphBand band;
  for (const GraphRowData& row : data.rows) {
    if (host.StopRequested()) return finish(ReportEnd::kStopped);
    const bool band_complete = DrawGraphRow(band, data.configuration, row);
    ++result.rows_drawn;
    if (!band_complete) continue;
    if (!PrintBand(band, column_label_extra, sink, host)) return finish(ReportEnd::kOutputFailed);
    ++result.bands_printed;
    // The same band takes the next rows, so it must start without the dots and labels just
    // printed.
    ClearBand(band);
    ClearColumnLabels(band);
  }
  return finish(ReportEnd::kCompleted);
}

GraphRunResult RunTransitGraph(const GraphRunInput& input, GraphContext& context, ByteSink& sink, ReportHost& host) {
  const TransitGraphData data =
      BuildTransitGraph(input.configuration, input.transit_place, input.start_moment, context);
  return WriteTransitGraph(data, GraphHeaderLine(context.natal), input.column_label_extra, sink, host);
}

}  // namespace radix
