// Whole runs of the transit graph: what reaches the paper (87 bands of 630
// columns, labels made of glyphs, date labels by type), how many charts are
// computed, the day ticks of each type, stopping and a refused write.
#include "reports/graph_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/catalogue.h"
#include "chart/start_up_chart.h"
#include "reports/graph_printout.h"
#include "reports/refusing_sink.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

// The natal chart the workstation starts with.
Chart StartNatal(const ChartOptions& options, EphemerisTables& tables) {
  return ComputeChart(testing::StartUpNatalInput(), options, tables);
}

// Members are initialised in the order they are declared: natal is computed from options and
// tables, and context is built from all four, so they must stay above it.
struct Fixture {
  ChartOptions options;
  AspectSet aspects{1, 2, 3, 4, 5};
  EphemerisTables tables;
  Chart natal = StartNatal(options, tables);
  GraphContext context{natal, options, aspects, tables};

  // The configuration depends on the natal chart's marks as well as on the type. Tests that build
  // their own TransitGraph take only the configuration from here, and the start they pass is then
  // of no account.
  GraphRunInput Input(int type, double start) const {
    GraphRunInput input;
    input.configuration = SelectGraphType(type, natal.marks());
    input.start_moment = start;
    input.transit_place.geo_latitude = 55.0;
    input.transit_place.geo_longitude = 37.0;
    return input;
  }
};

// The workstation's transit start: 20 November 1991, 0 h.
const double kStart = MomentFromDate(1991, 11, 20, 0.0);

// A band as read back from the bytes.
struct PrintedBand {
  std::string image;  // the 630 column bytes
  std::string date_label;
  // One entry for each label, so an empty vector means a band without column labels.
  std::vector<std::size_t> label_columns;  // spaces before each column label
  int glyphs = 0;
  int stars = 0;
};

// Reads the printout token by token; any byte it does not expect fails.
class PrintoutReader {
 public:
  // Only a reference to the bytes is kept, so the string must outlive the reader.
  explicit PrintoutReader(const std::string& bytes) : bytes_(bytes) {}

