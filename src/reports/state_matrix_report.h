// The state matrix as a report: its parameter, the printer stream or the
// .grd file's text, and its record of the report table.
#pragma once

#include "reports/report_module.h"
#include "reports/state_matrix.h"

namespace radix {

struct StateMatrixParameters {
  StateMatrixTarget target = StateMatrixTarget::kFile;
};

struct StateMatrixReport {
  using Parameters = StateMatrixParameters;
  static const ReportRecord& Record();
};

}  // namespace radix
