/*
 * Follows the state matrix from a natal chart to its printed form. StateMatrixOf sorts objects,
 * aspect points and midpoints into whole degrees, DegreeLinesOf turns them into text, and
 * StateMatrixDegreeLines gives the same lines in one call. WriteStateMatrix then prints those
 * lines as pairs of signs, with different page breaks for a file and for a printer. Expected
 * Russian text is converted to CP866, where a letter is one byte, so column widths can be counted
 * in bytes. The remaining tests cover the wrapping of long lines, refused writes and the file name
 * made from the chart's name.
 */
#include "reports/state_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ephemeris/hand_chart.h"
#include "base/cp866.h"
#include "chart/start_up_chart.h"
#include "reports/refusing_sink.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

// Makes an owning string, so that expected lines can be joined with +, which a string_view does
// not offer here.
std::string Cp(std::string_view cp866) { return std::string(cp866); }

// A natal chart with only the given objects switched on at the given
// longitudes; everything else off and not computed.
Chart NatalWith(std::initializer_list<std::pair<ObjectId, double>> objects,
               const ChartRecord& record = testing::StartUpNatalRecord()) {
  Chart natal = testing::HandChart(record);
  for (const auto& [object, longitude] : objects) {
    // Both steps are needed: a mark without a longitude, or a longitude without a mark, puts
    // nothing in the matrix.
    natal.positions.marks[object] = kMarkCounted;
    natal.positions[object] = Longitude::Of(longitude);
  }
  return natal;
}

// Keeping only the filled degrees makes a failure readable, and comparing whole maps also proves
// that no other degree has text.
std::map<int, std::string> NonEmpty(const DegreeLines& lines) {
  std::map<int, std::string> result;
  for (int d = 0; d < kDegreeLineCount; ++d)
    if (!lines[static_cast<std::size_t>(d)].empty()) result[d] = lines[static_cast<std::size_t>(d)];
  return result;
}

