// What the reports share about a chart: one chart computation the way a
// report makes it (the working chart moved to a moment, given the report's
// marks, and computed) and the header line of the natal chart.
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_slot.h"
#include "ephemeris/chart_driver.h"

namespace radix {

// The header line of the transit graph (time_scale "GMT") and of the
// progression table ("GMD"): the name (control characters as "_"), the
// natal date and time, latitude and longitude. Built as a short string, so
// a long name cuts it at 255 characters.
std::string ReportHeaderLine(const ChartSlot& natal, std::string_view time_scale);

// The moment (with its date fields) and the marks, then ComputeSlotChart.
inline ChartNotes ComputeReportChart(ChartSlot& slot, double moment, const ObjectMarks& marks,
                                     const ChartOptions& options, const EphemerisTables& tables) {
  SetChartMoment(slot, moment);
  slot.marks = marks;
  return ComputeSlotChart(slot, options, tables);
}

}  // namespace radix
