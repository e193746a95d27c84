// The transit graph's printer bytes, worked out by hand: a band with its
// date label and a column label, the labels, the header and column names.
#include "reports/graph_printout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ephemeris/hand_chart.h"
#include "base/cp866.h"
#include "chart/start_up_chart.h"
#include "reports/refusing_sink.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

const std::string kSpacer = Bytes({0x1B, 'K', 3, 0, 0, 0, 0});
const std::string kConjunctionGlyph = Bytes({0x1B, 'K', 9, 0, 0x0C, 0x12, 0x25, 0x29, 0x11, 0x2E, 0x40, 0x00, 0x00});
const std::string kSextileGlyph = Bytes({0x1B, 'K', 9, 0, 0x92, 0x54, 0x38, 0xFF, 0x38, 0x54, 0x92, 0x00, 0x00});
const std::string kSquareGlyph = Bytes({0x1B, 'K', 9, 0, 0x7F, 0x41, 0x41, 0x41, 0x41, 0x41, 0x7F, 0x00, 0x00});
const std::string kSunGlyph = Bytes({0x1B, 'K', 9, 0, 0x18, 0x66, 0x81, 0x99, 0x99, 0x81, 0x66, 0x18, 0x00});
const std::string kMoonGlyph = Bytes({0x1B, 'K', 9, 0, 0x81, 0x81, 0xC3, 0x7E, 0x42, 0x3C, 0x00, 0x00, 0x00});

class RecordingHost : public ReportHost {
 public:
  bool ready = true;
  std::vector<int> pauses;
  bool PrinterReady() override { return ready; }
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
};

// Eight rows of a type 1 band: on row 1 the natal Sun enters a conjunction
// with the transit Sun half a degree from exact (a 5-dot day tick, the
// event tick, the dot 20 dots right, the label); rows 2 to 8 only the lines.
TEST(PrintBandTest, OneBandWithALineADayTickAnEventTickAndADot) {
  GraphRowData entering;
  entering.aspects = {{kSun, 0, 1, -0.5}};
  entering.events = {{kSun, 0, 1, true}};
  GraphBand graph;
  DrawRow(graph, entering, 1, 5);
  for (int band_row = 2; band_row <= 8; ++band_row) DrawRow(graph, GraphRowData{}, band_row, 0);
  graph.date_label = "Nov";

  std::string band(630, '\0');
  for (int line : {50, 150, 250, 350, 450, 550}) {
    band[line - 1] = '\xFF';
    for (int x = line - 5; x < line; ++x) band[x - 1] = '\x80';
  }
  for (int x = 51; x <= 59; ++x) band[x - 1] = '\x80';
  band[70 - 1] = '\x80';
  const std::string expected = Bytes({0x1B, '3', 24, 0x1B, '*', 6, 118, 2}) + band + "\rNov" + "\r" +
                               std::string(7, ' ') + kConjunctionGlyph + kSpacer + kSunGlyph + kSpacer + "\r\n";

  MemorySink sink;
  RecordingHost host;
  ASSERT_TRUE(PrintBand(graph, 0, sink, host));
  EXPECT_EQ(sink.bytes(), expected);
  EXPECT_TRUE(graph.date_label.empty());
  EXPECT_TRUE(host.pauses.empty());
}

TEST(PrintBandTest, ANotReadyPrinterGetsAPauseBeforeTheImageAndEachLabel) {
  GraphBand graph;
  graph.column_labels[1].pairs[0] = {1, kSun};
  graph.column_labels[1].count = 1;
  graph.column_labels[4] = graph.column_labels[1];
  MemorySink sink;
  RecordingHost host;
  host.ready = false;
  ASSERT_TRUE(PrintBand(graph, 0, sink, host));
  EXPECT_EQ(host.pauses, (std::vector<int>{100, 100, 100}));
  // Without labels or date label the band is the image and CR LF.
  ClearColumnLabels(graph);
  MemorySink plain;
  ASSERT_TRUE(PrintBand(graph, 0, plain, host));
  EXPECT_EQ(plain.bytes().size(), 8u + 630u + 2u);
  EXPECT_EQ(plain.bytes().substr(638), "\r\n");
}

