/*
 * Feeds hand-built streams of printer commands to InterpretStream and checks where every dot and
 * text run lands, which page and paper result, and which notes are left. Small builders assemble
 * the bytes, Interpret runs them, and StrikesOf or Lines flattens the Printout into plain values
 * that compare with one EXPECT_EQ. Places across are in 1/720 inch from the left end, places down
 * in 1/216 inch from the top of the page. Most tests walk a table of cases and attach the reason
 * of the case to a failure. The tests share no state, so each can run alone.
 */
#include "escp/interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "escp/strike_list.h"

namespace radix::escp {
namespace {

// Bytes of a stream written as numbers and texts.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  // The cast keeps the low eight bits, so values from 0x80 up pass as single bytes. Appending char
  // by char also keeps zero bytes, which a C string literal would end at.
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

constexpr int ESC = 0x1B;

// ESC K or ESC * m with the given column bytes.
std::string Columns(std::string head, const std::vector<int>& columns) {
  // The count goes out low byte first: 481 columns become 225 and 1, since 1 * 256 + 225 = 481.
  // The head must end right before the count, with the mode byte already in it where the command
  // has one.
  const auto n = columns.size();
  head += static_cast<char>(n % 256);
  head += static_cast<char>(n / 256);
  for (int c : columns) head += static_cast<char>(c);
  return head;
}
std::string BitImage(int mode, const std::vector<int>& columns) { return Columns(Bytes({ESC, '*', mode}), columns); }
std::string EscK(const std::vector<int>& columns) { return Columns(Bytes({ESC, 'K'}), columns); }

// The defaults suit tests that care about neither paper nor pages. A page length of 0 asks for one
// endless strip instead of pages.
Printout Interpret(const std::string& stream, PaperChoice paper = PaperChoice::kAuto,
             std::int64_t page_length = kPageLength11) {
  return InterpretStream(stream, {paper, page_length});
}

// Splits the strike list into its lines: "S page x y" for a dot, "T page x y text" for a text run.
// Comparing these checks place and content together.
std::vector<std::string> Lines(const Printout& p) {
  std::vector<std::string> lines;
  const std::string text = StrikeList(p);
  std::size_t start = 0;
  // Only lines closed by a newline are taken; anything after the last newline would be left out.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

using StrikeRows = std::vector<std::vector<std::int64_t>>;  // {page, x, y}
// The order of the strikes is kept, so a comparison with StrikeRows also fixes the order in which
// dots are reported.
StrikeRows StrikesOf(const Printout& p) {
  StrikeRows rows;
  for (const Strike& s : p.strikes) rows.push_back({s.page, s.x, s.y});
  return rows;
}

// Looks for a part of the wording, so a test doesn't depend on the byte offset or count that a
// note also carries.
bool Mentions(const Printout& p, const std::string& part) {
  return std::any_of(p.notes.begin(), p.notes.end(),
                     [&](const std::string& n) { return n.find(part) != std::string::npos; });
}

TEST(Graphics, ColumnsStandAtTheStepOfTheirDensity) {
  // Two columns with the top pin each: the second stands one column step on.
  const struct {
    std::string stream;
    // The step is 720 divided by the density: 60 dpi gives 12 units, 80 dpi gives 9, 144 dpi gives
    // 5.
    std::int64_t step;  // 1/720 inch
    const char* why;
  } cases[] = {
      {BitImage(0, {0x80, 0x80}), 12, "60 dpi"},   {BitImage(1, {0x80, 0x80}), 6, "120 dpi"},
      {BitImage(2, {0x80, 0x80}), 6, "120 dpi, double speed"},
      {BitImage(3, {0x80, 0x80}), 3, "240 dpi"},  {BitImage(4, {0x80, 0x80}), 9, "80 dpi"},
      {BitImage(5, {0x80, 0x80}), 10, "72 dpi"},  {BitImage(6, {0x80, 0x80}), 8, "90 dpi"},
      {BitImage(7, {0x80, 0x80}), 5, "144 dpi"},  {EscK({0x80, 0x80}), 12, "ESC K is mode 0"},
      {Columns(Bytes({ESC, 'L'}), {0x80, 0x80}), 6, "ESC L is mode 1"},
      {Columns(Bytes({ESC, 'Y'}), {0x80, 0x80}), 6, "ESC Y is mode 2"},
      {Columns(Bytes({ESC, 'Z'}), {0x80, 0x80}), 3, "ESC Z is mode 3"},
      {Bytes({ESC, '?', 'K', 6}) + EscK({0x80, 0x80}), 8, "ESC ? reassigns ESC K to mode 6"},
      {Bytes({ESC, '?', 'K', 6, ESC, '@'}) + EscK({0x80, 0x80}), 12, "ESC @ undoes the reassignment"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrikesOf(Interpret(c.stream)), (StrikeRows{{1, 0, 0}, {1, c.step, 0}})) << c.why;
  }
}

// Bit 7 is at offset 0 and each lower bit 3 units further down, which puts bit 0 at 7 * 3 = 21.
// Dots come out column by column, from the top pin down.
TEST(Graphics, BitSevenIsTheTopPinAndThePinsAreThreeUnitsApart) {
  const Printout p = Interpret(BitImage(6, {0x01, 0x00, 0xA0}) + EscK({0x40}));
  // Column 0: bottom pin only; column 1 blank; column 2: pins 1 and 3;
  // ESC K goes on after the three columns of 8 units.
  EXPECT_EQ(StrikesOf(p), (StrikeRows{{1, 0, 21}, {1, 16, 0}, {1, 16, 6}, {1, 24, 3}}));
  EXPECT_EQ(Lines(p)[0], "S 1 0 21");
}

TEST(Graphics, BandsAtTwentyFourUnitsTouchWithoutGapOrOverlap) {
  // Three full bands of the transit graph's form, each followed by CR LF.
  std::string stream = Bytes({ESC, '3', 24});
  // Eight pins 3 units apart take up 24 units, the same as the line feed. The bands therefore
  // cover 0 to 21, 24 to 45 and 48 to 69, and the next row would be 72.
  for (int band = 0; band < 3; ++band) stream += BitImage(6, {0xFF}) + "\r\n";
  std::vector<std::int64_t> ys;
  for (const Strike& s : Interpret(stream).strikes) ys.push_back(s.y);
  std::vector<std::int64_t> expected;
  for (std::int64_t y = 0; y < 72; y += 3) expected.push_back(y);
  // Comparing the ordered list rather than a set makes a row struck twice fail as well as a
  // missing one.
  EXPECT_EQ(ys, expected);
}

TEST(Graphics, CarriageReturnGoesBackToTheLeftEndAndJFeedsWithoutIt) {
  // ESC J 0 feeds nothing, so the last dot's place down is 5 from ESC J 5 plus 36 from the line
  // feed, which is 41.
  const std::string stream = EscK({0, 0, 0x80}) + "\r" + EscK({0x80}) + Bytes({ESC, 'J', 5}) + EscK({0x80}) +
                             Bytes({ESC, 'J', 0}) + "\n" + EscK({0x80});
  // After ESC J the head stays where it was across; LF goes back to the left
  // end one line (36 units) further down.
  EXPECT_EQ(StrikesOf(Interpret(stream)), (StrikeRows{{1, 24, 0}, {1, 0, 0}, {1, 12, 5}, {1, 0, 41}}));
}

// ESC 0 is 1/8 inch (27 units), ESC 1 is 7/72 inch (21), ESC 3 n is n units and ESC A n is n/72
// inch, or 3n units. The case of 200 needs the argument read as an unsigned byte, because it is
// above 127. ESC @ brings back the 36 units of the start.
TEST(Graphics, LineSpacingCommands) {
  const struct {
    std::string spacing;
    std::int64_t units;
  } cases[] = {
      {"", 36},  // 1/6 inch from the start
      {Bytes({ESC, '0'}), 27},         {Bytes({ESC, '1'}), 21},
      {Bytes({ESC, '3', 24, ESC, '2'}), 36}, {Bytes({ESC, '3', 200}), 200},
      {Bytes({ESC, 'A', 1}), 3},       {Bytes({ESC, 'A', 12}), 36},
      {Bytes({ESC, '3', 7, ESC, '@'}), 36},
  };
  for (const auto& c : cases) {
    const Printout p = Interpret(c.spacing + "A\r\n\nB");
    ASSERT_EQ(p.texts.size(), 2u);
    // The stream has two line feeds between A and B, hence twice the spacing.
    EXPECT_EQ(p.texts[1].y, 2 * c.units) << c.units;
  }
}

TEST(Text, RunsHoldTheirCellsOfTenCharactersAnInch) {
  const struct {
    std::string stream;
    std::vector<std::string> lines;
    const char* why;
  } cases[] = {
      {"AB C", {"T 1 0 0 AB C"}, "a blank inside a run stays"},
      {"  X  ", {"T 1 144 0 X"}, "leading and trailing blanks print nothing"},
      {"A\tB\tC", {"T 1 0 0 A", "T 1 576 0 B", "T 1 1152 0 C"}, "default tabs every 8 cells"},
      {"AB\bC", {"T 1 0 0 AB", "T 1 72 0 C"}, "BS goes back one cell, to strike over it"},
      {"\b\bA", {"T 1 0 0 A"}, "BS stops at the left end"},
      {"AB\rCD\nE", {"T 1 0 0 AB", "T 1 0 0 CD", "T 1 0 36 E"}, "CR and LF end a run"},
      {std::string("Ж░─╬▓ё"_cp), {"T 1 0 0 Ж░─╬▓ё"}, "CP866: Cyrillic, shades, box drawing"},
      {Bytes({'A', 0x07, 0x00, 0x7F, 'B'}), {"T 1 0 0 AB"}, "other control codes do nothing"},
      {Bytes({ESC, '$', 10, 0}) + "A" + Bytes({ESC, '\\', 0xFA, 0xFF}) + "B",
       {"T 1 120 0 A", "T 1 156 0 B"}, "ESC $ to n/60 inch, ESC \\ back by 6/120 inch"},
  };
  // A cell is 720 / 10 = 72 units, so a tab stop of 8 cells is at 576. In the last case ESC $
  // moves to 10 * 12 = 120, A ends at 192, and the bytes FA FF, low byte first, are the signed
  // number -6. Six steps of 6 units back from 192 give 156.
  for (const auto& c : cases) EXPECT_EQ(Lines(Interpret(c.stream)), c.lines) << c.why;
}

TEST(Text, EmphasizedTextIsStruckTwiceOneHundredTwentiethApart) {
  const Printout p = Interpret(Bytes({ESC, 'E'}) + "AB" + Bytes({ESC, 'F'}) + "C" + Bytes({ESC, '!', 8}) + "D" +
                         Bytes({ESC, '@'}) + "E");
  // The second strike repeats the run 6 units to the right without moving the head: C still starts
  // after two cells, at 144. ESC F and ESC @ both end the emphasis, and ESC ! with 8 turns it on.
  // ESC @ also returns the head to the left end without a feed, so E is at 0 on the same line.
  EXPECT_EQ(Lines(p), (std::vector<std::string>{"T 1 0 0 AB", "T 1 6 0 AB", "T 1 144 0 C", "T 1 216 0 D",
                                                "T 1 222 0 D", "T 1 0 0 E"}));
  EXPECT_FALSE(p.texts[0].second_strike);
  EXPECT_TRUE(p.texts[1].second_strike);
}

TEST(Text, MixesWithGraphicsOnOneLine) {
  // The transit graph's label line: spaces, a glyph, a spacer, a letter.
  const std::string stream = "\r" + std::string(7, ' ') + EscK({0xFF, 0, 0, 0, 0, 0, 0, 0, 0}) +
                             EscK({0, 0, 0}) + "*";
  const Printout p = Interpret(stream);
  // Only the 0xFF column strikes, once for each pin; the zero columns just move the head.
  EXPECT_EQ(p.strikes.size(), 8u);
  EXPECT_EQ(p.strikes.front().x, 7 * 72);
  // Text and graphics share one head position: 7 * 72 = 504, plus 12 * 12 = 144, is 648.
  EXPECT_EQ(Lines(p).back(), "T 1 648 0 *");  // 7 cells, then 12 columns of 12 units
}

TEST(Pages, FormFeedAndThePageEndStartNewPages) {
  // A spacing of 216 units is one inch, so eleven feeds go down 2376 units, exactly the length of
  // an 11-inch page. That place belongs to the next page, while on a 12-inch page of 2592 units it
  // is still inside. On the strip, a form feed from 2376 goes on to the next multiple, 4752.
  std::string inch_lines = Bytes({ESC, '3', 216});
  for (int k = 0; k < 11; ++k) inch_lines += "\n";
  const struct {
    std::string stream;
    std::int64_t page_length;
    std::vector<std::string> lines;
    std::int64_t pages;
    const char* why;
  } cases[] = {
      {"A\fB\f", kPageLength11, {"T 1 0 0 A", "T 2 0 0 B"}, 2, "FF: top of the next page; a last FF adds no page"},
      {"\n\n\fB", kPageLength11, {"T 2 0 0 B"}, 2, "FF from inside a page"},
      {"A\f\fB", kPageLength12, {"T 1 0 0 A", "T 3 0 0 B"}, 3, "an empty page between"},
      {inch_lines + "X", kPageLength11, {"T 2 0 0 X"}, 2, "eleven inches down is the top of page 2"},
      {inch_lines + "X", kPageLength12, {"T 1 0 2376 X"}, 1, "a 12-inch page still holds it"},
      {inch_lines + "X\fY", 0, {"T 1 0 2376 X", "T 1 0 4752 Y"}, 1,
       "one strip: FF still goes to the next 11-inch form"},
  };
  for (const auto& c : cases) {
    const Printout p = Interpret(c.stream, PaperChoice::kAuto, c.page_length);
    EXPECT_EQ(Lines(p), c.lines) << c.why;
    EXPECT_EQ(p.page_count, c.pages) << c.why;
  }
}

TEST(Pages, EachDotOfABandAcrossThePerforationTakesItsOwnPage) {
  // Feed to 6 units above the end of page 1, then one full column.
  std::string stream = Bytes({ESC, 'J', 210});
  // The argument of ESC J is one byte, so the way down is fed in pieces: 210 + 10 * 216 = 2370.
  // The first two pins are at 2370 and 2373; the third would be at 2376 and becomes row 0 of page
  // 2.
  for (int k = 0; k < 10; ++k) stream += Bytes({ESC, 'J', 216});
  stream += BitImage(0, {0xFF});
  const Printout p = Interpret(stream);
  EXPECT_EQ(StrikesOf(p), (StrikeRows{{1, 0, 2370}, {1, 0, 2373}, {2, 0, 0}, {2, 0, 3}, {2, 0, 6},
                                      {2, 0, 9}, {2, 0, 12}, {2, 0, 15}}));
  EXPECT_EQ(p.page_count, 2);
}

// The narrow line is 8 * 720 = 5760 units, or 480 columns of 12 and 80 cells of 72. The wide line
// is 9792 units, or 816 such columns. With kAuto the choice follows what is actually struck: a dot
// in column 479 followed by 120 blank columns still fits the narrow paper, and an x starting at
// 5760 doesn't.
TEST(Paper, WhatPassesTheRightEndIsDropped) {
  const std::vector<int> row481(481, 0x80);
  const std::string line81(81, 'x');
  const struct {
    std::string stream;
    PaperChoice paper;
    std::size_t strikes;
    std::size_t characters;
    Paper chosen;
    const char* why;
  } cases[] = {
      {EscK(row481), PaperChoice::kNarrow, 480, 0, Paper::kNarrow, "480 columns of 1/60 inch fill 8 inches"},
      {EscK(row481), PaperChoice::kAuto, 481, 0, Paper::kWide, "the automatic choice clips nothing"},
      {EscK(std::vector<int>(900, 0x80)), PaperChoice::kWide, 816, 0, Paper::kWide, "13.6 inches"},
      {line81, PaperChoice::kNarrow, 0, 80, Paper::kNarrow, "80 characters fill the narrow line"},
      {line81, PaperChoice::kAuto, 0, 81, Paper::kWide, "the 81st needs the wide paper"},
      {std::string(80, 'x') + "     ", PaperChoice::kAuto, 0, 80, Paper::kNarrow, "blanks do not count"},
      {EscK([] { std::vector<int> v(600, 0); v[479] = 1; return v; }()), PaperChoice::kAuto, 1, 0, Paper::kNarrow,
       "blank image columns do not count"},
      {EscK(std::vector<int>(480, 0x80)) + "x", PaperChoice::kAuto, 480, 1, Paper::kWide,
       "text after a full line of graphics"},
      {std::string(81, 'x'), PaperChoice::kWide, 0, 81, Paper::kWide, "given wide"},
  };
  for (const auto& c : cases) {
    const Printout p = Interpret(c.stream, c.paper);
    std::size_t characters = 0;
    // Adds up bytes, which equals characters here because the texts are plain ASCII.
    for (const TextRun& t : p.texts) characters += t.text.size();
    EXPECT_EQ(p.strikes.size(), c.strikes) << c.why;
    EXPECT_EQ(characters, c.characters) << c.why;
    EXPECT_EQ(p.paper, c.chosen) << c.why;
  }
  const Printout clipped = Interpret(EscK(row481), PaperChoice::kNarrow);
  // What stays is the start of the row: the last dot kept is column 479 at 5748, and column 480
  // would start at 5760.
  EXPECT_EQ(clipped.strikes.back().x, 479 * 12);
  EXPECT_TRUE(Mentions(clipped, "graphics past the right end of the 8-inch line"));
  EXPECT_TRUE(Mentions(Interpret(line81, PaperChoice::kNarrow), "text past the right end"));
}

// The length of a command may depend on its own bytes. ESC C takes one more byte when its first
// argument is 0, ESC D runs to a closing 0, ESC ^ has two bytes a column (5 + 2 * 2 = 9) and ESC *
// 39 has three (5 + 3 = 8). The data bytes are mostly the letter A, so a length counted too short
// would show up as printed text.
TEST(Commands, OthersAreSkippedByTheirLengthAndNamedOnce) {
  const struct {
    std::string command;
    const char* name;
  } cases[] = {
      {Bytes({ESC, 'W', 1}), "byte 0: ESC W is not rendered; its 3 bytes are skipped"},
      {Bytes({ESC, 'M'}), "byte 0: ESC M is not rendered; its 2 bytes are skipped"},
      {Bytes({ESC, 'C', 0, 11}), "byte 0: ESC C is not rendered; its 4 bytes are skipped"},
      {Bytes({ESC, 'C', 66}), "byte 0: ESC C is not rendered; its 3 bytes are skipped"},
      {Bytes({ESC, 'D', 8, 16, 'A', 0}), "byte 0: ESC D is not rendered; its 6 bytes are skipped"},
      {Bytes({ESC, '^', 0, 2, 0, 'A', 'A', 'A', 'A'}), "ESC ^ is not rendered; its 9 bytes are skipped"},
      {Bytes({ESC, '*', 39, 1, 0, 'A', 'A', 'A'}), "ESC * mode 39 is not a 9-pin density; its 8 bytes"},
      {Bytes({ESC, 'z'}), "byte 0: ESC z is no command of this printer; 2 bytes are skipped"},
      {Bytes({ESC, 0x01}), "ESC 01h is no command of this printer"},
  };
  for (const auto& c : cases) {
    // Twice, with text after each: the text prints, nothing of the command.
    const Printout p = Interpret(c.command + "x" + c.command + "y");
    // One run "xy" shows that a skipped command neither moves the head nor splits the text around
    // it.
    EXPECT_EQ(Lines(p), (std::vector<std::string>{"T 1 0 0 xy"})) << c.name;
    ASSERT_EQ(p.notes.size(), 1u) << c.name;
    EXPECT_NE(p.notes[0].find(c.name), std::string::npos) << p.notes[0];
    // Repeats are folded into one note that gives the offset of the first occurrence and the
    // count.
    EXPECT_NE(p.notes[0].find("(2 times)"), std::string::npos) << p.notes[0];
  }
}

// The length named is what can be known from the bytes present. ESC * without its full count needs
// 5 bytes; once the count of 100 is there, it needs 5 + 100 = 105. The two letters in front put
// the command at byte 2 and must still print.
TEST(Commands, OneCutOffByTheEndIsNamedAndNeverReadPast) {
  const struct {
    std::string tail;
    const char* note;
  } cases[] = {
      {Bytes({ESC}), "byte 2: ESC is cut off by the end of the stream (2 bytes, 1 there)"},
      {Bytes({ESC, '3'}), "byte 2: ESC 3 is cut off by the end of the stream (3 bytes, 2 there)"},
      {Bytes({ESC, '*', 6, 100}), "ESC * is cut off by the end of the stream (5 bytes, 4 there)"},
      {Bytes({ESC, '*', 6, 100, 0, 0xFF, 0xFF}), "ESC * is cut off by the end of the stream (105 bytes, 7 there)"},
      {Bytes({ESC, 'K', 2, 0, 0xFF}), "ESC K is cut off by the end of the stream (6 bytes, 5 there)"},
      {Bytes({ESC, 'D', 8, 16}), "ESC D is cut off"},
      {Bytes({ESC, '&', 0}), "ESC & is cut off"},
      {Bytes({ESC, '$', 1}), "ESC $ is cut off"},
  };
  for (const auto& c : cases) {
    // The stream is copied into a buffer of its own size, so a read past its
    // end shows under the address sanitizer.
    const std::string stream = "ok" + c.tail;
    // A std::string keeps a readable NUL after its last byte, so a read one byte too far could go
    // unseen there.
    const std::vector<char> exact(stream.begin(), stream.end());
    const Printout p = InterpretStream(std::string_view(exact.data(), exact.size()), {});
    EXPECT_EQ(Lines(p), (std::vector<std::string>{"T 1 0 0 ok"})) << c.note;
    ASSERT_EQ(p.notes.size(), 1u) << c.note;
    EXPECT_NE(p.notes[0].find(c.note), std::string::npos) << p.notes[0];
  }
}

// The codes are reported but have no effect: A and B stay in one run at the normal width.
TEST(Commands, ControlCodesThatChangeTheWidthAreNamed) {
  const Printout p = Interpret(Bytes({0x0E, 'A', 0x14, 0x0F, 'B'}));
  EXPECT_EQ(Lines(p), (std::vector<std::string>{"T 1 0 0 AB"}));
  ASSERT_EQ(p.notes.size(), 3u);  // one for each of the three codes
  EXPECT_NE(p.notes[0].find("byte 0: control code 0Eh"), std::string::npos) << p.notes[0];
}

TEST(Printouts, AnEmptyStreamIsOneBlankPage) {
  const Printout p = Interpret("");
  // The page count doesn't fall to 0 when nothing is printed, and the automatic choice stays with
  // narrow paper because nothing needs more.
  EXPECT_EQ(p.page_count, 1);
  EXPECT_EQ(p.paper, Paper::kNarrow);
  EXPECT_TRUE(p.strikes.empty());
  EXPECT_TRUE(p.notes.empty());
  EXPECT_EQ(p.strip_bottom, 0);
}

}  // namespace
}  // namespace radix::escp