int Count(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

class RecordingHost : public ReportHost {
 public:
  void WaitForPaperChange() override { ++paper_changes; }
  int paper_changes = 0;
};

// Worked out by hand: 10.5 plus and minus each angle, reduced, cut to the
// whole degree; the opposition once; the antiscion 180 - 10.5, the
// contra-antiscion -10.5.
TEST(StateMatrixDegreeLines, TheSunAtTenAndAHalfDegreesAlone) {
  // For example 10.5 - 60 = -49.5 is reduced to 310.5 and listed at 310. The thirty points fall on
  // thirty different degrees, so each line holds a single item.
  const std::map<int, std::string> expected = {
      {10, Cp("0-СОЛ"_cp)},    {70, Cp("60-СОЛ"_cp)},   {310, Cp("60-СОЛ"_cp)},  {100, Cp("90-СОЛ"_cp)},
      {280, Cp("90-СОЛ"_cp)},  {130, Cp("120-СОЛ"_cp)}, {250, Cp("120-СОЛ"_cp)}, {190, Cp("180-СОЛ"_cp)},
      {40, Cp("30-СОЛ"_cp)},   {340, Cp("30-СОЛ"_cp)},  {160, Cp("150-СОЛ"_cp)}, {220, Cp("150-СОЛ"_cp)},
      {55, Cp("45-СОЛ"_cp)},   {325, Cp("45-СОЛ"_cp)},  {145, Cp("135-СОЛ"_cp)}, {235, Cp("135-СОЛ"_cp)},
      {82, Cp("72-СОЛ"_cp)},   {298, Cp("72-СОЛ"_cp)},  {46, Cp("36-СОЛ"_cp)},   {334, Cp("36-СОЛ"_cp)},
      {154, Cp("144-СОЛ"_cp)}, {226, Cp("144-СОЛ"_cp)}, {118, Cp("108-СОЛ"_cp)}, {262, Cp("108-СОЛ"_cp)},
      {61, Cp("51-СОЛ"_cp)},   {319, Cp("51-СОЛ"_cp)},  {50, Cp("40-СОЛ"_cp)},   {330, Cp("40-СОЛ"_cp)},
      {169, Cp("Антис.-СОЛ"_cp)}, {349, Cp("КнтрАнтис-СОЛ"_cp)},
  };
  EXPECT_EQ(NonEmpty(StateMatrixDegreeLines(NatalWith({{kSun, 10.5}}))), expected);
}

// The items behind those lines: what each is, of which objects and
// aspect, and exactly where it falls.
TEST(StateMatrixOf, EachItemKnowsItsKindObjectsAspectAndPlace) {
  // The items carry unrounded longitudes. The midpoint is taken on the shorter arc: (10.5 + 350) /
  // 2 = 180.25 lies on the far side, so 0.25 is used. Items that concern one object repeat it as
  // the other, and aspect 0 marks those that are no aspect point.
  const MatrixDegrees degrees = StateMatrixOf(NatalWith({{kSun, 10.5}, {kMoon, 350.0}}));
  const struct {
    int degree;
    MatrixItem::Kind kind;
    ObjectId object, other;
    int aspect;
    double longitude;
  } cases[] = {
      {10, MatrixItem::Kind::kObject, kSun, kSun, 0, 10.5},
      {169, MatrixItem::Kind::kAspectPoint, kSun, kSun, 19, 169.5},
      {349, MatrixItem::Kind::kAspectPoint, kSun, kSun, 20, 349.5},
      {190, MatrixItem::Kind::kAspectPoint, kSun, kSun, 5, 190.5},
      {0, MatrixItem::Kind::kMidpoint, kSun, kMoon, 0, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degree);
    const std::vector<MatrixItem>& items = degrees[static_cast<std::size_t>(c.degree)];
    // A degree can hold several items, so the search goes by identity and not by position. Degree
    // 190 has the Sun's opposition at 190.5 and also the Moon's antiscion, 180 - 350 = -170, which
    // reduces to 190.
    const auto found = std::find_if(items.begin(), items.end(), [&](const MatrixItem& item) {
      return item.kind == c.kind && item.object == c.object && item.other == c.other && item.aspect == c.aspect;
    });
    // This has to be an ASSERT, because the next check dereferences the iterator.
    ASSERT_NE(found, items.end());
    EXPECT_DOUBLE_EQ(found->longitude, c.longitude);
  }
  EXPECT_EQ(DegreeLinesOf(degrees), StateMatrixDegreeLines(NatalWith({{kSun, 10.5}, {kMoon, 350.0}})));
}

TEST(StateMatrixDegreeLines, TheMidpointOfTenAndThreeHundredFiftyIsAtZero) {
  const DegreeLines lines = StateMatrixDegreeLines(NatalWith({{kSun, 10.0}, {kMoon, 350.0}}));
  // No aspect point of either falls on degree 0, so the midpoint is alone.
  EXPECT_EQ(lines[0], Cp("СОЛ*ЛУН"_cp));
  // The plain average of 10 and 350 is 180, the midpoint of the longer arc, and it must not be
  // listed as well.
  EXPECT_EQ(lines[180].find(Cp("СОЛ*ЛУН"_cp)), std::string::npos);
}

TEST(StateMatrixDegreeLines, ObjectsAndPointsAtTheEndOfTheCircle) {
  // Rounding 359.9 would give 360, which is no degree of the circle, so the fraction has to be cut
  // off.
  EXPECT_EQ(StateMatrixDegreeLines(NatalWith({{kSun, 359.9}}))[359], Cp("0-СОЛ"_cp));
  // 300 + 60 is 360.0: degree 0.
  EXPECT_EQ(StateMatrixDegreeLines(NatalWith({{kSun, 300.0}}))[0], Cp("60-СОЛ"_cp));
}

TEST(DegreeOfLongitude, IsTheWholeDegreeOnTheCircle) {
  // The result must stay within 0 to 359 because it serves as an index. The case of -1e-17 shows
  // why reducing alone is not enough: adding 360 gives exactly 360.0 in doubles, so that value has
  // to be brought back to 0.
  const struct {
    double longitude;
    int degree;
    const char* why;
  } cases[] = {
      {0.0, 0, "the start"},
      {10.5, 10, "cut, not rounded"},
      {359.9, 359, "the last degree"},
      {360.0, 0, "a full turn"},
      {-1e-17, 0, "a hair below zero reduces to 360.0 in doubles"},
      {-10.5, 349, "negative"},
      {725.5, 5, "two turns"},
  };
  for (const auto& c : cases) EXPECT_EQ(DegreeOfLongitude(c.longitude), c.degree) << c.why;
}

TEST(AppendDegreeItem, SeparatesWrapsAtEightyAndCutsAtOneHundredTwenty) {
  std::string line;
  AppendDegreeItem(line, std::string(70, 'A'));
  EXPECT_EQ(line, std::string(70, 'A')) << "the first item stands alone";
  // The separator counts towards the width: 70 + 1 + 9 = 80.
  AppendDegreeItem(line, std::string(9, 'B'));
  EXPECT_EQ(line, std::string(70, 'A') + ";" + std::string(9, 'B')) << "exactly 80: still one line";
  AppendDegreeItem(line, "C");
  const std::string wrapped = std::string(70, 'A') + ";" + std::string(9, 'B') + "\r\nC";
  EXPECT_EQ(line, wrapped) << "81 would pass 80: a new line";
  // The limit of 120 covers the whole text with its line break: 80 + 2 + 1 = 83 before this loop.
  // The last item is cut in the middle and loses three characters.
  for (int k = 0; k < 4; ++k) AppendDegreeItem(line, std::string(9, 'D'));
  // 83 + 4 x 10 = 123 characters, cut to 120.
  const std::string full = wrapped + ";DDDDDDDDD;DDDDDDDDD;DDDDDDDDD;DDDDDDDDD";
  EXPECT_EQ(line, full.substr(0, 120));
  AppendDegreeItem(line, "E");
  EXPECT_EQ(line, full.substr(0, 120)) << "a full line takes nothing more";
}

TEST(AppendDegreeItem, MeasuresOnlyTheLastLine) {
  // The text is 102 characters long in all, but its last line has 70, so nine more and a separator
  // reach exactly 80 and stay on that line. Measuring the whole text would have started a new one.
  std::string line = std::string(30, 'A') + "\r\n" + std::string(70, 'B');
  AppendDegreeItem(line, std::string(9, 'C'));
  EXPECT_EQ(line, std::string(30, 'A') + "\r\n" + std::string(70, 'B') + ";" + std::string(9, 'C'));
}

TEST(StateMatrixDegreeLines, ObjectsSwitchedOffOrNotComputedGiveNothing) {
  Chart natal = NatalWith({{kSun, 10.5}, {kMoon, 200.0}});
  // The Moon keeps its longitude and loses only its mark, the opposite case to the houses below.
  natal.positions.marks[kMoon] = kMarkOff;
  // Houses that failed at a polar latitude: switched on, never computed.
  natal.positions.marks[kAscendant] = kMarkCounted;
  natal.positions.marks[kNadir] = kMarkCounted;
  // Pluto dropped by the chart: mark on, no number.
  natal.positions.marks[kPluto] = kMarkCounted;
  // A NaN has no degree, and converting it to an integer is undefined in C++, so it has to be
  // dropped before a degree is taken.
  natal.positions[kPluto] = Longitude::Of(std::nan(""));
  // Equality with the Sun's own matrix also rules out midpoints between the Sun and any of the
  // dropped objects.
  EXPECT_EQ(NonEmpty(StateMatrixDegreeLines(natal)), NonEmpty(StateMatrixDegreeLines(NatalWith({{kSun, 10.5}}))));
}

TEST(StateMatrixDegreeLines, ACuspListsItsOppositionOnce) {
  // 100 + 180 and 100 - 180 are the same point on the circle, so taking both signs, as for the
  // other angles, would list it twice.
  const DegreeLines lines = StateMatrixDegreeLines(NatalWith({{kCusp2, 100.0}}));
  EXPECT_EQ(lines[100], Cp("0-2Д"_cp));
  EXPECT_EQ(lines[280], Cp("180-2Д"_cp));
}

TEST(StateMatrixDegreeLines, CodesAreTrimmedAndOnlySomeObjectsGetPoints) {
  // " 3Д " is trimmed; the Descendant is listed but gets no aspect points;
  // the midpoint pairs run from the Sun to the Ascendant only.
  const DegreeLines lines =
      StateMatrixDegreeLines(NatalWith({{kCusp3, 15.0}, {kDescendant, 200.0}, {kAscendant, 20.0}, {kMoon, 40.0}}));
  // The Ascendant at 20 has its opposition at 200, where the Descendant stands, so that line shows
  // the order of two objects. The Moon at 40 and the Ascendant at 20 meet at 30.
  EXPECT_EQ(lines[15], Cp("0-3Д"_cp));
  EXPECT_EQ(lines[200], Cp("180-ASC;0-DES"_cp)) << "in object order";
  EXPECT_EQ(lines[30], Cp("ЛУН*ASC"_cp));
  int descendant_items = 0;
  // One occurrence in the whole matrix means that the Descendant has neither aspect points nor
  // midpoints.
  for (const std::string& line : lines) descendant_items += Count(line, "DES");
  EXPECT_EQ(descendant_items, 1);
}

TEST(WriteStateMatrix, HeaderLinesAndTheFirstSignPair) {
  const Chart natal = NatalWith({{kSun, 10.5}});
  MemorySink sink;
  RecordingHost host;
  ASSERT_TRUE(WriteStateMatrix(natal, StateMatrixDegreeLines(natal), StateMatrixTarget::kFile, sink, host));
  // Each half of a heading is 40 characters wide: 18 + 4 + 18 on the left and 17 + 6 + 17 on the
  // right.
  const std::string dashes18(18, '-');
  const std::string dashes17(17, '-');
  const std::string expected_start =
      Cp("  МАТРИЦА СОСТОЯНИЯ  NonName\r\n"
         "  ДАТА РОЖДЕНИЯ 2.4.1963 1h30m0s\r\n"
         "  ШИРОТА= 55.0000 гр.  ДОЛГОТА= 37.0000 гр.\r\n"_cp) +
      dashes18 + Cp("Овен"_cp) + dashes18 + Cp("│"_cp) + dashes17 + Cp("Тельце"_cp) + dashes17 + "\r\n" +
      Cp("0  гр "_cp) + std::string(34, ' ') + Cp("│"_cp) + std::string(40, ' ') + "\r\n";
  EXPECT_EQ(sink.bytes().substr(0, expected_start.size()), expected_start);
  // Degree 10 on the left, degree 40 (the semi-sextile at 40.5) on the right.
  const std::string row10 = Cp("10 гр 0-СОЛ"_cp) + std::string(29, ' ') + Cp("│30-СОЛ"_cp) + std::string(34, ' ') + "\r\n";
  EXPECT_NE(sink.bytes().find(row10), std::string::npos);
}

TEST(WriteStateMatrix, EachPairIsHeadedByTheFirstSignAndInTheSecond) {
  const Chart natal = NatalWith({});
  MemorySink sink;
  RecordingHost host;
  ASSERT_TRUE(WriteStateMatrix(natal, StateMatrixDegreeLines(natal), StateMatrixTarget::kFile, sink, host));
  std::vector<std::string> headings;
  const std::string& bytes = sink.bytes();
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line = bytes.substr(start, end - start);
    // Headings are the only lines that begin with a dash: the header text starts with blanks and
    // the rows with their degree number.
    if (line.empty() || line[0] != '-') continue;
    std::erase(line, '-');
    headings.push_back(line);
  }
  const std::vector<std::string> expected = {
      Cp("Овен│Тельце"_cp),      Cp("Близнецы│Раке"_cp),   Cp("Лев│Деве"_cp),
      Cp("Весы│Скорпионе"_cp), Cp("Стрелец│Козероге"_cp), Cp("Водолей│Рыбах"_cp)};
  EXPECT_EQ(headings, expected);
}