TEST(PrintBandTest, ARefusedWriteEndsTheBand) {
  GraphBand graph;
  graph.column_labels[0].pairs[0] = {1, kSun};
  graph.column_labels[0].count = 1;
  RecordingHost host;
  for (int writes = 0; writes < 3; ++writes) {
    testing::RefusingSink sink(writes);
    EXPECT_FALSE(PrintBand(graph, 0, sink, host)) << writes;
    EXPECT_GT(sink.writes, writes) << "nothing is written after the refusal";
  }
}

TEST(ColumnLabelBytesTest, TwoPairsAndAnObjectWithoutAGlyph) {
  ColumnLabel label;
  label.pairs[0] = {2, kMoon};
  label.pairs[1] = {3, kDescendant};  // the graph prints no glyph for it
  label.count = 2;
  EXPECT_EQ(ColumnLabelBytes(2, label, 0),
            "\r" + std::string(18, ' ') + kSextileGlyph + kSpacer + kMoonGlyph + kSpacer + kSquareGlyph + kSpacer + "*");
  // An aspect code without a glyph (none met within two degrees) prints "*".
  label.pairs[0] = {0, kSun};
  label.count = 1;
  EXPECT_EQ(ColumnLabelBytes(1, label, 0), "\r" + std::string(7, ' ') + "*" + kSunGlyph + kSpacer);
}

TEST(ColumnLabelBytesTest, LabelColumnsFollowTheExtraWidthKeptWithin255) {
  ColumnLabel empty;
  const struct {
    int extra;
    std::vector<std::size_t> columns;
  } cases[] = {
      {0, {7, 18, 29, 40, 51, 62}},
      {5, {7, 23, 39, 55, 71, 87}},
      {-3, {7, 15, 23, 31, 39, 47}},
      {-11, {7, 7, 7, 7, 7, 7}},
      {-1000, {7, 7, 7, 7, 7, 7}},  // width 0
      {38, {7, 56, 105, 154, 203, 252}},
      {1000000, {7, 56, 105, 154, 203, 252}},  // width 49: column 6 stays within 255
  };
  for (const auto& c : cases) {
    for (int column = 1; column <= 6; ++column) {
      EXPECT_EQ(ColumnLabelBytes(column, empty, c.extra), "\r" + std::string(c.columns[column - 1], ' '))
          << c.extra << " column " << column;
    }
  }
  EXPECT_EQ(GraphLabelWidth(0), 11);
  EXPECT_EQ(GraphLabelWidth(-12), 0);
  EXPECT_EQ(GraphLabelWidth(39), 49);
}

TEST(GraphHeaderTest, ControlCharactersOfANameNeverReachThePrinter) {
  ChartRecord natal;
  // ESC K FF FF from a database line would start a bit image of 65535
  // columns that swallows the printout.
  natal.name = "Ev\x1BK\xFF\xFFil\x7F\x07";
  natal.moment = MomentFromDate(1963, 4, 2, 1.5);
  EXPECT_EQ(GraphHeaderLine(testing::HandChart(natal)).substr(0, 20), "  Name: Ev_K\xFF\xFFil__  ");
}

TEST(GraphHeaderTest, HeaderLineAndColumnNames) {
  ChartRecord natal = testing::StartUpNatalRecord();
  const std::string header = GraphHeaderLine(testing::HandChart(natal));
  EXPECT_EQ(header, "  Name: NonName  02.04.1963 01:30 GMT    Lat=55.0000 Long=37.0000");
  natal.geo_latitude = -33.5;
  natal.geo_longitude = -70.75;
  EXPECT_EQ(GraphHeaderLine(testing::HandChart(natal)), "  Name: NonName  02.04.1963 01:30 GMT    Lat=-33.3000 Long=-70.4500");

  ObjectMarks all;
  all.fill(kMarkCounted);
  EXPECT_EQ(GraphHeaderBytes(header, SelectGraphType(1, all), 0),
            header + "\r\n" + " Sun        Merc       Venus      Mars       Jupiter    Saturn     \r\n");
  // Width 16: the line is cut at 80 characters, within the fifth name's field.
  EXPECT_EQ(GraphHeaderBytes("", SelectGraphType(2, all), 5),
            " Jupiter         Saturn          Uranus          Neptune         Pluton         \r\n");
  // A longer name than the width is not cut: with width 0 the names run on.
  EXPECT_EQ(GraphHeaderBytes("", SelectGraphType(2, all), -11), " JupiterSaturnUranusNeptunePlutonAcc.Node\r\n");
}

}  // namespace
}  // namespace radix
