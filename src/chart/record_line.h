// The chart database line: one chart as one line of CP866 text, the format of
// the in-memory chart list and of every line of a database file:
//
//   NonName 2.4.1963.1:3000(55.0000,37.0000)
//   Name 9.7.1950.14:0520(-33.3000,-70.4000)
//   Name 1.1.2000.12:0000                    (latitude and longitude 0)
//
// The name (no spaces), one space, then the data word: day.month.year, ".",
// the packed Greenwich time with ":" for its point, and the packed latitude
// and longitude in brackets. Lines end with CR LF in the files; the functions
// here take and give the line without them.
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_record.h"

namespace radix {

// The data word of a record's line (date, time and place), built in a buffer
// of 50 characters: anything beyond is cut. No place part only when the
// latitude and the longitude are both 0 (a place on the equator or on the
// Greenwich meridian keeps its other coordinate).
inline constexpr std::size_t kRecordDataMax = 50;
std::string FormatRecordLine(const ChartRecord& record);

// Why a data word was refused.
enum class RecordLineError {
  kNone,
  kDay,        // missing, not a whole number, or outside 1..31
  kMonth,      // missing, not a whole number, or outside 1..12
  kYear,       // missing or not a whole number
  kTime,       // not a number, or outside -24..24 hours
  kPlace,      // "(" without a closing ")"
  kLatitude,   // missing, not a number, or outside -90..90
  kLongitude,  // missing, not a number, or outside -180..180
};

// Reads a data word into Day, Month, Year, TimeOfDay, GeoLatitude and
// GeoLongitude of the record, in that order. The time is noon when the word has
// none; latitude and longitude are 0 when it has no place. On a refusal the
// fields read before the faulty one are already set and the rest are as they
// were. The date goes in through SetChartDate, so the Moment is always the
// one of the date fields; Name, Marks and Longitudes are not touched.
RecordLineError ReadRecordData(std::string_view data, ChartRecord& record);
// ReadRecordData, true when the word was read whole.
bool ParseRecordLine(std::string_view data, ChartRecord& record);
// A short English text of the refusal, for batch output.
std::string_view RecordLineErrorText(RecordLineError error);
// The field a refusal names, as a problem carries it ("day", "month", "year",
// "time", "place", "latitude", "longitude"; "" for kNone), and back (kNone
// for a name that is none of them).
std::string_view RecordFieldName(RecordLineError error);
RecordLineError RecordLineErrorOfField(std::string_view field);

// The whole line of a record: Name, one space, FormatRecordLine; cut to the 255
// characters of a short string.
std::string WholeRecordLine(const ChartRecord& record);

// The first two words of a whole line, words being separated by spaces (runs
// of spaces and leading spaces are skipped; anything after the second word is
// ignored). Either word may be empty.
struct RecordLineWords {
  std::string name;
  std::string data;
};
RecordLineWords SplitRecordLine(std::string_view line);

}  // namespace radix