TEST(WriteStateMatrix, ControlCharactersOfTheNameAreNotWritten) {
  ChartRecord record = testing::StartUpNatalRecord();
  // The literal is split because the digit 2 and the letter B would otherwise be read as part of
  // the hex escape.
  record.name = "A\x1B" "2B\x0C";
  const Chart natal = NatalWith({{kSun, 10.5}}, record);
  MemorySink sink;
  ReportHost host;
  ASSERT_TRUE(WriteStateMatrix(natal, StateMatrixDegreeLines(natal), StateMatrixTarget::kPrinter, sink, host));
  const std::string start = Cp("  МАТРИЦА СОСТОЯНИЯ  A_2B_\r\n"_cp);
  // A search, not a comparison at the start, because output for the printer begins with the ESC 2
  // command.
  EXPECT_NE(sink.bytes().find(start), std::string::npos);
}

TEST(WriteStateMatrix, NoCoordinateLineAtLatitudeAndLongitudeZero) {
  ChartRecord record = testing::StartUpNatalRecord();
  // Only both values at zero leave the line out; the next test has latitude 0 with another
  // longitude and gets one.
  record.geo_latitude = 0.0;
  record.geo_longitude = 0.0;
  const Chart natal = NatalWith({{kSun, 10.5}}, record);
  MemorySink sink;
  ReportHost host;
  ASSERT_TRUE(WriteStateMatrix(natal, StateMatrixDegreeLines(natal), StateMatrixTarget::kFile, sink, host));
  const std::string start = Cp("  МАТРИЦА СОСТОЯНИЯ  NonName\r\n  ДАТА РОЖДЕНИЯ 2.4.1963 1h30m0s\r\n"_cp) +
                            std::string(18, '-') + Cp("Овен"_cp);
  EXPECT_EQ(sink.bytes().substr(0, start.size()), start);
}

