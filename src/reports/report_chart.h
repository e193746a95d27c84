// What the reports share about a chart: the header line of the natal chart.
#pragma once

#include <string>
#include <string_view>

#include "ephemeris/chart_driver.h"

namespace radix {

// The header line of the transit graph (time_scale "GMT") and of the
// progression table ("GMD"): the name (control characters as "_"), the
// natal date and time, latitude and longitude. Built as a short string, so
// a long name cuts it at 255 characters.
std::string ReportHeaderLine(const Chart& natal, std::string_view time_scale);

}  // namespace radix
