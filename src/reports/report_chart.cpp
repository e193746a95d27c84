/*
 * Builds the natal heading by joining all its fields first and cutting last, so an overlong name
 * costs the coordinates at the end before anything else.
 */
#include "reports/report_chart.h"

#include "base/text.h"
#include "chart/sexagesimal.h"

namespace radix {

std::string ReportHeaderLine(const ChartSlot& natal, std::string_view time_scale) {
  return CutTo("  Name: " + PrintableText(natal.name) + "  " + FormatDateTime(natal.moment) + " " +
                   std::string(time_scale) + "  " + "  Lat=" + FormatFixed(ToPacked(natal.geo_latitude), 7, 4) +
                   " Long=" + FormatFixed(ToPacked(natal.geo_longitude), 7, 4),
               kShortStringMax);
}

}  // namespace radix
