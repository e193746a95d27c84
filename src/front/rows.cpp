/*
 * Writes charts as batch rows in tab-separated, CSV or JSON Lines form, and chooses the objects
 * that such rows show. BatchHeader and AppendBatchRow walk the same BatchColumns in the same
 * order, so a change to the columns of one needs the same change in the other. Longitudes and
 * signs both go through ShownLongitude, which keeps the printed digits and the sign in agreement.
 * ComputedMarks and DefaultObjects work on the marks: the first widens them to cover what a row
 * needs, the second derives the list of objects from them.
 */
#include "front/rows.h"

#include <charconv>
#include <cmath>

#include "front/tool_support.h"
#include "aspects/placement.h"
#include "base/cp866.h"
#include "base/fixed_text.h"
#include "chart/catalogue.h"
#include "ephemeris/chart_driver.h"
#include "sphere/calendar.h"

namespace radix {

// Rounding can reach the full circle: 359.9999997 becomes 360.000000, which is brought back to 0.
double ShownLongitude(double longitude) {
  const double rounded = std::round(longitude * 1e6) / 1e6;
  return rounded >= 360.0 ? rounded - 360.0 : rounded;
}

std::string LongitudeText(double longitude) { return FixedText(ShownLongitude(longitude), 6); }

// The sign is taken from the rounded value: 29.9999997 is printed as 30.000000 and so gets the
// sign that begins at 30. 0 stands for a longitude that was not computed.
int ShownSign(Longitude longitude) {
  return longitude.computed() ? SignOfLongitude(ShownLongitude(longitude.degrees())) : 0;
}

// The house is found from the unrounded longitude, unlike the sign. 0 means that the object or the
// houses were not computed.
int HouseOf(const Chart& chart, Longitude longitude, double cusp_orb) {
  if (!longitude.computed() || !chart.positions.houses_computed()) return 0;
  return HouseOfLongitude(chart.positions, longitude, cusp_orb);
}

namespace {

// JSON Lines falls to the tab too, but its rows write their own commas and do not use this.
char Separator(BatchFormat format) { return format == BatchFormat::kCsv ? ',' : '\t'; }

// 24 characters hold any 64-bit value with its sign (at most 20). to_chars writes no closing zero,
// so r.ptr marks the end.
void AppendInteger(std::string& out, long long value) {
  char text[24];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
  out.append(text, r.ptr);
}

// A text field: a backslash doubled, then control characters and bytes
// that are not UTF-8 as \xHH (ShownText), so that the text "\x1B" (written
// \\x1B) and a real ESC (written \x1B) stay apart and a reader can undo
// it; then quoted as the format needs.
void AppendText(std::string& out, BatchFormat format, std::string_view utf8) {
  // Doubling comes before ShownText; done after it, the backslashes of its own \xHH would be
  // doubled as well.
  std::string doubled;
  doubled.reserve(utf8.size());
  for (const char c : utf8) {
    if (c == '\\') doubled += '\\';
    doubled += c;
  }
  const std::string shown = ShownText(doubled);
  if (format == BatchFormat::kJsonl) {
    AppendJsonString(out, shown);
  } else if (format == BatchFormat::kCsv && shown.find_first_of(",\"") != std::string::npos) {
    // A quote inside a CSV field is written twice: a"b becomes "a""b". Line breaks need no
    // quoting, as ShownText has already turned them into \xHH.
    out += '"';
    for (const char c : shown) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  } else {
    out += shown;
  }
}

void AppendLongitude(std::string& out, BatchFormat format, Longitude longitude) {
  if (!longitude.computed()) {
    // The other formats leave the cell empty; the caller has written the separator, so the column
    // count holds.
    if (format == BatchFormat::kJsonl) out += "null";
    return;
  }
  AppendFixed(out, ShownLongitude(longitude.degrees()), 6);
}

// The chart's date; a day its month does not have as the days run on (the
// moment's date), as the chart was computed.
std::string DateText(const ChartRecord& chart) {
  CalendarDate date{chart.year, chart.month, chart.day, 0.0};
  // As an example, 30 February 2001 is written as 2001-03-02.
  if (!DateExists(chart.year, chart.month, chart.day))
    date = DateFromMoment(MomentFromDate(chart.year, chart.month, chart.day, 0.0));
  std::string text;
  // The year is written without padding; month and day get two digits.
  AppendInteger(text, date.year);
  text += date.month < 10 ? "-0" : "-";
  AppendInteger(text, date.month);
  text += date.day < 10 ? "-0" : "-";
  AppendInteger(text, date.day);
  return text;
}

std::string_view ObjectName(ObjectId object) { return ObjectRecordOf(object).name; }

// The cusps of the houses other than 1, 4, 7 and 10.
bool IsIntermediateCusp(ObjectId object) {
  for (int k = 1; k <= 12; ++k)
    if (k % 3 != 1 && kCuspObject[static_cast<std::size_t>(k)] == object) return true;
  return false;
}

}  // namespace

// A daily motion with 6 decimals; empty (null in JSON) when there is none.
void AppendSpeed(std::string& out, BatchFormat format, const ObjectArray<double>* motions, ObjectId object) {
  // A missing table becomes NAN, so it takes the same path as an object without a finite motion.
  const double v = motions ? (*motions)[object] : NAN;
  if (std::isfinite(v)) {
    AppendFixed(out, v, 6);
  } else if (format == BatchFormat::kJsonl) {
    out += "null";
  }
}

// JSON Lines needs no header, as its keys stand in every row. With origin, speeds and 10 objects
// the line has 8 + 40 + 12 = 60 columns.
std::string BatchHeader(const BatchColumns& columns) {
  if (columns.format == BatchFormat::kJsonl) return {};
  const char separator = Separator(columns.format);
  std::string out;
  for (const char* name : {"file", "line", "name", "date", "hour", "latitude", "longitude", "moment"}) {
    if (!columns.origin && (std::string_view(name) == "file" || std::string_view(name) == "line")) continue;
    if (!out.empty()) out += separator;
    out += name;
  }
  for (const ObjectId object : columns.objects) {
    const std::string name(ObjectName(object));
    for (const char* suffix : {"", " sign", " house", " speed"}) {
      if (std::string_view(suffix) == " speed" && !columns.speeds) continue;
      out += separator;
      AppendText(out, columns.format, name + suffix);
    }
  }
  for (int k = 1; k <= 12; ++k) {
    out += separator;
    out += "cusp ";
    AppendInteger(out, k);
  }
  out += '\n';
  return out;
}

// Adds one complete line to the end of out and leaves what is already there. motions may be null;
// the speed fields are then empty or null.
void AppendBatchRow(const BatchColumns& columns, std::string_view file, long long line, const Chart& chart,
                    std::string& out, const ObjectArray<double>* motions) {
  const ChartRecord& record = chart.record();
  const BatchFormat format = columns.format;
  const bool json = format == BatchFormat::kJsonl;
  const char separator = Separator(format);
  bool first_field = true;
  // Starts a field: in JSON the key after an opening brace or a comma, otherwise just the
  // separator, with none before the first. It works the same whether the row begins with "file" or
  // with "name".
  const auto field = [&](const char* key) {
    if (json) {
      out += first_field ? "{\"" : ",\"";
      out += key;
      out += "\":";
    } else if (!first_field) {
      out += separator;
    }
    first_field = false;
  };
  if (columns.origin) {
    field("file");
    AppendText(out, format, file);
    field("line");
    AppendInteger(out, line);
  }
  field("name");
  AppendText(out, format, Cp866ToUtf8(record.name));
  field("date");
  AppendText(out, format, DateText(record));
  field("hour");
  AppendFixed(out, record.time_of_day, 6);
  field("latitude");
  AppendFixed(out, record.geo_latitude, 6);
  field("longitude");
  AppendFixed(out, record.geo_longitude, 6);
  field("moment");
  AppendFixed(out, record.moment, 12);
  // The settings appear only in JSON, since the header has no columns for them. A delta_t on the
  // positions is what marks the chart as precise.
  if (json && columns.settings) {
    const std::optional<double> delta_t = chart.positions.precise_delta_t;
    out += delta_t ? ",\"ephemeris\":\"precise\",\"delta_t\":" : ",\"ephemeris\":\"theory\"";
    if (delta_t) AppendFixed(out, *delta_t, 3);
    if (chart.positions.houses_computed()) {
      out += chart.positions.house_latitude == HouseLatitude::kGeographic ? ",\"house_latitude\":\"geographic\""
                                                                          : ",\"house_latitude\":\"geocentric\"";
    }
  }

  if (json) out += ",\"objects\":[";
  bool first = true;
  for (const ObjectId object : columns.objects) {
    const Longitude l = chart.positions[object];
    const int sign = ShownSign(l);
    const int house = HouseOf(chart, l, columns.cusp_orb);
    if (json) {
      out += first ? "{\"id\":" : ",{\"id\":";
      AppendInteger(out, Index(object));
      out += ",\"name\":";
      AppendJsonString(out, ObjectName(object));
      out += ",\"longitude\":";
      AppendLongitude(out, format, l);
      out += ",\"sign\":";
      AppendInteger(out, sign);
      out += ",\"house\":";
      AppendInteger(out, house);
      if (columns.speeds) {
        out += ",\"speed\":";
        AppendSpeed(out, format, motions, object);
      }
      out += '}';
    } else {
      out += separator;
      AppendLongitude(out, format, l);
      out += separator;
      AppendInteger(out, sign);
      out += separator;
      AppendInteger(out, house);
      if (columns.speeds) {
        out += separator;
        AppendSpeed(out, format, motions, object);
      }
    }
    first = false;
  }
  if (json) out += "],\"cusps\":[";
  for (int k = 1; k <= 12; ++k) {
    // The first JSON cusp follows the opening bracket without a comma; in the other formats each
    // cusp follows an earlier column and needs its separator.
    if (!json || k > 1) out += json ? ',' : separator;
    AppendLongitude(out, format, chart.positions.cusp(k));
  }
  out += json ? "]}\n" : "\n";
}

// A house latitude counts as soon as it is set, whichever of its values it holds.
bool NamesSettings(const ChartOptions& options) {
  return options.ephemeris != EphemerisTier::kTheory || options.house_latitude.has_value();
}

// Only marks of 0 are raised, so marks already chosen keep their value. All twelve cusps are
// included because each row ends with them, even when none is among the objects.
ObjectMarks ComputedMarks(const ObjectMarks& marks, const std::vector<ObjectId>& objects) {
  ObjectMarks computed = marks;
  for (const ObjectId object : objects)
    if (computed[object] == 0) computed[object] = kMarkCounted;
  for (int k = 1; k <= 12; ++k) {
    const ObjectId cusp = kCuspObject[static_cast<std::size_t>(k)];
    if (computed[cusp] == 0) computed[cusp] = kMarkCounted;
  }
  return computed;
}

// Keeps the order of kAllObjects. The intermediate cusps are left out because the row's cusp
// columns carry them; cusps 1, 4, 7 and 10 stay as objects when computed.
std::vector<ObjectId> DefaultObjects(const ObjectMarks& marks, const ChartOptions& options) {
  const ObjectArray<bool> computed = ComputedObjects(marks, options);
  std::vector<ObjectId> objects;
  for (ObjectId k : kAllObjects)
    if (computed[k] && !IsIntermediateCusp(k)) objects.push_back(k);
  return objects;
}

}  // namespace radix
