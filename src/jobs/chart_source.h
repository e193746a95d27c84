// Where a job's natal chart comes from, and the rules of the input that
// every front end shares: a record line as radix-tool takes it (UTF-8 or
// CP866, a CR at its end dropped, the name and the data as one word or
// two), a database file's line, the fields a screen has typed, or a chart
// the caller has computed already; the transit graph's start (a day 1 is
// taken as the 2nd, as the transit entry screen stores it).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "chart/chart_record.h"
#include "chart/typed_time.h"  // ToolMomentInRange
#include "ephemeris/chart_driver.h"
#include "reports/transit_graph_report.h"  // TransitStartDate
#include "sphere/calendar.h"

namespace radix {

// A record to compute with the objects wanted (`marks`), or a chart the
// caller has computed already, which keeps its own.
struct ChartSource {
  enum class Kind {
    kRecordLine,    // `line`: the words of a command line joined with blanks
    kDatabaseLine,  // `line`: one line of a database file (CP866 or UTF-8)
    kFields,        // `record`: as typed (name, Greenwich date and time, place)
    kComputed,      // `chart`: a chart computed (and its notes told) by the caller
  };
  Kind kind = Kind::kFields;
  std::string line;
  ChartRecord record;
  ObjectMarks marks{};
  std::optional<Chart> chart;

  static ChartSource RecordLine(std::string words, const ObjectMarks& marks) {
    return {Kind::kRecordLine, std::move(words), {}, marks, {}};
  }
  static ChartSource DatabaseLine(std::string_view line, const ObjectMarks& marks) {
    return {Kind::kDatabaseLine, std::string(line), {}, marks, {}};
  }
  static ChartSource Fields(const ChartRecord& record, const ObjectMarks& marks) {
    return {Kind::kFields, {}, record, marks, {}};
  }
  static ChartSource Computed(const Chart& chart) { return {Kind::kComputed, {}, chart.record(), chart.input.marks(), chart}; }
};

// The record of the source: a line's name, date fields, moment and place,
// or the record given; the problem when a line does not read. A day the
// month lacks is read as the days run on, with a note.
Status ReadChartSource(const ChartSource& source, ChartRecord& record, std::vector<std::string>& notes);

// The moments a record line may give are those of chart/typed_time.h
// (ToolMomentInRange).
// Moments (centuries) far outside the calendar the data entry accepts (-3000
// to 3000) give the theories no numbers; charts beyond this are refused.
inline constexpr double kToolMomentLimit = 100.0;

// One argument holding (part of) a record line, as CP866: a CR at the end is
// dropped; bytes that are not UTF-8 are taken as CP866 (a line copied from a
// database file). On characters CP866 lacks: kRecordCharacters.
Status Cp866FromArgument(std::string_view argument, std::string& cp866);
// The record line the positional arguments give, as CP866: either one
// argument holding the whole line or the name and the data as two. A CR at
// the end is dropped; an argument that is not UTF-8 is taken as CP866 bytes.
// On a problem (stray arguments: kExtraArgument, characters CP866 lacks)
// returns it.
Status RecordLineFromArguments(std::span<const std::string> positional, std::string& line);
// Reads a CP866 record line into the slot's name and date fields and its
// Moment, refusing what the workstation could not read back (a line of more
// than 255 characters, a moment outside the calendar's range) as well as a
// malformed line; returns the problem. A day the month does not have is
// read as the days run on, with a note.
Status ReadToolRecordLine(std::string_view line, ChartRecord& slot, std::vector<std::string>& notes);
// The chart of a record line given as words joined with blanks: as
// ReadToolRecordLine, and also refused when it holds a third word (a stray
// argument) or its date lies beyond the theories' reach. Words that are not
// UTF-8 are read as CP866; a final CR is ignored.
Status ReadChartLine(std::string_view positional, ChartRecord& slot, std::vector<std::string>* notes = nullptr);

}  // namespace radix
