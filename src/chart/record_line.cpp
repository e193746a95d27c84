/*
 * Turns a ChartRecord into its line of text and back. Writing packs the time and coordinates,
 * joins them to the date and cuts the result to a fixed length. Reading splits the data word at
 * its first bracket, stores the date and time through SetChartDate, then checks and stores the
 * place, so a refused word can still leave the record partly changed. Refusals travel as
 * RecordLineError codes, which the later functions turn into texts or field names and back.
 */
#include "chart/record_line.h"

#include <cmath>
#include <optional>
#include <vector>

#include "base/text.h"
#include "chart/sexagesimal.h"

namespace radix {

namespace {

// Str(x:0:4) without a sign on zero.
std::string Packed4(double x) { return FormatFixed(ToPacked(x), 0, 4); }

// The packed text of a real word read back as decimal degrees or hours;
// nullopt when it is not a number.
std::optional<double> PackedWord(std::string_view word) {
  const auto value = ParseReal(word);
  if (!value) return std::nullopt;
  return FromPacked(*value);
}

// Compared with the unpacked hours, so 24:0000 passes while 23:7500, read as 23 + 75/60 = 24.25,
// is refused.
constexpr double kLargestTime = 24.0;

// Day, month, year and time of a data word's first part, in that order, into
// the record's date (its moment with it): a refused field and those after it
// keep their values.
RecordLineError ReadDateTime(std::string_view date_time, ChartRecord& record) {
  // The colon keeps the time in one piece here: 2.4.1963.1:3000 gives 2, 4, 1963 and 1:3000. Words
  // past the fourth are not looked at, so 2.4.1963.1.3000 reads as 1 h.
  const std::vector<std::string> words = SplitWords(date_time, ".");
  const auto word = [&words](std::size_t n) -> std::string_view {
    return n <= words.size() ? std::string_view(words[n - 1]) : std::string_view();
  };
  // The copies start from the record's values, so an early return in read leaves the later fields
  // as they were.
  std::int32_t day = record.day;
  std::int32_t month = record.month;
  std::int32_t year = record.year;
  double time = record.time_of_day;
  const auto read = [&]() -> RecordLineError {
    const auto d = ParseInteger(word(1));
    if (!d || *d < 1 || *d > 31) return RecordLineError::kDay;
    day = *d;
    const auto m = ParseInteger(word(2));
    if (!m || *m < 1 || *m > 12) return RecordLineError::kMonth;
    month = *m;
    const auto y = ParseInteger(word(3));
    if (!y) return RecordLineError::kYear;
    year = *y;
    time = 12.0;
    if (words.size() >= 4) {
      std::string text(word(4));
      if (const auto colon = text.find(':'); colon != std::string::npos) text[colon] = '.';
      const auto value = PackedWord(text);
      if (!value || std::fabs(*value) > kLargestTime) {
        // The noon default is already in time by now, so the record's own hour has to be put back.
        time = record.time_of_day;
        return RecordLineError::kTime;
      }
      time = *value;
    }
    return RecordLineError::kNone;
  };
  const RecordLineError error = read();
  // Runs after a refusal too: 5.13.2000 stores day 5 and keeps the old month, year and time.
  SetChartDate(record, year, month, day, time);
  return error;
}

}  // namespace

std::string FormatRecordLine(const ChartRecord& record) {
  std::string time = FormatFixed(ToPacked(record.time_of_day), 6, 4);
  if (const auto point = time.find('.'); point != std::string::npos) time[point] = ':';
  std::string data = FormatInteger(record.day) + "." + FormatInteger(record.month) + "." + FormatInteger(record.year) +
                     "." + time;
  if (record.geo_latitude != 0.0 || record.geo_longitude != 0.0)
    data += "(" + Packed4(record.geo_latitude) + "," + Packed4(record.geo_longitude) + ")";
  return CutTo(data, kRecordDataMax);
}

RecordLineError ReadRecordData(std::string_view data, ChartRecord& record) {
  const std::size_t open = data.find('(');
  const std::string_view date_time = data.substr(0, open);
  std::string_view place;
  bool place_closed = true;
  if (open != std::string_view::npos) {
    const std::size_t close = data.find(')', open + 1);
    place_closed = close != std::string_view::npos;
    if (place_closed) place = data.substr(open + 1, close - open - 1);
  }

  // The date is stored before the place is judged, so a missing closing bracket is reported with
  // the new date already in the record, and a date error hides any fault in the place.
  const RecordLineError date_error = ReadDateTime(date_time, record);
  if (date_error != RecordLineError::kNone) return date_error;

  if (!place_closed) return RecordLineError::kPlace;
  double latitude = 0.0;
  double longitude = 0.0;
  if (!place.empty()) {
    const std::vector<std::string> place_words = SplitWords(place, ",");
    const auto lat = place_words.size() >= 1 ? PackedWord(place_words[0]) : std::nullopt;
    if (!lat || std::fabs(*lat) > 90.0) return RecordLineError::kLatitude;
    latitude = *lat;
    record.geo_latitude = latitude;  // kept when the longitude is refused
    const auto lon = place_words.size() >= 2 ? PackedWord(place_words[1]) : std::nullopt;
    if (!lon || std::fabs(*lon) > 180.0) return RecordLineError::kLongitude;
    longitude = *lon;
  }
  // Also reached with no brackets or empty ones, where the zeros replace coordinates the record
  // held before.
  record.geo_latitude = latitude;
  record.geo_longitude = longitude;
  return RecordLineError::kNone;
}

bool ParseRecordLine(std::string_view data, ChartRecord& record) {
  return ReadRecordData(data, record) == RecordLineError::kNone;
}

std::string_view RecordLineErrorText(RecordLineError error) {
  switch (error) {
    case RecordLineError::kNone: return "no error";
    case RecordLineError::kDay: return "the day is missing or not a whole number from 1 to 31";
    case RecordLineError::kMonth: return "the month is missing or not a whole number from 1 to 12";
    case RecordLineError::kYear: return "the year is missing or not a whole number";
    case RecordLineError::kTime: return "the time is not a packed number of hours from -24 to 24";
    case RecordLineError::kPlace: return "the place has no closing \")\"";
    case RecordLineError::kLatitude: return "the latitude is missing or not a packed number from -90 to 90";
    case RecordLineError::kLongitude: return "the longitude is missing or not a packed number from -180 to 180";
  }
  return "unknown error";
}

namespace {

// Serves both lookups below, so codes and names can't drift apart. kNone has no row, which is why
// its name comes out empty; a new code needs a row here and a case in RecordLineErrorText.
constexpr struct {
  RecordLineError error;
  std::string_view field;
} kRecordFields[] = {
    {RecordLineError::kDay, "day"},           {RecordLineError::kMonth, "month"},
    {RecordLineError::kYear, "year"},         {RecordLineError::kTime, "time"},
    {RecordLineError::kPlace, "place"},       {RecordLineError::kLatitude, "latitude"},
    {RecordLineError::kLongitude, "longitude"},
};

}  // namespace

std::string_view RecordFieldName(RecordLineError error) {
  for (const auto& row : kRecordFields)
    if (row.error == error) return row.field;
  return {};
}

RecordLineError RecordLineErrorOfField(std::string_view field) {
  for (const auto& row : kRecordFields)
    if (row.field == field) return row.error;
  return RecordLineError::kNone;
}

std::string WholeRecordLine(const ChartRecord& record) {
  // The name is not cut on its own: with 230 characters of it and the space, only 24 are left for
  // the data.
  return CutTo(record.name + " " + FormatRecordLine(record), kShortStringMax);
}

RecordLineWords SplitRecordLine(std::string_view line) {
  // A space inside a name shifts the words: A B 1.1.2000 gives the name A and the data B.
  const std::vector<std::string> words = SplitWords(line, " ");
  RecordLineWords out;
  if (words.size() >= 1) out.name = words[0];
  if (words.size() >= 2) out.data = words[1];
  return out;
}

}  // namespace radix
