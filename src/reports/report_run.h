// One way to run each report: a ReportRequest (the computed natal chart,
// the transit chart's record, the chart options, the aspects and the
// report's own choices), a byte sink and a host give a ReportOutcome (how
// it ended and the notes of the charts it computed). The workstation's F5
// and radix-tool call these through the job pipeline (src/jobs).
#pragma once

#include "aspects/aspect_set.h"
#include "chart/chart_options.h"
#include "chart/chart_slot.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/table_files.h"
#include "reports/graph_run.h"
#include "reports/report_io.h"
#include "reports/state_matrix.h"

namespace radix {

// The reports, as their rows of the report table (report_table.h) stand.
enum class ReportId { kTransitGraph, kProgressionTable, kStateMatrix };

// What a report writes: the printer's bytes, or its data as JSON Lines
// (report_json.h).
enum class ReportFormat { kPrinter, kJsonLines };

struct ReportRequest {
  const ChartSlot& natal;         // computed: its record, marks and positions
  const ChartSlot& transit;       // the transit chart's record (its place); the working charts start from it
  const ChartOptions& options;    // what every chart the report computes is computed with
  const EphemerisTables& tables;
  AspectSet aspects = kStartAspects;
  ReportFormat format = ReportFormat::kPrinter;
  // The transit graph.
  int graph_type = 1;             // 1 near planets, 2 far planets
  double start_moment = 0.0;      // the graph's start
  int column_label_extra = 0;
  // The state matrix.
  StateMatrixTarget matrix_target = StateMatrixTarget::kFile;
};

struct ReportOutcome {
  ReportEnd end = ReportEnd::kCompleted;
  ChartNotes notes;  // what the report's chart computations reported, merged
};

ReportOutcome RunTransitGraphReport(const ReportRequest& request, ByteSink& sink, ReportHost& host);
ReportOutcome RunProgressionTableReport(const ReportRequest& request, ByteSink& sink, ReportHost& host);
ReportOutcome RunStateMatrixReport(const ReportRequest& request, ByteSink& sink, ReportHost& host);

}  // namespace radix
