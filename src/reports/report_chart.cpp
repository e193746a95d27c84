/*
 * Joins the chart's name, moment and coordinates into one header line; the cut comes after the
 * joining, so a long name first costs the coordinates at the end.
 */
#include "reports/report_chart.h"

#include "base/text.h"
#include "chart/sexagesimal.h"

namespace radix {

std::string ReportHeaderLine(const Chart& natal, std::string_view time_scale) {
  return CutTo("  Name: " + PrintableText(natal.record().name) + "  " + FormatDateTime(natal.input.moment()) + " " +
                   std::string(time_scale) + "  " + "  Lat=" + FormatFixed(ToPacked(natal.input.geo_latitude()), 7, 4) +
                   " Long=" + FormatFixed(ToPacked(natal.input.geo_longitude()), 7, 4),
               kShortStringMax);
}

}  // namespace radix
