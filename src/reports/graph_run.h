// One whole run of the transit graph into a byte sink: its data built
// (transit_graph.h), then the header and column-name lines and rows 0..700
// drawn with a band printed at every 8th row (87 bands; rows 696..700 are
// drawn but not printed). The host is asked between two rows whether to
// stop; a stopped run prints nothing more (the partly drawn band is
// dropped).
#pragma once

#include <string_view>

#include "ephemeris/chart_driver.h"
#include "reports/report_io.h"
#include "reports/transit_graph.h"

namespace radix {

enum class ReportEnd {
  kCompleted,
  kStopped,       // the host asked to stop
  kOutputFailed,  // the sink refused bytes
};

struct GraphRunResult {
  ReportEnd end = ReportEnd::kCompleted;
  int rows_drawn = 0;
  int bands_printed = 0;
  int computations = 0;  // transit charts computed
  ChartNotes notes;      // what the chart computations reported, merged
};

// What a run is given besides the sink and the host.
struct GraphRunInput {
  GraphConfiguration configuration;  // from SelectGraphType
  double start_moment = 0.0;        // GraphMoment at the start
  ChartRecord transit_place;        // the transit chart's record: the place of its charts
  int column_label_extra = 0;
};

// The printout of a graph's data: the header bytes, then the rows drawn
// and printed band by band, the host asked before each row.
GraphRunResult WriteTransitGraph(const TransitGraphData& data, std::string_view header, int column_label_extra,
                                 ByteSink& sink, ReportHost& host);

// BuildTransitGraph, then WriteTransitGraph with the natal chart's header.
GraphRunResult RunTransitGraph(const GraphRunInput& input, GraphContext& context, ByteSink& sink, ReportHost& host);

}  // namespace radix
