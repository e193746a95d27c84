#include "reports/report_run.h"

#include "reports/progression_table.h"
#include "reports/transit_graph.h"
#include "settings/settings.h"

namespace radix {

namespace {

// The options record the report pieces read.
Settings ReportSettings(const ReportRequest& request) {
  Settings settings;
  settings.chart = request.options;
  settings.current_aspects = request.aspects;
  settings.column_label_extra = request.column_label_extra;
  return settings;
}

}  // namespace

ReportOutcome RunTransitGraphReport(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  const Settings settings = ReportSettings(request);
  GraphRunInput input;
  input.configuration = SelectGraphType(request.graph_type, request.natal.marks);
  input.start_moment = request.start_moment;
  input.transit_slot = request.transit;
  input.column_label_extra = request.column_label_extra;
  GraphContext context{request.natal, settings, request.tables};
  const GraphRunResult result = RunTransitGraph(input, context, sink, host);
  return {result.end, result.notes};
}

ReportOutcome RunProgressionTableReport(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  const Settings settings = ReportSettings(request);
  // The progressed charts are computed in a working copy of the transit
  // chart (its place is kept); the transit chart itself keeps its date.
  ChartSlot progressed = request.transit;
  const ProgressionTableResult result =
      PrintProgressionTable(request.natal, progressed, settings, request.tables, sink, host);
  const ReportEnd end = !result.outcome.delivered ? ReportEnd::kOutputFailed
                        : result.outcome.stopped ? ReportEnd::kStopped
                                                 : ReportEnd::kCompleted;
  return {end, result.notes};
}

ReportOutcome RunStateMatrixReport(const ReportRequest& request, ByteSink& sink, ReportHost& host) {
  const bool delivered = WriteStateMatrix(request.natal, StateMatrixDegreeLines(request.natal), request.matrix_target,
                                          sink, host);
  return {delivered ? ReportEnd::kCompleted : ReportEnd::kOutputFailed, {}};
}

}  // namespace radix
