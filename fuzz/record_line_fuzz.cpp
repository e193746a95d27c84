// A whole chart database line of arbitrary bytes: split into name and data,
// read, written back and read again. A line that reads must write a line
// that reads to the same chart (to the second the packed form keeps); only a
// place at exactly 0, 0 is not written at all.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/text.h"
#include "chart/record_line.h"
#include "chart/sexagesimal.h"
#include "sphere/calendar.h"
#include "fuzz_require.h"

namespace {

// One second of arc or time: the packed form keeps whole seconds.
constexpr double kSecond = 1.0 / 3600.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace radix;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const RecordLineWords words = SplitRecordLine(line);
  ChartRecord slot;
  slot.name = words.name;
  const RecordLineError error = ReadRecordData(words.data, slot);
  (void)RecordLineErrorText(error);
  // Whatever was read, the fields are written and converted without fault.
  const std::string data_word = FormatRecordLine(slot);
  Require(data_word.size() <= kRecordDataMax);
  const std::string whole = WholeRecordLine(slot);
  // The moment came in with the date fields.
  Require(slot.moment == MomentFromDate(slot.year, slot.month, slot.day, slot.time_of_day) ||
          std::isnan(slot.moment));
  (void)FormatDate(slot.moment);
  (void)FormatDateTime(slot.moment);
  (void)FormatDateTimeHMS(slot.moment);
  if (error != RecordLineError::kNone || slot.name.empty()) return 0;
  // A name so long that the whole line passes the 255 characters of a short
  // string loses its data word; no line of a file or of the entry screen is.
  if (slot.name.size() + 1 + kRecordDataMax > kShortStringMax) return 0;

  const RecordLineWords again_words = SplitRecordLine(whole);
  ChartRecord again;
  Require(again_words.name == slot.name);
  Require(ReadRecordData(again_words.data, again) == RecordLineError::kNone);
  Require(again.day == slot.day && again.month == slot.month && again.year == slot.year);
  Require(std::fabs(again.time_of_day - slot.time_of_day) <= kSecond);
  Require(std::fabs(again.geo_latitude - slot.geo_latitude) <= kSecond);
  Require(std::fabs(again.geo_longitude - slot.geo_longitude) <= kSecond);
  return 0;
}
