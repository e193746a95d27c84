// The progression table as a report: it takes nothing besides the chart
// options and the aspects; its record of the report table.
#pragma once

#include "reports/report_module.h"

namespace radix {

struct ProgressionTableParameters {};

struct ProgressionTableReport {
  using Parameters = ProgressionTableParameters;
  static const ReportRecord& Record();
};

}  // namespace radix