  // Leaves the position just after the CR LF. The header and the column names must be read this
  // way before the first Band call.
  std::string Line() {
    const std::size_t end = bytes_.find("\r\n", at_);
    EXPECT_NE(end, std::string::npos);
    std::string line = bytes_.substr(at_, end - at_);
    at_ = end + 2;
    return line;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

  bool Band(PrintedBand& band) {
    // The last two bytes are the column count, low byte first: 0x76 + 2 * 256 = 118 + 512 = 630.
    // The literal is split after \x1B because a hex escape would otherwise take in the digit 3.
    if (!Take(std::string("\x1B" "3\x18\x1B*\x06\x76\x02", 8))) return false;
    // The image is taken by length, not searched for an end, since its dots can form any byte, CR
    // included.
    band.image = bytes_.substr(at_, 630);
    if (band.image.size() != 630) return false;
    at_ += 630;
    // CR LF has to be tried before the lone CR that opens a label, or the end of the band would be
    // taken for another label.
    while (!Take("\r\n")) {
      if (!Take("\r")) return false;
      // A column label starts with spaces, so any other character after the CR means the date
      // label.
      if (at_ < bytes_.size() && bytes_[at_] != ' ') {
        while (at_ < bytes_.size() && bytes_[at_] != '\r') band.date_label += bytes_[at_++];
        continue;
      }
      std::size_t spaces = 0;
      while (at_ < bytes_.size() && bytes_[at_] == ' ') ++spaces, ++at_;
      band.label_columns.push_back(spaces);
      while (at_ < bytes_.size() && bytes_[at_] != '\r') {
        if (Take("*")) {
          ++band.stars;
        } else if (Take(std::string("\x1BK\x09\x00", 4))) {
          // Glyph columns are skipped by count, as they may equal a CR, a space or a star. The
          // three blank columns must follow each glyph; a star has none.
          at_ += 9;
          if (!Take(std::string("\x1BK\x03\x00\x00\x00\x00", 7))) return false;
          ++band.glyphs;
        } else {
          return false;
        }
      }
    }
    return true;
  }

 private:
  // Moves on only after a match, so a failed try leaves the position for the next one. At the end
  // of the bytes nothing matches, which makes Band return false on a cut-off band instead of
  // looping.
  bool Take(const std::string& what) {
    if (bytes_.compare(at_, what.size(), what) != 0) return false;
    at_ += what.size();
    return true;
  }
  const std::string& bytes_;
  std::size_t at_ = 0;
};

std::vector<PrintedBand> ReadBands(const std::string& bytes, std::string& header, std::string& names) {
  PrintoutReader reader(bytes);
  header = reader.Line();
  names = reader.Line();
  std::vector<PrintedBand> bands;
  while (!reader.AtEnd()) {
    PrintedBand band;
    if (!reader.Band(band)) {
      // After an unreadable band the position can no longer be relied on, so reading stops and the
      // bands before it are returned.
      ADD_FAILURE() << "unreadable band " << bands.size();
      break;
    }
    bands.push_back(band);
  }
  return bands;
}

TEST(GraphRunTest, WholeRunsOfBothTypes) {
  const struct {
    int type;
    int computations;
    std::vector<std::string> date_labels;
  } cases[] = {
      {1, 235, {"21.XI", "Dec.", "11.XII", "21.XII"}},
      {2, 177, {"Dec.", "Jan.", "Feb.", "Mar", "Apr.", "May"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Fixture f;
    MemorySink sink;
    ReportHost host;
    const GraphRunResult result = RunTransitGraph(f.Input(c.type, kStart), f.context, sink, host);
    EXPECT_EQ(result.end, ReportEnd::kCompleted);
    EXPECT_EQ(result.rows_drawn, 701);
    // 87 bands take 696 of the 701 rows; the last five never fill a band and are not printed.
    EXPECT_EQ(result.bands_printed, 87);
    EXPECT_EQ(result.computations, c.computations);

    std::string header, names;
    const std::vector<PrintedBand> bands = ReadBands(sink.bytes(), header, names);
    EXPECT_EQ(header, GraphHeaderLine(f.natal));
    EXPECT_EQ(bands.size(), 87u);
    std::vector<std::string> date_labels;
    int labelled = 0;
    for (const PrintedBand& band : bands) {
      if (!band.date_label.empty()) date_labels.push_back(band.date_label);
      // Every band carries the six lines on all eight dot rows.
      for (int x : kColumnDotPositions) EXPECT_EQ(static_cast<unsigned char>(band.image[x - 1]), 0xFF);
      for (std::size_t column : band.label_columns) EXPECT_EQ((column - 7) % 11, 0u) << column;
      // Graph objects all have glyphs; every aspect met within two degrees.
      EXPECT_EQ(band.stars, 0);
      // Each labelled pair prints two glyphs, one for the aspect and one for the object.
      EXPECT_EQ(band.glyphs % 2, 0);
      labelled += band.label_columns.empty() ? 0 : 1;
    }
    EXPECT_EQ(date_labels, c.date_labels);
    EXPECT_GT(labelled, 0);
  }
}

TEST(GraphRunTest, DayTicksAndDateLabelsOfTheFirstRow) {
  // The first row's date is the day after a midnight start. The tick is 25 dots on the 1st, 12 on
  // the 11th and 21st and 5 on other days; type 2 labels only the 1st.
  const struct {
    int type;
    CalendarDate start;
    int tick;
    const char* label;
  } cases[] = {
      {1, {1991, 12, 10, 21.0}, 12, "11.XII"},  // the first row is 11 December, 0:25
      {2, {1991, 12, 10, 0.0}, 12, ""},         // type 2: the 11th without a label
      {2, {1992, 1, 20, 0.0}, 12, ""},
      {2, {1991, 11, 30, 0.0}, 25, "Dec."},
      {1, {1991, 12, 31, 21.0}, 25, "Jan."},
      {2, {1991, 12, 1, 0.0}, 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.start.day) + "." + std::to_string(c.start.month));
    Fixture f;
    TransitGraph graph = NewTransitGraph(f.Input(c.type, 0).configuration, ChartRecord{},
                                         MomentFromDate(c.start.year, c.start.month, c.start.day, c.start.hour));
    ChartNotes notes;
    GraphBand band;
    DrawGraphRow(band, graph.configuration, GraphRow(graph, f.context, 0, notes));
    EXPECT_EQ(band.date_label, c.label);
    // Row 0 is the top dot, bit 0x80. The tick ends just left of the line at 50: a tick of 12
    // fills 38 to 49.
    for (int x = 1; x < 50; ++x) EXPECT_EQ(band.dot_band[x - 1] & 0x80, x >= 50 - c.tick ? 0x80 : 0) << x;
  }
}

TEST(GraphRunTest, TimeStepsRunOneStepAheadOfTheRowDate) {
  Fixture f;
  TransitGraph graph = NewTransitGraph(f.Input(2, 0).configuration, ChartRecord{}, kStart);
  // Computes the chart at the start itself, so that row 0 already has an earlier one to measure
  // from.
  ComputeTransitStep(graph, f.context, graph.graph_moment);
  ChartNotes notes;
  for (int row = 0; row < 4; ++row) GraphRow(graph, f.context, row, notes);
  // Row 0 computed the second chart, two days after the start; rows 1 to 3 reuse it. Row 4 opens
  // the next point and computes the third.
  EXPECT_EQ(graph.computations, 2);
  EXPECT_DOUBLE_EQ(graph.graph_moment, kStart + 1.0 / 36525);
  EXPECT_DOUBLE_EQ(graph.transit->input.moment(), kStart + 2.0 / 36525);
  EXPECT_EQ(graph.row_date.day, 21);
  GraphRow(graph, f.context, 4, notes);
  EXPECT_EQ(graph.computations, 3);
  EXPECT_EQ(graph.row_date.day, 22);
}

// The data of a whole run: a row for every dot row, each standing for the
// moment its differences are interpolated to (the first time point spans
// the two steps from the start), every aspect in force within the orb.
TEST(GraphRunTest, TheDataHoldsEveryRowWithItsMomentAndAspects) {
  Fixture f;
  const TransitGraphData data = BuildTransitGraph(f.Input(2, kStart).configuration, ChartRecord{}, kStart, f.context);
  ASSERT_EQ(data.rows.size(), 701u);
  EXPECT_EQ(data.computations, 177);
  // Moments count in Julian centuries of 36525 days, so this is one day.
  const double step = 1.0 / 36525;
  const struct {
    int row;
    double moment;
    int day;
  } cases[] = {
      {0, kStart + 0.5 * step, 21}, {3, kStart + 2 * step, 21}, {4, kStart + 2.25 * step, 22}, {7, kStart + 3 * step, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(data.rows[static_cast<std::size_t>(c.row)].row, c.row);
    EXPECT_NEAR(data.rows[static_cast<std::size_t>(c.row)].moment, c.moment, 1e-15);
    EXPECT_EQ(data.rows[static_cast<std::size_t>(c.row)].date.day, c.day);
  }
  int aspects = 0;
  for (const GraphRowData& row : data.rows) {
    for (const GraphAspect& aspect : row.aspects) {
      ++aspects;
      EXPECT_GT(std::fabs(aspect.difference), 0.0);
      EXPECT_LE(std::fabs(aspect.difference), 1.0);
      EXPECT_GE(aspect.aspect, 1);
      EXPECT_TRUE(data.configuration.graph_objects.test(static_cast<std::size_t>(aspect.natal)));
    }
    if (row.row % 4 != 0) EXPECT_TRUE(row.events.empty()) << "events only on a point's first row";
  }
  EXPECT_GT(aspects, 0);
}

class StopAfter : public ReportHost {
 public:
  explicit StopAfter(int polls) : polls_(polls) {}
  // Answers false for the given number of calls and true from then on; with 0 the first call
  // already stops the run. The test counts on one poll before each row.
  bool StopRequested() override { return polls_-- <= 0; }

 private:
  int polls_;
};

TEST(GraphRunTest, AStoppedRunDropsThePartlyDrawnBand) {
  Fixture f;
  MemorySink whole;
  ReportHost host;
  RunTransitGraph(f.Input(1, kStart), f.context, whole, host);
  // 0 and 7 stop before a band is full, 8 stops right after the first, and 300 prints 37 bands and
  // drops four rows. The header lines are expected even with 0 rows.
  for (int rows : {0, 7, 8, 300}) {
    SCOPED_TRACE(rows);
    Fixture g;
    MemorySink sink;
    StopAfter stop(rows);
    const GraphRunResult result = RunTransitGraph(g.Input(1, kStart), g.context, sink, stop);
    EXPECT_EQ(result.end, ReportEnd::kStopped);
    EXPECT_EQ(result.rows_drawn, rows);
    EXPECT_EQ(result.bands_printed, rows / 8);
    EXPECT_EQ(whole.bytes().substr(0, sink.bytes().size()), sink.bytes());
    std::string header, names;
    EXPECT_EQ(ReadBands(sink.bytes(), header, names).size(), static_cast<std::size_t>(rows / 8));
  }
}

TEST(GraphRunTest, ARefusedWriteEndsTheRun) {
  for (int writes : {0, 1, 5}) {
    Fixture f;
    testing::RefusingSink sink(writes);
    ReportHost host;
    const GraphRunResult result = RunTransitGraph(f.Input(2, kStart), f.context, sink, host);
    EXPECT_EQ(result.end, ReportEnd::kOutputFailed) << writes;
    EXPECT_LT(result.rows_drawn, 701) << writes;
  }
}

TEST(GraphRunTest, NoPlutoBeforeItsLimitDrawsNothingInItsColumn) {
  // Type 2 in the year -1600: Pluto (column 5) is not computed.
  Fixture f;
  const GraphRunInput input = f.Input(2, MomentFromDate(-1600, 1, 1, 0.0));
  MemorySink sink;
  ReportHost host;
  TransitGraph graph = NewTransitGraph(input.configuration, input.transit_place, input.start_moment);
  ChartNotes notes;
  ComputeTransitStep(graph, f.context, graph.graph_moment);
  GraphBand band;
  for (int row = 0; row <= kLastGraphRow; ++row) {
    const GraphRowData data = GraphRow(graph, f.context, row, notes);
    for (ObjectId n : kAllObjects) EXPECT_EQ(graph.cur_diff[n][4], 0.0);
    for (const GraphAspect& aspect : data.aspects) EXPECT_NE(aspect.column, 4);
    for (const GraphEvent& event : data.events) EXPECT_NE(event.column, 4);
    DrawGraphRow(band, graph.configuration, data);
    ASSERT_TRUE(band.column_labels[4].empty()) << row;
    // Half a degree is 20 dots, so one degree either side of the fifth line, at 450, spans 410 to
    // 490. Dots 425 to 450 are left out because the line and its longest tick, 25 dots, are drawn
    // there whatever Pluto does.
    for (int x = 410; x <= 490; ++x) {
      if (x < 425 || x > 450) {
        ASSERT_EQ(band.dot_band[x - 1], 0) << row << " " << x;
      }
    }
    // No band is printed here, so the test itself empties the dots and labels after every eighth
    // row.
    if (row % 8 == 7) {
      ClearBand(band);
      ClearColumnLabels(band);
    }
  }
  EXPECT_EQ(graph.transit->marks()[kPluto], 0);
}

}  // namespace
}  // namespace radix
