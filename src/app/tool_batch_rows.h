// The rows of radix-tool batch: one chart a row in TSV, CSV or JSON Lines.
//
// The columns: the input file and line number, the chart's name (UTF-8),
// its Greenwich date (Y-MM-DD) and hour (decimal, 6 decimals), latitude and
// longitude (degrees, 6 decimals), the moment (12 decimals), then for each
// object asked for its longitude (6 decimals, in [0, 360); empty, or null
// in JSON, when it was not computed), sign 1..12 and house 1..12 (0 when
// none), then the twelve cusps. TSV and CSV start with a header row naming
// the columns. Text fields go through ShownText (control characters as
// \xHH); CSV quotes a field that holds a comma or a quote, JSON escapes as
// JSON does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_slot.h"

namespace radix {

enum class BatchFormat { kTsv, kCsv, kJsonl };

struct BatchColumns {
  BatchFormat format = BatchFormat::kTsv;
  std::vector<ObjectId> objects;  // in the order of their columns
  double cusp_orb = 5.0;     // for the houses of the objects
};

// The header row (nothing for JSON Lines), with its line end.
std::string BatchHeader(const BatchColumns& columns);

// Appends the row of a computed chart, with its line end.
void AppendBatchRow(const BatchColumns& columns, std::string_view file, long long line, const ChartSlot& chart,
                    std::string& out);

}  // namespace radix
