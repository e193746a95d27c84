// What the reports ask of a chart: whether an object has a longitude at all,
// and one chart computation the way a report makes it.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "chart/chart_slot.h"
#include "ephemeris/chart_driver.h"

namespace radix {

// True for a longitude the chart computed: not kNotComputed and a number. An
// object without one takes no part in any report.
inline bool IsComputedLongitude(double longitude) {
  return longitude != kNotComputed && std::isfinite(longitude);
}

// The header line of the transit graph (time_scale "GMT") and of the
// progression table ("GMD"): the name (control characters as "_"), the
// natal date and time, latitude and longitude. Built as a short string, so
// a long name cuts it at 255 characters.
std::string ReportHeaderLine(const ChartSlot& natal, std::string_view time_scale);

// ResetLongitudes, the moment (with its date fields) and the marks,
// ComputeChart.
inline ChartResult ComputeReportChart(ChartSlot& slot, double moment, const ObjectMarks& marks,
                                      const Settings& settings, const EphemerisTables& tables) {
  ResetLongitudes(slot);
  SetChartMoment(slot, moment);
  slot.marks = marks;
  return ComputeChart(slot, settings, tables);
}

// Adds what `more` reports to `notes`, keeping the first of each kind: a
// report computes many charts and tells of each problem once.
inline void MergeChartNotes(ChartResult& notes, const ChartResult& more) {
  if (!notes.pluto_table_problem) notes.pluto_table_problem = more.pluto_table_problem;
  if (!notes.chiron_table_problem) notes.chiron_table_problem = more.chiron_table_problem;
  notes.houses_at_pole = notes.houses_at_pole || more.houses_at_pole;
  if (more.house_fallback && !notes.house_fallback) {
    notes.house_fallback = true;
    notes.house_system_used = more.house_system_used;
  }
}

}  // namespace radix