TEST(WriteStateMatrix, CoordinatesArePackedAndSigned) {
  ChartRecord record = testing::StartUpNatalRecord();
  record.geo_latitude = 0.0;
  // The quarter degree is printed as 15 minutes, so -37.25 becomes -37.1500. Both numbers are
  // padded to eight characters.
  record.geo_longitude = -37.25;
  const Chart natal = NatalWith({}, record);
  MemorySink sink;
  ReportHost host;
  ASSERT_TRUE(WriteStateMatrix(natal, DegreeLines{}, StateMatrixTarget::kFile, sink, host));
  EXPECT_NE(sink.bytes().find(Cp("\r\n  ШИРОТА=  0.0000 гр.  ДОЛГОТА=-37.1500 гр.\r\n"_cp)), std::string::npos);
}

TEST(WriteStateMatrix, LongLinesPushTheRuleAndBreaksBreakTheRow) {
  DegreeLines lines;
  lines[0] = std::string(50, 'A');
  lines[30] = "B\r\nC";
  MemorySink sink;
  ReportHost host;
  ASSERT_TRUE(WriteStateMatrix(NatalWith({}), lines, StateMatrixTarget::kFile, sink, host));
  // The left text is longer than its 34 places and is kept whole, which moves the rule to the
  // right. On the right the break counts as two characters, so "B", the break and "C" make 4 and
  // 36 blanks follow.
  const std::string row0 = Cp("0  гр "_cp) + std::string(50, 'A') + Cp("│"_cp) + "B\r\nC" + std::string(36, ' ') + "\r\n";
  EXPECT_NE(sink.bytes().find(row0), std::string::npos);
}

