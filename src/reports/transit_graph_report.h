// The transit graph as a report: its parameters (near or far planets, the
// start, the column labels' extra width, the transit record when one was
// given as it stands) and its record of the report table.
#pragma once

#include <optional>

#include "chart/chart_record.h"
#include "reports/report_module.h"
#include "sphere/calendar.h"

namespace radix {

struct TransitGraphParameters {
  int graph_type = 0;         // 1 near planets, 2 far planets; 0: not chosen (counts as 1)
  double start_moment = 0.0;  // the graph's start, GraphMoment
  bool start_given = false;
  int column_label_extra = 0;
  // The transit chart whose moment is the start, when one was named.
  std::optional<ChartRecord> transit;
};

struct TransitGraphReport {
  using Parameters = TransitGraphParameters;
  static const ReportRecord& Record();
};

// The transit graph's start as typed on the transit entry screen: a day 1
// becomes the 2nd (the screen stores it so). A transit chart taken from the
// list keeps its day 1 and starts the graph on the 1st.
CalendarDate TransitStartDate(CalendarDate typed);
// Its moment.
double TransitStartMoment(const CalendarDate& typed);

}  // namespace radix
