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

std::optional<std::string> ReadChartSource(const ChartSource& source, ChartSlot& record,
                                           std::vector<std::string>& notes) {
  switch (source.kind) {
    case ChartSource::Kind::kRecordLine:
    case ChartSource::Kind::kDatabaseLine:
      return ReadChartLine(source.line, record, &notes);
    case ChartSource::Kind::kFields:
    case ChartSource::Kind::kComputed:
      break;
  }
  record = source.chart;
  return std::nullopt;
}

double EarliestToolMoment() { return MomentFromDate(-4713, 1, 1, 0.0); }

bool ToolMomentInRange(double moment) { return moment >= EarliestToolMoment() && moment <= kLatestToolMoment; }

std::optional<std::string> Cp866FromArgument(std::string_view argument, std::string& cp866) {
  if (!argument.empty() && argument.back() == '\r') argument.remove_suffix(1);
  // Plain ASCII is the same bytes in both (most database lines).
  if (std::all_of(argument.begin(), argument.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    cp866.assign(argument);
    return std::nullopt;
  }
  if (!IsUtf8(argument)) {
    cp866 = std::string(argument);  // the bytes of a database file
    return std::nullopt;
  }
  cp866 = Cp866FromUtf8(argument);
  if (Cp866ToUtf8(cp866) != argument) return "the line holds characters that code page 866 lacks";
  return std::nullopt;
}

std::optional<std::string> RecordLineFromArguments(std::span<const std::string> positional, std::string& line) {
  line.clear();
  if (positional.empty()) return std::nullopt;
  if (auto problem = Cp866FromArgument(positional[0], line)) return problem;
  std::size_t used = 1;
  // NAME DATA as two words: the first argument is the name alone.
  if (positional.size() >= 2 && SplitRecordLine(line).data.empty()) {
    std::string data;
    if (auto problem = Cp866FromArgument(positional[1], data)) return problem;
    line += " " + data;
    used = 2;
  }
  if (used < positional.size()) return "stray argument \"" + positional[used] + "\" after the record line";
  return std::nullopt;
}

std::optional<std::string> ReadToolRecordLine(std::string_view line, ChartRecord& slot,
                                              std::vector<std::string>& notes) {
  const RecordLineWords words = SplitRecordLine(line);
  if (words.name.empty()) return "empty record line";
  if (words.data.empty()) return "the record line has no date after the name";
  slot.name = words.name;
  const RecordLineError error = ReadRecordData(words.data, slot);
  if (error != RecordLineError::kNone) return "invalid record line: " + std::string(RecordLineErrorText(error));
  if (slot.name.size() + 1 + FormatRecordLine(slot).size() > kShortStringMax)
    return "the name is too long: the record line would pass 255 characters";
  if (!ToolMomentInRange(slot.moment))
    return "the record line's date lies outside the calendar (" + std::string(kToolMomentRangeText) + ")";
  if (!DateExists(slot.year, slot.month, slot.day)) {
    const CalendarDate runs_on = DateFromMoment(MomentFromDate(slot.year, slot.month, slot.day, 0.0));
    notes.push_back("the day " + DateText(slot) + " does not exist in the calendar; read as " +
                    std::to_string(runs_on.day) + "." + std::to_string(runs_on.month) + "." +
                    std::to_string(runs_on.year) + ", as the days run on");
  }
  return std::nullopt;
}

std::optional<std::string> ReadChartLine(std::string_view positional, ChartRecord& slot,
                                         std::vector<std::string>* notes) {
  std::string line;
  if (std::optional<std::string> problem = Cp866FromArgument(positional, line)) return problem;
  const std::vector<std::string> words = SplitWords(line, " ");
  if (words.size() > 2) return "stray argument \"" + Cp866ToUtf8(words[2]) + "\" after the record line";
  std::vector<std::string> own_notes;
  if (std::optional<std::string> problem = ReadToolRecordLine(line, slot, notes ? *notes : own_notes)) return problem;
  // Far beyond this bound the theories give no numbers (an eccentricity
  // leaves the ellipse) and nothing can be printed.
  if (!(std::fabs(slot.moment) <= kToolMomentLimit)) return "the record line's date lies more than 100 centuries from 1900";
  return std::nullopt;
}

}  // namespace radix
