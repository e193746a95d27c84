// The job pipeline: its input rules and what a job gives back.
#include "jobs/job.h"

#include <gtest/gtest.h>

#include "chart/catalogue.h"
#include "ephemeris/tables.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

// Day, month, year, then the hour, a colon and minutes and seconds as four digits: 1:3000 is half
// past one.
const std::string kLine = "NonName 2.4.1963.1:3000(55.0000,37.0000)";

JobRequest ChartJob(ChartSource source) {
  JobRequest request;
  request.natal = std::move(source);
  return request;
}

const ObjectMarks kSet1 = StandardObjectSet(1);

TEST(TransitStart, ADayOneIsTakenAsTheSecondAndNothingElseMoves) {
  const CalendarDate first = TransitStartDate({2000, 3, 1, 12.5});
  EXPECT_EQ(first.year, 2000);
  EXPECT_EQ(first.month, 3);
  EXPECT_EQ(first.day, 2);
  EXPECT_EQ(first.hour, 12.5);
  EXPECT_EQ(TransitStartDate({2000, 3, 2, 12.5}).day, 2);
  // A last day of the month stays as it is; the rule looks for day 1 and does not add a day in
  // general.
  EXPECT_EQ(TransitStartDate({1991, 10, 31, 0.0}).day, 31);
  // The moment is taken from the date after the shift, so 1 March at 6:00 gives the moment of 2
  // March at 6:00.
  EXPECT_EQ(TransitStartMoment({2000, 3, 1, 6.0}), MomentFromDate(2000, 3, 2, 6.0));
}

// The natal chart is computed at the record's own time of day: one whose
// hour cannot be given back exactly by its moment keeps it.
TEST(ChartJob, TheNatalChartKeepsItsRecordsTimeOfDay) {
  const JobResult job =
      RunChartJob(ChartJob(ChartSource::RecordLine("X 12.12.2208.15:0620(-33.3236,-48.4706)", kSet1)), {});
  ASSERT_FALSE(job.refused);
  ASSERT_TRUE(job.natal);
  EXPECT_DOUBLE_EQ(job.natal->input.time_of_day(), 15.0 + 6.0 / 60 + 20.0 / 3600);
  EXPECT_NE(job.natal->input.time_of_day(), DateFromMoment(job.natal->input.moment()).hour);
  EXPECT_TRUE(job.natal->positions[kAscendant].computed());
  EXPECT_EQ(job.natal->marks(), kSet1);
}

TEST(ChartJob, EachSourceGivesTheSameChart) {
  const JobResult line = RunChartJob(ChartJob(ChartSource::RecordLine(kLine, kSet1)), {});
  const JobResult database = RunChartJob(ChartJob(ChartSource::DatabaseLine(kLine + "\r", kSet1)), {});
  const JobResult fields = RunChartJob(ChartJob(ChartSource::Fields(line.natal->record(), kSet1)), {});
  EXPECT_EQ(database.natal->positions.longitudes, line.natal->positions.longitudes);
  EXPECT_EQ(fields.natal->positions.longitudes, line.natal->positions.longitudes);
  // A computed chart is taken as it stands, marks and all.
  Chart computed = *line.natal;
  computed.positions.marks[kMoon] = kMarkOff;
  const JobResult given = RunChartJob(ChartJob(ChartSource::Computed(computed)), {});
  EXPECT_EQ(given.natal->marks(), computed.marks());
  EXPECT_TRUE(given.natal->positions[kMoon].computed());
}

TEST(ChartJob, ALineThatDoesNotReadIsRefusedWithItsReason) {
  MemorySink sink;
  ReportHost host;
  JobRequest request = ChartJob(ChartSource::RecordLine("X 31.2.x", kSet1));
  request.report = DefaultReportParameters(ReportId::kStateMatrix);
  const JobResult job = RunJob(request, {}, sink, host);
  ASSERT_TRUE(job.refused);
  EXPECT_EQ(job.refused->code, ProblemCode::kBadRecord);
  EXPECT_EQ(job.refused->field, "year");
  EXPECT_EQ(sink.bytes(), "");
  const JobResult runs_on = RunChartJob(ChartJob(ChartSource::RecordLine("X 30.2.1990.12:0000(0.0000,0.0000)", kSet1)), {});
  EXPECT_FALSE(runs_on.refused);
  ASSERT_EQ(runs_on.source_notes.size(), 1u);
  EXPECT_NE(runs_on.source_notes[0].find("as the days run on"), std::string::npos);
}

// The natal chart's notes and the report's are told once: without pl.dat
// the progression table's hundred charts and the natal chart all miss it.
TEST(Job, TheNotesOfAllTheChartsAreToldOnce) {
  JobRequest request = ChartJob(ChartSource::RecordLine(kLine, kSet1));
  request.options.pluto_from_file = true;
  request.report = DefaultReportParameters(ReportId::kProgressionTable);
  MemorySink sink;
  ReportHost host;
  const JobResult job = RunJob(request, {}, sink, host);
  EXPECT_EQ(job.end, ReportEnd::kCompleted);
  EXPECT_FALSE(sink.bytes().empty());
  const std::vector<std::string> lines = ChartNoteLines(job.notes);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("note: ", 0), 0u);
  EXPECT_EQ(lines[0].find('\r'), std::string::npos);
}

TEST(JobTables, OnlyTheTablesTheChartsCanAskFor) {
  JobRequest request = ChartJob(ChartSource::RecordLine(kLine, kSet1));
  EXPECT_FALSE(JobTables(request).pluto);
  EXPECT_FALSE(JobTables(request).chiron);
  request.options.pluto_from_file = true;
  request.natal.marks[kPluto] = kMarkOff;
  EXPECT_FALSE(JobTables(request).pluto) << "no Pluto in the natal chart and no report";
  request.report = DefaultReportParameters(ReportId::kTransitGraph);
  EXPECT_TRUE(JobTables(request).pluto) << "the transit charts have Pluto";
  request.natal.marks[kChiron] = kMarkCounted;
  EXPECT_TRUE(JobTables(request).chiron);
}

// What each report's own charts need: the graph's transit charts and the
// table's progressed charts hold Pluto, the matrix computes no chart of its
// own; none of them holds Chiron.
TEST(JobTables, EachReportLoadsTheTablesOfItsOwnCharts) {
  const struct {
    ReportId report;
    bool pluto;
  } cases[] = {
      {ReportId::kTransitGraph, true},
      {ReportId::kProgressionTable, true},
      {ReportId::kStateMatrix, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ReportRecordOf(c.report).command);
    JobRequest request = ChartJob(ChartSource::RecordLine(kLine, kSet1));
    request.options.pluto_from_file = true;
    request.natal.marks[kPluto] = kMarkOff;
    request.natal.marks[kChiron] = kMarkOff;
    request.report = DefaultReportParameters(c.report);
    EXPECT_EQ(JobTables(request).pluto, c.pluto);
    EXPECT_FALSE(JobTables(request).chiron);
  }
}

}  // namespace
}  // namespace radix
