// A chart whose positions a test sets by hand: its input is the record and
// the marks given, and it keeps those marks; no object is computed.
#pragma once

#include "ephemeris/chart_driver.h"

namespace radix::testing {

inline Chart HandChart(const ChartRecord& record = {}, const ObjectMarks& marks = {}) {
  Chart chart{ChartInput::OfRecord(record, marks), {}, {}};
  chart.positions.marks = marks;
  return chart;
}

}  // namespace radix::testing
