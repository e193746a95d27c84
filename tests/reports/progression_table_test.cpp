/*
 * Checks the progression table from the inside out: signed aspect codes, the yearly state of the
 * bodies, the fitting of entries into cells, and the finished bytes of lines and pages. Small
 * builders assemble the expected printer bytes by hand, so a shift of one dot column fails. Most
 * writer tests replace the ephemeris with a state_at function that turns a progressed moment back
 * into a year number and returns a scripted state, which makes the pages predictable. MemorySink
 * keeps the output, while ScriptedHost counts page waits and can ask for a stop. The last test
 * runs the real tables and checks the structure of the stream.
 */
#include "reports/progression_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ephemeris/hand_chart.h"
#include "chart/catalogue.h"
#include "chart/start_up_chart.h"
#include "ephemeris/table_files.h"
#include "reports/refusing_sink.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

// Appending one char at a time keeps zero bytes, where a conversion from a C string literal would
// end at the first one.
std::string Hex(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// One byte is one dot column. Entry widths follow from these lengths: mark 9 + thin 1 + glyph 9 +
// gap 3 make 22, and a natal entry adds another thin 1 and kNatalR 5 to reach 28.
const std::string kIngress = Hex({0x81, 0xFF, 0x81, 0x00, 0x7F, 0x20, 0x40, 0x40, 0x3F});
const std::string kNatalR = Hex({0x7F, 0x10, 0x20, 0x40, 0x20});
const std::string kThin = Hex({0x00});
const std::string kGap = Hex({0x00, 0x00, 0x00});
const std::string kTaurus = Hex({0x00, 0x4C, 0x32, 0x21, 0x21, 0x21, 0x32, 0x4C, 0x00});
const std::string kCancer = Hex({0x26, 0x49, 0x89, 0x87, 0xE1, 0x91, 0x92, 0x64, 0x00});
const std::string kCusp2Glyph = Hex({0x00, 0x81, 0xBD, 0x81, 0x81, 0x81, 0xBD, 0x81, 0x00});
const std::string kCusp6Glyph = Hex({0xC1, 0xB1, 0x8D, 0x83, 0x8D, 0xB1, 0xC1, 0x81, 0xBD});
const std::string kSquare = Hex({0x7F, 0x41, 0x41, 0x41, 0x41, 0x41, 0x7F, 0x00, 0x00});
const std::string kSunGlyph = Hex({0x18, 0x66, 0x81, 0x99, 0x99, 0x81, 0x66, 0x18, 0x00});
const std::string kMoonGlyph = Hex({0x81, 0x81, 0xC3, 0x7E, 0x42, 0x3C, 0x00, 0x00, 0x00});
// Dot columns counted from 1, so users subtract 1 for the string index. From 70 to 212 the lines
// stand 71 apart and from there on 31 apart, the two cell widths the AddCellEntry test uses.
const std::string kGridColumns[] = {"1", "70", "141", "212", "243", "274", "305", "336", "367", "398", "429"};

// 600 zero bytes with the grid lines, as a line starts.
std::string GridBytes() {
  std::string dots(600, '\0');
  for (const std::string& c : kGridColumns) dots[static_cast<std::size_t>(std::stoi(c) - 1)] = '\xFF';
  return dots;
}

std::string Line(const std::string& prefix5, const std::string& dots) {
  // ESC 3 sets the line spacing, and ESC K announces 0x58 + 256 x 2 = 600 image bytes. That count
  // must equal the length of dots, or the printer would take text for image or image for text.
  // With a five-character prefix the whole line is 5 + 3 + 4 + 600 + 2 = 614 bytes. The literal is
  // split so that the hex escape does not take in the digit 3.
  return prefix5 + "\x1B" "3\x18" "\x1B" "K\x58\x02" + dots + "\r\n";
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // Resuming after the whole match counts without overlaps. The searched text must not be empty,
  // since the position would then never advance.
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

Chart ChartOf(std::initializer_list<std::pair<ObjectId, double>> objects) {
  Chart chart = testing::HandChart();
  for (const auto& [object, longitude] : objects) {
    // Mark and longitude are set together, because a natal object with only one of them gets no
    // aspect code.
    chart.positions.marks[object] = kMarkCounted;
    chart.positions[object] = Longitude::Of(longitude);
  }
  return chart;
}

TEST(SignedAspectCode, TheSignTellsWhichSideOfExactTheAspectIs) {
  // The numbers are aspect ids: in the cases below 1 is the conjunction, 3 the square, 4 the
  // trine, 5 the opposition and 8 the 45-degree aspect. A code of 0 means no aspect.
  const AspectSet majors{1, 2, 3, 4, 5};
  const struct {
    double a, b;
    ObjectId object_b;
    AspectSet aspects;
    int code;
    const char* why;
  } cases[] = {
      {10.0, 9.0, kSun, majors, 1, "conjunction, ahead"},
      {9.0, 10.0, kSun, majors, -1, "conjunction, behind"},
      {0.5, 359.5, kSun, majors, 1, "conjunction ahead across 0 Aries"},
      {189.5, 10.0, kMoon, majors, 5, "opposition short of 180: ahead"},
      {190.5, 10.0, kMoon, majors, -5, "opposition past 180"},
      {100.0, 11.0, kMars, majors, 3, "square at 89: below the angle"},
      {101.0, 11.0, kMars, majors, -3, "square exactly 90: equal counts as past"},
      {102.0, 11.0, kMars, majors, -3, "square at 91"},
      {250.0, 11.0, kMars, majors, -4, "trine at 121 the other way round"},
      {100.0, 11.0, kAscendant, majors, 3, "the Ascendant takes every aspect"},
      {100.0, 11.0, kZenith, majors, 3, "so does the Zenith"},
      {100.0, 11.0, kAscendingNode, majors, 3, "and the ascending node"},
      {100.0, 11.0, kDescendant, majors, 0, "the Descendant only the conjunction"},
      {100.0, 11.0, kNadir, majors, 0, "the Nadir only the conjunction"},
      {100.0, 11.0, kDescendingNode, majors, 0, "the descending node only the conjunction"},
      {100.0, 11.0, kCusp2, majors, 0, "a cusp only the conjunction"},
      {12.0, 11.0, kCusp12, majors, 1, "a conjunction with a cusp counts"},
      {55.0, 10.0, kSun, majors, 0, "45 degrees is no major aspect"},
      {54.5, 10.0, kSun, AspectSet{8}, 8, "but is in the half set, 44.5 short of 45"},
      {100.0, 11.0, kMars, AspectSet{1, 2, 4, 5}, 0, "square not in the set"},
      {100.0, 12.0, kMars, majors, 0, "2 degrees from exact: outside the orb"},
  };
  // The Sun of chart a is measured against the object of chart b along the shorter arc: 250 - 11 =
  // 239 becomes 121, which is past 120 and gives -4. A separation cannot be below 0, so for a
  // conjunction the sign tells which body is ahead instead: 0.5 against 359.5 is 1 degree ahead
  // and gives 1.
  for (const auto& c : cases) {
    const Chart a = ChartOf({{kSun, c.a}});
    const Chart b = ChartOf({{c.object_b, c.b}});
    EXPECT_EQ(SignedAspectCode(a, kSun, b, c.object_b, c.aspects), c.code) << c.why;
  }
  // The Moon has no longitude here, which must read as no aspect and not as a Moon at some default
  // place.
  const Chart not_computed = testing::HandChart();
  EXPECT_EQ(SignedAspectCode(ChartOf({{kSun, 10.0}}), kSun, not_computed, kMoon, majors), 0) << "no longitude";
}

// Equal houses of 30 degrees from an Ascendant at 0.
Chart NatalWithHouses() {
  Chart natal = ChartOf({{kSun, 28.0}});
  // Cusp 1 lands on 0, cusp 2 on 30 and cusp 12 on 330. Only longitudes are written, no marks, so
  // the houses can place a body but give no aspect codes.
  for (int k = 1; k <= 12; ++k) natal.positions[kCuspObject[static_cast<std::size_t>(k)]] = Longitude::Of(30.0 * (k - 1));
  return natal;
}

TEST(ProgressionStatesOf, SignHouseAndCodesOfEachBody) {
  const Chart natal = NatalWithHouses();
  // The Sun at 27 is in sign 1, yet 27 + 5 = 32 lies past the cusp at 30, so it counts in house 2.
  // Mercury at 207.5 is in sign 7 (180 to 210), and 212.5 puts it in house 8. The Moon shares the
  // Sun's degree, so a code for it would show up at once as a conjunction.
  const Chart progressed = ChartOf({{kSun, 27.0}, {kMercury, 207.5}, {kMoon, 27.0}});
  const ProgressionStates states = ProgressionStatesOf(progressed, natal, ChartOptions{}, AspectSet{1, 2, 3, 4, 5});
  const ProgressionState& sun = states[0];
  EXPECT_EQ(sun.sign, 1);
  EXPECT_EQ(sun.house, 2) << "3 degrees before the cusp of house 2 counts in it";
  EXPECT_EQ(sun.natal[kSun], -1) << "behind the natal Sun";
  EXPECT_EQ(sun.natal[kMoon], 0) << "the natal Moon is switched off";
  EXPECT_EQ(sun.natal[kAscendant], 0) << "houses without marks give no codes";
  EXPECT_EQ(sun.progressed[kMercury], 5) << "179.5 degrees ahead of Mercury";
  EXPECT_EQ(sun.progressed[kMoon], 0) << "the Moon is not a progressed body";
  EXPECT_EQ(sun.progressed[kSun], 0) << "not with itself";
  EXPECT_EQ(states[1].progressed[kSun], -5) << "Mercury's side of the same opposition";
  EXPECT_EQ(states[1].sign, 7);
  EXPECT_EQ(states[1].house, 8) << "212.5 with the cusp orb";
  EXPECT_EQ(states[2], ProgressionState{}) << "Venus was not computed";
}

TEST(ProgressionStatesOf, NatalObjectsWithoutALongitudeTakeNoPart) {
  Chart natal = ChartOf({{kSun, 28.0}});
  natal.positions.marks[kAscendant] = kMarkCounted;  // houses failed: switched on, no longitude
  const Chart progressed = ChartOf({{kSun, 27.0}});
  const ProgressionStates states = ProgressionStatesOf(progressed, natal, ChartOptions{}, AspectSet{1, 2, 3, 4, 5});
  // Missing cusps give house 0, which no real house has. The natal Sun still gets its code, so one
  // object without a longitude does not spoil the others.
  EXPECT_EQ(states[0].house, 0);
  EXPECT_EQ(states[0].natal[kAscendant], 0);
  EXPECT_EQ(states[0].natal[kSun], -1);
}

TEST(AddCellEntry, FillsTheFirstCellWithRoomAndDropsWhatDoesNotFit) {
  ColumnCells narrow;
  // An entry of 19 columns takes 22 with its gap, but needs only 20 to fit. A second one in a
  // 31-dot cell would reach 22 + 20 = 42 and so moves to the next cell; ten entries fill the ten
  // cells.
  const std::string entry(19, '\x01');
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(AddCellEntry(narrow, 31, entry)) << "entry " << k;
  for (const std::string& cell : narrow) EXPECT_EQ(cell, entry + kGap) << "one 19-column entry in a 31-dot cell";
  EXPECT_FALSE(AddCellEntry(narrow, 31, entry)) << "the eleventh is dropped";
  for (const std::string& cell : narrow) EXPECT_EQ(cell, entry + kGap);

  ColumnCells wide;
  for (int k = 0; k < 3; ++k) AddCellEntry(wide, 71, entry);
  EXPECT_EQ(wide[0], entry + kGap + entry + kGap + entry + kGap) << "0+20, 22+20 and 44+20 fit 71; 66+20 not";
  AddCellEntry(wide, 71, entry);
  EXPECT_EQ(wide[1], entry + kGap);
  ColumnCells natal_entries;
  // A natal entry without its gap is 9 + 1 + 9 + 1 + 5 = 25 columns. A second one would start at
  // 28 and has no room in 31.
  const std::string natal_entry(25, '\x02');
  AddCellEntry(natal_entries, 31, natal_entry);
  AddCellEntry(natal_entries, 31, natal_entry);
  EXPECT_EQ(natal_entries[0], natal_entry + kGap) << "25 + 1 fits 31";
  EXPECT_EQ(natal_entries[1], natal_entry + kGap);
}

// The Sun enters Taurus and house 2 in the same year; Mars enters Cancer
// and house 6 in the narrow fourth column.
ProgressionStates Before() {
  ProgressionStates s{};
  // All bodies share one sign and house and have no aspect codes, so only what a later state
  // changes can give an entry.
  for (ProgressionState& state : s) {
    state.sign = 1;
    state.house = 1;
  }
  s[3].sign = 3, s[3].house = 5;
  return s;
}
ProgressionStates Ingresses() {
  // Starting from Before leaves exactly four values different, the sign and house of bodies 0 and
  // 3, so nothing else may appear in the cells.
  ProgressionStates s = Before();
  s[0].sign = 2, s[0].house = 2;
  s[3].sign = 4, s[3].house = 6;
  return s;
}

TEST(YearCells, SignFirstThenHouseInTheSameColumn) {
  // Body 0 has a wide column, where both 22-dot entries stand side by side in cell 0. Body 3 has a
  // 31-dot column, so its house entry goes to cell 1, which prints as a second row.
  const ProgressionCells cells = YearCells(Before(), Ingresses());
  EXPECT_EQ(cells[0][0], kIngress + kThin + kTaurus + kGap + kIngress + kThin + kCusp2Glyph + kGap);
  EXPECT_EQ(cells[0][1], "");
  EXPECT_EQ(cells[3][0], kIngress + kThin + kCancer + kGap);
  EXPECT_EQ(cells[3][1], kIngress + kThin + kCusp6Glyph + kGap) << "no room for a second entry in 31 dots";
  for (int k : {1, 2, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(cells[static_cast<std::size_t>(k)][0], "") << k;
}

TEST(YearCells, AspectsThatBecameExactProgressedFirstThenNatal) {
  ProgressionStates before{};
  ProgressionStates now{};
  // An entry is due when a code keeps its aspect number and changes sign from one year to the
  // next, in either direction. Signs and houses are equal in both states, so no ingress entries
  // mix in.
  before[0].progressed[kMoon] = 3, now[0].progressed[kMoon] = -3;  // exact square with the (progressed) Moon
  before[0].natal[kSun] = -3, now[0].natal[kSun] = 3;              // exact square with the natal Sun
  before[0].natal[kMoon] = 0, now[0].natal[kMoon] = 3;             // only came into orb: no entry
  const ProgressionCells cells = YearCells(before, now);
  EXPECT_EQ(cells[0][0], kSquare + kThin + kMoonGlyph + kGap + kSquare + kThin + kSunGlyph + kThin + kNatalR + kGap);
  EXPECT_EQ(cells[0][1], "");
}

class ScriptedHost : public ReportHost {
 public:
  explicit ScriptedHost(int stop_after = -1) : stop_after_(stop_after) {}
  // The first stop_after_ polls answer false and later ones true, so with 3 the fourth poll is the
  // first to stop. A negative value never stops the run.
  bool StopRequested() override { return stop_after_ >= 0 && polls_++ >= stop_after_; }
  void WaitForNextPage() override { ++pages; }
  int pages = 0;

 private:
  int stop_after_;
  int polls_ = 0;
};

Chart Natal1963(const ChartRecord& record = testing::StartUpNatalRecord()) { return testing::HandChart(record); }

const std::string kHeader = "  Name: NonName  02.04.1963 01:30 GMD    Lat=55.0000 Long=37.0000\r\n";

std::string RuleBytes(char dot, bool dashed) {
  std::string dots = GridBytes();
  // Dashes fill the columns whose remainder by 16 is below 9: 1 to 8, then 16 to 24, with 9 to 15
  // left blank.
  for (int c = 1; c <= 429; ++c)
    if (!dashed || c % 16 < 9) dots[static_cast<std::size_t>(c - 1)] = dot;
  // The grid goes back on last, because the rule has overwritten its full-height bytes.
  for (const std::string& c : kGridColumns) dots[static_cast<std::size_t>(std::stoi(c) - 1)] = '\xFF';
  return dots;
}

std::string PageHeaderBytes() {
  std::string heading = GridBytes();
  const int bodies[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 14};
  // Glyph starts, counted from 1. They step by 71, then once by 51 = (71 + 31) / 2 where the
  // columns turn narrow, then by 31.
  const int from[] = {27, 98, 169, 220, 251, 282, 313, 344, 375, 406};  // (S(k) + S(k+1)) div 2 - 10
  for (int k = 0; k < 10; ++k) {
    // The shapes come from ObjectGlyph itself, so the expected page header checks where the glyphs
    // stand, not how they look.
    const Glyph& glyph = *ObjectGlyph(ObjectAt(bodies[k]));
    for (int i = 0; i < 9; ++i) heading[static_cast<std::size_t>(from[k] - 1 + i)] = static_cast<char>(glyph[static_cast<std::size_t>(i)]);
  }
  return kHeader + Line("     ", RuleBytes('\x80', false)) + Line("     ", heading) + Line("     ", RuleBytes('\x08', false));
}

TEST(ProgressionHeaderText, ControlCharactersOfTheNameAreNotSent) {
  ChartRecord record = testing::StartUpNatalRecord();
  // ESC @ resets an ESC/P printer and a form feed ejects the page. Each control character becomes
  // one underscore, so the rest of the name keeps its place.
  record.name = "A\x1B@B\x0C";
  const Chart natal = Natal1963(record);
  EXPECT_EQ(ProgressionHeaderText(natal) + "\r\n",
            "  Name: A_@B_  02.04.1963 01:30 GMD    Lat=55.0000 Long=37.0000\r\n");
}

TEST(WriteProgressionTable, AYearWithTwoIngressesAndQuietYears) {
  // Year 1 (1964) has the ingresses, year 2 an aspect coming into orb, the
  // rest nothing.
  ProgressionStates into_orb = Ingresses();
  // Going from 0 to 4 changes the state without giving an entry, so year 2 differs from year 1 yet
  // has no cells.
  into_orb[5].natal[kSun] = 4;
  const Chart natal = Natal1963();
  const double t0 = ProgressionStartOf(natal.input.moment()).moment;
  const auto state_at = [&](double moment) {
    // Moments count in Julian centuries of 36525 days and one progressed day stands for a year, so
    // the days since t0 are the year number. Rounding matters: a difference of 0.9999 would be cut
    // to the year before.
    const long year = std::lround((moment - t0) * 36525.0);
    return year == 0 ? Before() : year == 1 ? Ingresses() : into_orb;
  };
  MemorySink sink;
  ScriptedHost host;
  const ProgressionOutcome outcome = WriteProgressionTable(natal, ProgressionTableOf(natal.input.moment(), state_at), sink, host);
  EXPECT_TRUE(outcome.delivered);
  EXPECT_FALSE(outcome.stopped);

  std::string row1 = GridBytes();
  // The replaced length equals the inserted one, two entries of 22 dots, so the line stays 600
  // bytes long and the columns to the right do not move.
  row1.replace(1, 44, kIngress + kThin + kTaurus + kGap + kIngress + kThin + kCusp2Glyph + kGap);  // from dot column 2
  row1.replace(214, 22, kIngress + kThin + kCancer + kGap);                                   // from 215
  std::string row2 = GridBytes();
  row2.replace(214, 22, kIngress + kThin + kCusp6Glyph + kGap);
  // Only the first row of a year carries the label; the second row of 1964 has five blanks
  // instead.
  const std::string expected = PageHeaderBytes() + Line("1964 ", row1) + Line("     ", row2) +
                               Line("     ", RuleBytes('\x08', true)) +  // year 1 changed
                               Line("     ", RuleBytes('\x08', true)) +  // year 2: into orb, no entry, no label
                               Line("     ", RuleBytes('\x01', false));  // years 3..100 print nothing
  EXPECT_EQ(sink.bytes(), expected);
}

TEST(WriteProgressionTable, TheDashedSeparator) {
  const std::string dots = RuleBytes('\x08', true);
  EXPECT_EQ(dots[1], '\x08');   // column 2
  EXPECT_EQ(dots[8], '\0');     // 9: a gap between dashes
  EXPECT_EQ(dots[15], '\x08');  // 16
  EXPECT_EQ(dots[69], '\xFF');  // 70: the grid line stays whole
  EXPECT_EQ(dots[429], '\0');   // 430: past the rule
  // This ties RuleBytes, which draws the rules in the expected pages, to the function under test.
  const DotLine line = RuleDots(0x08, true);
  EXPECT_EQ(std::string(line.begin(), line.end()), dots);
}

// Every year the Sun changes sign: one cell row and a separator a year, so
// 2 counted lines a year after the 3 of the page header.
ProgressionStates Alternating(long year) {
  ProgressionStates s = Before();
  // Year 0 is even and gives sign 1, so year 1 already differs from the starting state.
  s[0].sign = year % 2 ? 2 : 1;
  return s;
}

TEST(WriteProgressionTable, APageHoldsWholeYearsPastSeventyLines) {
  const Chart natal = Natal1963();
  const double t0 = ProgressionStartOf(natal.input.moment()).moment;
  const auto state_at = [&](double moment) { return Alternating(std::lround((moment - t0) * 36525.0)); };
  MemorySink sink;
  ScriptedHost host;
  WriteProgressionTable(natal, ProgressionTableOf(natal.input.moment(), state_at), sink, host);
  // 3 + 2 x 34 = 71 lines: line 70 falls in year 34 (1997), the page ends
  // after it; the next page (3 + 2 x 33 = 69 + 71 = 140 after 1963 + 67)
  // after 2030; the third holds 2031..2063 (3 + 66 lines).
  EXPECT_EQ(host.pages, 2);
  const std::string& bytes = sink.bytes();
  // The three pages hold 34 + 33 + 33 = 100 years, with a wait between pages and none after the
  // last.
  EXPECT_EQ(Count(bytes, kHeader), 3);
  const std::string closing = Line("     ", RuleBytes('\x01', false));
  EXPECT_EQ(Count(bytes, closing), 3);
  const std::size_t second_page = bytes.find(closing + kHeader);
  // The ESC after the label ties the match to an image line, not to header text. A missing label
  // gives npos, which fails the less-than check.
  EXPECT_LT(bytes.find("1997 \x1B"), second_page);
  EXPECT_GT(bytes.find("1998 \x1B"), second_page);
  const std::size_t third_page = bytes.find(closing + kHeader, second_page + 1);
  EXPECT_LT(bytes.find("2030 \x1B"), third_page);
  EXPECT_GT(bytes.find("2031 \x1B"), third_page);
  EXPECT_NE(bytes.find("2063 \x1B"), std::string::npos);
  EXPECT_EQ(bytes.find("2064 \x1B"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - closing.size()), closing);
}

TEST(WriteProgressionTable, EndStopsAtTheStartOfAYearWithTheClosingRule) {
  const Chart natal = Natal1963();
  const double t0 = ProgressionStartOf(natal.input.moment()).moment;
  const auto state_at = [&](double moment) { return Alternating(std::lround((moment - t0) * 36525.0)); };
  MemorySink sink;
  ScriptedHost host(3);  // three years run, End seen before the fourth
  const ProgressionOutcome outcome = WriteProgressionTable(natal, ProgressionTableOf(natal.input.moment(), state_at), sink, host);
  // A stop still finishes the page: 1964 to 1966 are printed, 1967 is not begun, and the closing
  // rule goes out last.
  EXPECT_TRUE(outcome.stopped);
  const std::string& bytes = sink.bytes();
  EXPECT_NE(bytes.find("1966 \x1B"), std::string::npos);
  EXPECT_EQ(bytes.find("1967 \x1B"), std::string::npos);
  const std::string closing = Line("     ", RuleBytes('\x01', false));
  EXPECT_EQ(bytes.substr(bytes.size() - closing.size()), closing);
}

TEST(WriteProgressionTable, EndsWhenTheSinkRefuses) {
  const Chart natal = Natal1963();
  const double t0 = ProgressionStartOf(natal.input.moment()).moment;
  const auto state_at = [&](double moment) { return Alternating(std::lround((moment - t0) * 36525.0)); };
  // By default this sink refuses its very first write, so a count of 1 shows that the writer gives
  // up at once, without asking for a new page.
  testing::RefusingSink sink;
  ScriptedHost host;
  const ProgressionOutcome outcome = WriteProgressionTable(natal, ProgressionTableOf(natal.input.moment(), state_at), sink, host);
  EXPECT_FALSE(outcome.delivered);
  EXPECT_EQ(sink.writes, 1);
  EXPECT_EQ(host.pages, 0);
}

TEST(ProgressionStartOf, TheFirstOfJanuaryAfterBirthInProgressedTime) {
  const double birth = MomentFromDate(1963, 4, 2, 1.5);
  const ProgressionStart start = ProgressionStartOf(birth);
  // The year is that of the birth, so table year 1 is 1964.
  EXPECT_EQ(start.year, 1963);
  // 2 April 01:30 to 1 January: 273.9375 days, of which one 365.256th.
  EXPECT_NEAR((start.moment - birth) * 36525.0, 273.9375 / 365.256, 1e-9);
}

// The start-up chart, a whole run with the real ephemeris: every line is a
// header text or a 614-byte bit-image line, the year labels run from 1964 to
// 2063 in order.
TEST(PrintProgressionTable, AWholeRunOfTheStartUpChart) {
  const ChartOptions options;
  const std::filesystem::path data = RADIX_SOURCE_DIR "/data";
  const EphemerisTables tables = LoadEphemerisTables(std::span(&data, 1));
  const Chart natal = ComputeChart(testing::StartUpNatalInput(), options, tables);
  MemorySink sink;
  ScriptedHost host;
  const ProgressionTableResult result =
      PrintProgressionTable(natal, ChartRecord{}, options, AspectSet{1, 2, 3, 4, 5}, tables, sink, host);
  EXPECT_TRUE(result.outcome.delivered);

  const std::string& bytes = sink.bytes();
  std::vector<int> labels;
  int headers = 0;
  // Nothing separates the parts of the stream, so the walk advances by the exact length of what it
  // recognised. The checks inside are ASSERTs because one mismatch would put the later offsets
  // wrong as well.
  for (std::size_t p = 0; p < bytes.size();) {
    if (bytes.compare(p, kHeader.size(), kHeader) == 0) {
      ++headers;
      p += kHeader.size();
      continue;
    }
    ASSERT_EQ(bytes.compare(p + 5, 7, "\x1B" "3\x18" "\x1B" "K\x58\x02"), 0) << "at byte " << p;
    ASSERT_EQ(bytes.compare(p + 612, 2, "\r\n"), 0);
    // The label fills the five-character prefix, and stoi stops at its trailing blank.
    if (bytes[p] != ' ') labels.push_back(std::stoi(bytes.substr(p, 5)));
    p += 614;
  }
  EXPECT_EQ(headers, host.pages + 1);
  ASSERT_FALSE(labels.empty());
  // Order and range are all that can be asked of the labels, because a year without entries leaves
  // none.
  EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
  EXPECT_GE(labels.front(), 1964);
  EXPECT_LE(labels.back(), 2063);
}

}  // namespace
}  // namespace radix