TEST(WriteStateMatrix, WholeRunsToAFileAndToThePrinter) {
  const Chart natal = NatalWith({{kSun, 10.5}, {kMoon, 100.25}, {kAscendant, 200.0}});
  const DegreeLines lines = StateMatrixDegreeLines(natal);
  MemorySink file;
  RecordingHost file_host;
  ASSERT_TRUE(WriteStateMatrix(natal, lines, StateMatrixTarget::kFile, file, file_host));
  EXPECT_EQ(Count(file.bytes(), "\f\r\n"), 2);
  EXPECT_EQ(file_host.paper_changes, 0);
  EXPECT_EQ(Count(file.bytes(), Cp(" гр "_cp)), 180) << "every degree once, thirty rows a pair";
  // The rule stands once in each of the six headings and once in each of the 180 rows.
  EXPECT_EQ(Count(file.bytes(), Cp("│"_cp)), 6 + 180);
  // Three header lines, six pairs of one heading and thirty rows, and the two line ends that
  // follow the form feeds: 191 in all.
  EXPECT_EQ(Count(file.bytes(), "\r\n"), 3 + 6 * 31 + 2);
  EXPECT_NE(file.bytes().substr(0, 2), "\x1b" "2");

  MemorySink printer;
  RecordingHost printer_host;
  ASSERT_TRUE(WriteStateMatrix(natal, lines, StateMatrixTarget::kPrinter, printer, printer_host));
  EXPECT_EQ(printer.bytes().substr(0, 2), "\x1b" "2") << "line spacing 1/6 inch, not ESC A 1";
  EXPECT_EQ(printer.bytes().find('\f'), std::string::npos);
  // The printer run asks for new paper at the two places where the file has a form feed.
  EXPECT_EQ(printer_host.paper_changes, 2);
  std::string without_form_feeds = file.bytes();
  // With the form feeds and the line ends after them removed, the file must match the printer's
  // bytes past the two of ESC 2, so the two targets differ in nothing else.
  for (std::size_t p; (p = without_form_feeds.find("\f\r\n")) != std::string::npos;) without_form_feeds.erase(p, 3);
  EXPECT_EQ(printer.bytes().substr(2), without_form_feeds);
}

