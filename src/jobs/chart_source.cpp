/*
 * Turns a chart source of any kind into one record, with notes for the user, or gives the problem
 * when the input does not read. Lines go through ReadChartLine, which converts them to CP866,
 * refuses extra words and leaves the fields and their checks to ReadToolRecordLine; typed and
 * computed sources have their record copied as it is. RecordLineFromArguments serves callers that
 * hold separate arguments and uses the same conversion.
 */
#include "jobs/chart_source.h"

#include <algorithm>
#include <cmath>

#include "base/cp866.h"
#include "base/shown_text.h"
#include "base/text.h"
#include "chart/record_line.h"

namespace radix {

namespace {

std::string DateText(const ChartRecord& slot) {
  return std::to_string(slot.day) + "." + std::to_string(slot.month) + "." + std::to_string(slot.year);
}

}  // namespace

Status ReadChartSource(const ChartSource& source, ChartRecord& record, std::vector<std::string>& notes) {
  switch (source.kind) {
    case ChartSource::Kind::kRecordLine:
    case ChartSource::Kind::kDatabaseLine:
      return ReadChartLine(source.line, record, &notes);
    case ChartSource::Kind::kFields:
    case ChartSource::Kind::kComputed:
      break;
  }
  record = source.record;
  return {};
}

Status Cp866FromArgument(std::string_view argument, std::string& cp866) {
  if (!argument.empty() && argument.back() == '\r') argument.remove_suffix(1);
  // Plain ASCII is the same bytes in both (most database lines).
  if (std::all_of(argument.begin(), argument.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    cp866.assign(argument);
    return {};
  }
  if (!IsUtf8(argument)) {
    cp866 = std::string(argument);  // the bytes of a database file
    return {};
  }
  cp866 = Cp866FromUtf8(argument);
  // Converting back and comparing finds characters that CP866 could not hold. The output has
  // already been overwritten when this problem is returned.
  if (Cp866ToUtf8(cp866) != argument) return ValueProblem(ProblemCode::kRecordCharacters, "", std::string(argument));
  return {};
}

Status RecordLineFromArguments(std::span<const std::string> positional, std::string& line) {
  line.clear();
  // No arguments is not a problem here: the line is left empty for the caller to deal with.
  if (positional.empty()) return {};
  if (Status read = Cp866FromArgument(positional[0], line); !read) return read;
  std::size_t used = 1;
  // NAME DATA as two words: the first argument is the name alone.
  if (positional.size() >= 2 && SplitRecordLine(line).data.empty()) {
    std::string data;
    if (Status read = Cp866FromArgument(positional[1], data); !read) return read;
    line += " " + data;
    used = 2;
  }
  // The problem names the first argument left over: the second when the first held a whole line,
  // otherwise the third.
  if (used < positional.size()) return ValueProblem(ProblemCode::kExtraArgument, "the record line", positional[used]);
  return {};
}

Status ReadToolRecordLine(std::string_view line, ChartRecord& slot, std::vector<std::string>& notes) {
  const RecordLineWords words = SplitRecordLine(line);
  if (words.name.empty()) return Problem{.code = ProblemCode::kRecordEmpty};
  if (words.data.empty()) return Problem{.code = ProblemCode::kRecordWithoutDate};
  slot.name = words.name;
  const RecordLineError error = ReadRecordData(words.data, slot);
  if (error != RecordLineError::kNone)
    return ValueProblem(ProblemCode::kBadRecord, std::string(RecordFieldName(error)), words.data);
  // The length is that of the line as it would be written again, not as typed; the 1 is the blank
  // between name and data. A name of 10 characters with 245 of data makes 256, one too many.
  if (slot.name.size() + 1 + FormatRecordLine(slot).size() > kShortStringMax)
    return Problem{.code = ProblemCode::kRecordTooLong, .limit = static_cast<std::int64_t>(kShortStringMax)};
  if (!ToolMomentInRange(slot.moment)) return Problem{.code = ProblemCode::kRecordOutsideCalendar, .value = words.data};
  if (!DateExists(slot.year, slot.month, slot.day)) {
    // Going through the moment turns a missing day into a real one: 30.2.1985 becomes 2.3.1985.
    // The slot keeps the day as typed; only the note names the other.
    const CalendarDate runs_on = DateFromMoment(MomentFromDate(slot.year, slot.month, slot.day, 0.0));
    notes.push_back("the day " + DateText(slot) + " does not exist in the calendar; read as " +
                    std::to_string(runs_on.day) + "." + std::to_string(runs_on.month) + "." +
                    std::to_string(runs_on.year) + ", as the days run on");
  }
  return {};
}

Status ReadChartLine(std::string_view positional, ChartRecord& slot, std::vector<std::string>* notes) {
  std::string line;
  if (Status read = Cp866FromArgument(positional, line); !read) return read;
  const std::vector<std::string> words = SplitWords(line, " ");
  if (words.size() > 2) return ValueProblem(ProblemCode::kExtraArgument, "the record line", Cp866ToUtf8(words[2]));
  std::vector<std::string> own_notes;
  // Without a list from the caller the notes go into a local one and are dropped; problems are
  // returned either way.
  if (Status read = ReadToolRecordLine(line, slot, notes ? *notes : own_notes); !read) return read;
  // Far beyond this bound the theories give no numbers (an eccentricity
  // leaves the ellipse) and nothing can be printed.
  if (!(std::fabs(slot.moment) <= kToolMomentLimit))
    return Problem{.code = ProblemCode::kRecordBeyondTheories, .limit = static_cast<std::int64_t>(kToolMomentLimit)};
  return {};
}

}  // namespace radix
