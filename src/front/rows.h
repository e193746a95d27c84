// The rows of radix-tool batch: one chart a row in TSV, CSV or JSON Lines
// (radix-tool chart --format json writes the JSON row without its file and
// line), and how a longitude, its sign and its house are written.
//
// The columns: the input file and line number, the chart's name (UTF-8),
// its Greenwich date (Y-MM-DD) and hour (decimal, 6 decimals), latitude and
// longitude (degrees, 6 decimals), the moment (12 decimals), then for each
// object asked for its longitude (6 decimals, in [0, 360); empty, or null
// in JSON, when it was not computed), sign 1..12 and house 1..12 (0 when
// none), then the twelve cusps. TSV and CSV start with a header row naming
// the columns. Text fields are escaped the same way in every format: a
// backslash as \\, control characters and bytes that are not UTF-8 as
// \xHH; then CSV quotes a field that holds a comma or a quote, JSON escapes
// as JSON does. A field that starts with = + - @ is written as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_options.h"
#include "chart/chart_record.h"
#include "ephemeris/chart_driver.h"

namespace radix {

enum class BatchFormat { kTsv, kCsv, kJsonl };

struct BatchColumns {
  BatchFormat format = BatchFormat::kTsv;
  std::vector<ObjectId> objects;  // in the order of their columns
  double cusp_orb = 5.0;     // for the houses of the objects
  bool origin = true;        // the file and line columns first
  bool speeds = false;       // each object's daily motion after its house (radix-tool batch --speeds)
  // JSON: name the ephemeris (and TT - UT), and the latitude of the houses,
  // after the moment; set where the options are not the defaults.
  bool settings = false;
};

// Whether the chart options are other than the defaults in what they say
// about the ephemeris and the houses' latitude.
bool NamesSettings(const ChartOptions& options);

// A longitude as it is written, rounded to 6 decimals and kept in [0, 360):
// its sign is taken from this value, so that the two never disagree at a
// sign boundary.
double ShownLongitude(double longitude);
// That value with 6 decimals.
std::string LongitudeText(double longitude);
// Its sign 1..12, 0 when not computed.
int ShownSign(Longitude longitude);
// The house 1..12 holding the longitude with the cusp orb; 0 when it or the
// houses were not computed.
int HouseOf(const Chart& chart, Longitude longitude, double cusp_orb);

// The header row (nothing for JSON Lines), with its line end.
std::string BatchHeader(const BatchColumns& columns);

// Appends the row of a computed chart, with its line end (file and line
// only with columns.origin).
// With columns.speeds, `motions` holds each object's daily motion (NaN:
// none, written empty or null).
void AppendBatchRow(const BatchColumns& columns, std::string_view file, long long line, const Chart& chart,
                    std::string& out, const ObjectArray<double>* motions = nullptr);

// The objects a row holds by default: every object a chart of these marks
// computes (ComputedObjects: what the chart view shows, the White and Black
// Moon with the Moon among them), less the cusps but those of houses 1, 4,
// 7 and 10 (the twelve cusps follow every row anyway).
std::vector<ObjectId> DefaultObjects(const ObjectMarks& marks, const ChartOptions& options);
// The marks the rows' charts are computed with: `marks`, every object of
// `objects`, and the cusps (every row has its houses).
ObjectMarks ComputedMarks(const ObjectMarks& marks, const std::vector<ObjectId>& objects);

}  // namespace radix