TEST(WriteStateMatrix, EndsWhenTheSinkRefuses) {
  const Chart natal = NatalWith({{kSun, 10.5}});
  // The first two writes succeed and the third is refused, so the failure comes after output has
  // begun and must still end the run before paper is asked for.
  testing::RefusingSink sink(2);
  RecordingHost host;
  EXPECT_FALSE(WriteStateMatrix(natal, StateMatrixDegreeLines(natal), StateMatrixTarget::kPrinter, sink, host));
  EXPECT_EQ(host.paper_changes, 0);
}

TEST(StateMatrixFileName, IsTheNameInEightThreeFormInTheBufferDirectory) {
  // The name ends at its first point and keeps at most eight characters, with separators, colons
  // and control characters turned into underscores. So "a/../../x" is first "a/" and then "a_". If
  // nothing is left, NonName stands in. The directory is joined with exactly one forward slash,
  // and an empty one adds none.
  const struct {
    const char* directory;
    std::string name;
    std::string file;
    const char* why;
  } cases[] = {
      {"", "NonName", "NonName.grd", "the start-up chart"},
      {"", "Sokolov_Petr", "Sokolov_.grd", "eight characters of name"},
      {"", Cp("Соколов_Петр"_cp), Cp("Соколов_.grd"_cp), "eight CP866 characters"},
      {"", "Ivan.txt", "Ivan.grd", "the extension replaced"},
      {"", "../../etc/passwd", "NonName.grd", "nothing before the first point"},
      {"", "a/../../x", "a_.grd", "a slash is no directory"},
      {"", "C:\\TMP\\X", "C__TMP_X.grd", "nor are a backslash and a colon"},
      {"", "/etc/x", "_etc_x.grd", "nor a leading slash"},
      {"", "", "NonName.grd", "an empty name"},
      {"", "a\x1B[2Jb", "a_[2Jb.grd", "a control character is no part of a file name"},
      {"", "a\x7F" "b", "a_b.grd", "nor is DEL"},
      {"out/", "NonName", "out/NonName.grd", "a directory that ends with a slash"},
      {"out", "NonName", "out/NonName.grd", "one that does not gets one"},
      {"OUT\\", "NonName", "OUT/NonName.grd", "a DOS-style directory"},
  };
  for (const auto& c : cases) EXPECT_EQ(StateMatrixFileName(c.directory, c.name), c.file) << c.why;
}

}  // namespace
}  // namespace radix
