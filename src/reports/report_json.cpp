/*
 * Writes the reports' data as JSON lines: one object for each printed graph row, each table year
 * or each degree of the matrix, closed by a line feed. Small helpers append to one growing string.
 * They put no comma before what they add, so the caller sets the separators; AppendCodes is the
 * exception, starts with a comma and therefore cannot write the first member of an object.
 */
#include "reports/report_json.h"

#include <cstdio>

#include "base/cp866.h"
#include "base/fixed_text.h"
#include "chart/catalogue.h"
#include "reports/graph_printout.h"

namespace radix {

namespace {

// Every text written here is a catalogue's (English object names, the
// state matrix's item texts): no quote, backslash or control character
// needs escaping.
void AppendText(std::string& out, std::string_view text) {
  out += '"';
  out += text;
  out += '"';
}

void AppendKey(std::string& out, std::string_view key) {
  AppendText(out, key);
  out += ':';
}

void AppendNumber(std::string& out, std::string_view key, long long value) {
  AppendKey(out, key);
  out += std::to_string(value);
}

void AppendReal(std::string& out, std::string_view key, double value, int decimals) {
  AppendKey(out, key);
  AppendFixed(out, value, decimals);
}

// Gives two members for one object: with the key "natal", the number goes under "natal" and the
// catalogue's name under "natal_name".
void AppendObject(std::string& out, std::string_view key, ObjectId object) {
  AppendNumber(out, key, Index(object));
  out += ',';
  AppendKey(out, std::string(key) + "_name");
  AppendText(out, ObjectRecordOf(object).name);
}

std::string DateText(const CalendarDate& date) {
  // The text is cut at 31 characters rather than written past the buffer. Month and day are
  // padded: 1963, 4, 2 gives 1963-04-02.
  char text[32];
  std::snprintf(text, sizeof text, "%d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// The printed rows: those of the bands that reach the paper.
constexpr int kPrintedRows = (kLastGraphRow + 1) / kBandHeight * kBandHeight;

// "natal", "transit" (the column's body) and "aspect" of one entry.
void AppendGraphPair(std::string& out, const TransitGraphData& data, ObjectId natal, int column, int aspect) {
  AppendObject(out, "natal", natal);
  out += ',';
  // An entry holds only the number of its graph column; the configuration tells which body stands
  // there.
  AppendObject(out, "transit", data.configuration.column_objects[static_cast<std::size_t>(column)]);
  out += ',';
  AppendNumber(out, "aspect", aspect);
}

void AppendGraphRow(std::string& out, const TransitGraphData& data, const GraphRowData& row) {
  out += '{';
  AppendNumber(out, "row", row.row);
  out += ',';
  AppendReal(out, "moment", row.moment, 12);
  out += ',';
  AppendKey(out, "date");
  AppendText(out, DateText(row.date));
  out += ',';
  AppendReal(out, "hour", row.date.hour, 6);
  out += ",\"aspects\":[";
  for (std::size_t i = 0; i < row.aspects.size(); ++i) {
    const GraphAspect& a = row.aspects[i];
    // The comma goes before every entry but the first, because JSON allows none after the last.
    out += i == 0 ? "{" : ",{";
    AppendGraphPair(out, data, a.natal, a.column, a.aspect);
    out += ',';
    AppendReal(out, "difference", a.difference, 6);
    out += '}';
  }
  out += "],\"events\":[";
  for (std::size_t i = 0; i < row.events.size(); ++i) {
    const GraphEvent& e = row.events[i];
    out += i == 0 ? "{" : ",{";
    AppendGraphPair(out, data, e.natal, e.column, e.aspect);
    out += e.entered ? ",\"entered\":true}" : ",\"entered\":false}";
  }
  out += "]}\n";
}

void AppendCodes(std::string& out, std::string_view key, const ObjectArray<std::int8_t, kAspectedObjectCount>& codes) {
  out += ',';
  AppendKey(out, key);
  out += '[';
  // Codes of 0 are left out, so the index cannot tell which entry is the first one written; this
  // flag does.
  bool first = true;
  for (int j = 0; j < kAspectedObjectCount; ++j) {
    const int code = codes[ObjectAt(j)];
    if (code == 0) continue;
    out += first ? "{" : ",{";
    first = false;
    AppendNumber(out, "object", j);
    out += ',';
    AppendNumber(out, "code", code);
    out += '}';
  }
  out += ']';
}

std::string_view KindText(MatrixItem::Kind kind) {
  switch (kind) {
    case MatrixItem::Kind::kObject: return "object";
    case MatrixItem::Kind::kAspectPoint: return "point";
    case MatrixItem::Kind::kMidpoint: return "midpoint";
  }
  // Reached only by a value outside the three kinds.
  return "";
}

}  // namespace

std::string TransitGraphJsonLines(const TransitGraphData& data) {
  std::string out;
  // With rows 0..700 and bands of 8 rows the limit is 701 / 8 * 8 = 696, so rows 696..700 are left
  // out here as they are on paper.
  for (const GraphRowData& row : data.rows)
    if (row.row < kPrintedRows) AppendGraphRow(out, data, row);
  return out;
}

std::string ProgressionTableJsonLines(const ProgressionTableData& data) {
  std::string out;
  // Unlike the printed table, this gives year 0 and the unchanged years too.
  for (std::size_t i = 0; i < data.years.size(); ++i) {
    const ProgressionStates& states = data.years[i];
    out += '{';
    AppendNumber(out, "year", data.start.year + static_cast<long long>(i));
    out += ',';
    // The moments are not stored with the states, so this must stay the same formula as in
    // ProgressionTableOf.
    AppendReal(out, "moment", data.start.moment + static_cast<double>(i) * kOneDay, 12);
    // Year 0 has nothing before it and counts as unchanged; testing i first also keeps i - 1 from
    // running below the start of the vector.
    out += i > 0 && states != data.years[i - 1] ? ",\"changed\":true" : ",\"changed\":false";
    out += ",\"bodies\":[";
    // A body without a longitude keeps its place in the list, with sign 0, house 0 and no codes.
    for (std::size_t k = 0; k < states.size(); ++k) {
      const ProgressionState& state = states[k];
      out += k == 0 ? "{" : ",{";
      AppendObject(out, "body", kProgressedBodies[k]);
      out += ',';
      AppendNumber(out, "sign", state.sign);
      out += ',';
      AppendNumber(out, "house", state.house);
      AppendCodes(out, "progressed", state.progressed);
      AppendCodes(out, "natal", state.natal);
      out += '}';
    }
    out += "]}\n";
  }
  return out;
}

std::string StateMatrixJsonLines(const MatrixDegrees& degrees) {
  std::string out;
  for (std::size_t d = 0; d < degrees.size(); ++d) {
    out += '{';
    AppendNumber(out, "degree", static_cast<long long>(d));
    out += ',';
    // Whole-number division by 30: degree 29 still belongs to sign 1, degree 30 to sign 2.
    AppendNumber(out, "sign", static_cast<long long>(d / 30 + 1));
    out += ",\"items\":[";
    for (std::size_t i = 0; i < degrees[d].size(); ++i) {
      const MatrixItem& item = degrees[d][i];
      out += i == 0 ? "{" : ",{";
      AppendKey(out, "kind");
      AppendText(out, KindText(item.kind));
      out += ',';
      AppendObject(out, "object", item.object);
      // The second object is written for midpoints only and the aspect for aspect points only, so
      // a reader must look at the kind first.
      if (item.kind == MatrixItem::Kind::kMidpoint) {
        out += ',';
        AppendObject(out, "other", item.other);
      }
      if (item.kind == MatrixItem::Kind::kAspectPoint) {
        out += ',';
        AppendNumber(out, "aspect", item.aspect);
      }
      out += ',';
      AppendReal(out, "longitude", item.longitude, 6);
      out += ',';
      AppendKey(out, "text");
      // The item's text is in code page 866, while JSON is read as UTF-8, so it is converted
      // before it is appended.
      AppendText(out, Cp866ToUtf8(MatrixItemText(item)));
      out += '}';
    }
    out += "]}\n";
  }
  return out;
}

}  // namespace radix
