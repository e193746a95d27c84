// A record line that does not read is refused with a problem code and the
// data the words are made from, the same for every front end.
#include "jobs/chart_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace radix {
namespace {

// Feeds single record lines to ReadChartSource. The first test goes through lines that fail in
// different ways and compares the code and field of the returned problem, not its wording. The
// second gives a line that is accepted and leaves no notes.
TEST(ChartSourceTest, ARecordLineThatDoesNotReadGivesItsCodeAndField) {
  const struct {
    std::string line;
    ProblemCode code;
    // Not only for kBadRecord: kExtraArgument fills it too, with "the record line"; the other
    // codes here leave it empty.
    const char* field;  // for kBadRecord: the part at fault
    // Shown only in the trace of a failing case, never compared with the problem.
    const char* reason;
  } cases[] = {
      {"X 31.2.x", ProblemCode::kBadRecord, "year", "the year is not a number"},
      {"X 32.1.2000", ProblemCode::kBadRecord, "day", "no 32nd day"},
      {"X 1.1.2000.12:0000(95.0000,0.0000)", ProblemCode::kBadRecord, "latitude", "past the pole"},
      {"X 1.1.2000.12:0000(10.0000", ProblemCode::kBadRecord, "place", "no closing parenthesis"},
      {"NameOnly", ProblemCode::kRecordWithoutDate, "", "a name and nothing after it"},
      {"", ProblemCode::kRecordEmpty, "", "nothing at all"},
      {"X 1.1.2000.12:0000(0,0) more", ProblemCode::kExtraArgument, "the record line", "a third word"},
      {"X 1.1.-5000.12:0000(0,0)", ProblemCode::kRecordOutsideCalendar, "", "before the day count starts"},
      {"X 1.1.20000.12:0000(0,0)", ProblemCode::kRecordBeyondTheories, "", "far past the theories"},
      {"X\xE2\x82\xAC 1.1.2000.12:0000(0,0)", ProblemCode::kRecordCharacters, "", "a euro sign CP866 lacks"},
      {"N" + std::string(260, 'a') + " 1.1.2000.12:0000(0,0)", ProblemCode::kRecordTooLong, "",
       "a line past 255 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    ChartRecord record;
    std::vector<std::string> notes;
    const Status read = ReadChartSource(ChartSource::RecordLine(c.line, {}), record, notes);
    // Ends the whole test when a line is accepted, since there would then be no problem to read
    // below.
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.problem().code, c.code);
    EXPECT_EQ(read.problem().field, c.field);
  }
}

TEST(ChartSourceTest, ALineThatReadsGivesNoProblem) {
  ChartRecord record;
  std::vector<std::string> notes;
  EXPECT_TRUE(ReadChartSource(ChartSource::RecordLine("NonName 2.4.1963.1:3000(55.0000,37.0000)", {}), record, notes).ok());
  // The notes are separate from the status, so a line read with a remark would pass the check
  // above and fail here.
  EXPECT_TRUE(notes.empty());
}

}  // namespace
}  // namespace radix
