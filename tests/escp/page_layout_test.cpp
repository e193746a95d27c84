// Where the interpreter puts lines when it feeds the paper as a person
// would (the top margin, lines kept whole), its bounds, and the page by
// page path: rows of distinct dots, and the same pictures whether a
// printout is held in memory or streamed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "escp/dot_rows.h"
#include "escp/interpreter.h"
#include "escp/render.h"

namespace radix::escp {
namespace {

constexpr char ESC = 0x1B;

// One band: ESC * 6 with `columns` full columns (all eight pins).
std::string Band(int columns = 4) {
  return std::string{ESC, '*', 6, static_cast<char>(columns), 0} + std::string(static_cast<std::size_t>(columns), '\xff');
}
// Line spacing n/216 inch.
std::string Spacing(int n) { return std::string{ESC, '3', static_cast<char>(n)}; }

InterpretOptions Readable(std::int64_t margin = 54) {
  InterpretOptions options;
  options.top_margin = margin;
  options.keep_lines_whole = true;
  return options;
}

TEST(Feeding, TheFirstLineAndEveryFormFeedStartBelowTheTopMargin) {
  const Printout p = InterpretStream("one\r\ntwo\fthree", Readable());
  ASSERT_EQ(p.texts.size(), 3u);
  using Place = std::pair<std::int64_t, std::int64_t>;  // page, y
  EXPECT_EQ(Place(p.texts[0].page, p.texts[0].y), Place(1, 54));
  EXPECT_EQ(Place(p.texts[1].page, p.texts[1].y), Place(1, 90));
  EXPECT_EQ(Place(p.texts[2].page, p.texts[2].y), Place(2, 54));
  // Without the margin the same stream prints from the top edge.
  EXPECT_EQ(InterpretStream("one", {}).texts[0].y, 0);
}

TEST(Feeding, ALineThatWouldCrossThePerforationStartsTheNextPageAndTheRestFollows) {
  // Bands 1/9 inch apart (24 units, each 23 tall): page 1 holds the bands
  // at 54, 78, ..., 2334 (96 of them); the 97th would cross.
  std::string stream = Spacing(24);
  for (int k = 0; k < 100; ++k) stream += Band() + "\r\n";
  const Printout kept = InterpretStream(stream, Readable());
  const Printout cut = InterpretStream(stream, {});
  std::set<std::pair<std::int64_t, std::int64_t>> kept_rows, cut_rows;
  for (const Strike& s : kept.strikes) kept_rows.insert({s.page, s.y});
  for (const Strike& s : cut.strikes) cut_rows.insert({s.page, s.y});
  // Kept whole: no pin above the margin or past the page; the band after
  // the last that fits starts at the margin of page 2, the next 24 below.
  for (const auto& [page, y] : kept_rows) {
    EXPECT_GE(y, 54) << page;
    EXPECT_LT(y, kPageLength11) << page;
  }
  EXPECT_TRUE(kept_rows.count({1, 54 + 95 * 24 + 21}));
  EXPECT_FALSE(kept_rows.count({1, 54 + 96 * 24}));
  EXPECT_TRUE(kept_rows.count({2, 54}));
  EXPECT_TRUE(kept_rows.count({2, 78}));
  EXPECT_EQ(kept.strikes.size(), cut.strikes.size());
  // Run on, as on paper, a band is cut at the perforation: its lower pins
  // stand at the top of page 2.
  EXPECT_TRUE(std::any_of(cut_rows.begin(), cut_rows.end(), [](auto r) { return r.first == 2 && r.second < 21; }));
}

TEST(Feeding, TextKeepsItsWholeCellAndAOneStripPrintoutIsNeverMoved) {
  // Lines of 1/6 inch: the 64th line from the margin would end past 2376.
  std::string stream;
  for (int k = 0; k < 70; ++k) stream += "x\r\n";
  const Printout kept = InterpretStream(stream, Readable());
  for (const TextRun& t : kept.texts) EXPECT_LE(t.y + kTextLineExtent, kPageLength11);
  EXPECT_EQ(kept.texts[64].page, 2);
  EXPECT_EQ(kept.texts[64].y, 54);
  InterpretOptions strip = Readable();
  strip.page_length = 0;
  const Printout one = InterpretStream(stream, strip);
  EXPECT_EQ(one.page_count, 1);
  EXPECT_EQ(one.texts[69].y, 54 + 69 * 36);
}

TEST(Bounds, NothingPastTheLastPageAndNoMoreCharactersThanAPageMayHold) {
  std::string pages;
  for (int k = 0; k < 10; ++k) pages += "x\f";
  InterpretOptions options;
  options.max_pages = 3;
  const Printout p = InterpretStream(pages, options);
  EXPECT_EQ(p.page_count, 3);
  EXPECT_EQ(p.texts.size(), 3u);
  ASSERT_FALSE(p.notes.empty());
  EXPECT_NE(p.notes.back().find("past page 3"), std::string::npos) << p.notes.back();

  options = {};
  options.max_characters_per_page = 5;
  const Printout few = InterpretStream("abcdefgh\r\nij\fklm", options);
  std::string page1, page2;
  for (const TextRun& t : few.texts) (t.page == 1 ? page1 : page2) += t.text;
  EXPECT_EQ(page1, "abcde");
  EXPECT_EQ(page2, "klm");
  EXPECT_FALSE(few.notes.empty());
}

TEST(Layout, TheFirstReadingGivesThePagesAndPaperAndNothingPrintedIsSaid) {
  const std::string wide = std::string(100, 'w') + "\fend";
  const Printout layout = InterpretLayout(wide, {});
  const Printout whole = InterpretStream(wide, {});
  EXPECT_EQ(layout.paper, Paper::kWide);
  EXPECT_EQ(layout.page_count, whole.page_count);
  EXPECT_EQ(layout.strip_bottom, whole.strip_bottom);
  EXPECT_TRUE(layout.strikes.empty() && layout.texts.empty());
  EXPECT_TRUE(layout.printed);
  for (const char* empty : {"", "\r\n\f   \f", "\x1b@\x1bW\x01"}) EXPECT_FALSE(InterpretLayout(empty, {}).printed);
}

TEST(DotRowsOrder, RowsComeOutTopToBottomEachOnceWithDistinctDots) {
  std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>> rows;
  DotRows dots(100, [&](std::int64_t y, std::span<const std::int64_t> xs) { rows.push_back({y, {xs.begin(), xs.end()}}); });
  // Two overlapping bands (the second 1 unit lower), a pin struck twice,
  // then a jump far down the strip.
  for (int pin = 0; pin < 8; ++pin) dots.Add(10, 3 * pin);
  for (int pin = 0; pin < 8; ++pin) dots.Add(5, 1 + 3 * pin);
  dots.Add(10, 0);
  dots.Add(99, 100000);
  dots.Add(100, 100000);  // past the line: left out
  dots.ReleaseAll();
  std::vector<std::int64_t> ys;
  for (const auto& [y, xs] : rows) ys.push_back(y);
  EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
  EXPECT_EQ(std::set<std::int64_t>(ys.begin(), ys.end()).size(), ys.size());
  ASSERT_EQ(rows.size(), 17u);
  EXPECT_EQ(rows.front(), (std::pair<std::int64_t, std::vector<std::int64_t>>{0, {10}}));
  EXPECT_EQ(rows.back(), (std::pair<std::int64_t, std::vector<std::int64_t>>{100000, {99}}));
}

// PNG pages kept apart by their numbers.
class Pages final : public RenderTarget {
 public:
  std::optional<std::string> Write(std::int64_t page, std::string_view bytes) override {
    pages[page].append(bytes);
    return std::nullopt;
  }
  std::map<std::int64_t, std::string> pages;
};

TEST(Streaming, EachPngPageIsTheSameStreamedAsFromAPrintoutInMemory) {
  std::string stream = "title\r\n" + Spacing(24);
  for (int k = 0; k < 120; ++k) stream += Band(40) + (k % 7 == 0 ? "\rlabel" : "") + "\r\n";
  stream += "\fthe end";
  const InterpretOptions options = Readable();
  const RenderOptions render{false, 30};
  Pages streamed;
  const auto renderer = MakePngRenderer(render, streamed);
  const Printout layout = InterpretStream(stream, options, *renderer);
  ASSERT_EQ(renderer->Failure(), std::nullopt);
  ASSERT_EQ(layout.page_count, 3);
  ASSERT_EQ(streamed.pages.size(), 3u);
  const Printout held = InterpretStream(stream, options);
  for (std::int64_t page = 1; page <= 3; ++page) {
    std::string png;
    ASSERT_EQ(RenderPng(held, render, page, png), std::nullopt);
    EXPECT_EQ(streamed.pages[page], png) << page;
  }
}

TEST(Streaming, APageHoldsNoMoreDotsThanItsBoundAndSaysSo) {
  const std::string stream = Band(200) + "\r\n";  // 1600 dots
  RenderOptions render{false, 30};
  render.max_dots_per_page = 1000;
  Pages pages;
  const auto renderer = MakePngRenderer(render, pages);
  InterpretStream(stream, {}, *renderer);
  EXPECT_EQ(renderer->Failure(), std::nullopt);
  ASSERT_EQ(renderer->Notes().size(), 1u);
  EXPECT_NE(renderer->Notes()[0].find("more than 1000 dots"), std::string::npos);
}

// A target that refuses the second write.
class Refusing final : public RenderTarget {
 public:
  std::optional<std::string> Write(std::int64_t, std::string_view) override {
    return ++writes > 1 ? std::optional<std::string>("out.pdf: write: No space left on device") : std::nullopt;
  }
  int writes = 0;
};

TEST(Streaming, ATargetThatRefusesStopsTheRenderingWithItsReason) {
  std::string stream;
  for (int k = 0; k < 30; ++k) stream += "page\f";
  Refusing target;
  const auto renderer = MakePdfRenderer({}, target);
  InterpretStream(stream, {}, *renderer);
  EXPECT_EQ(renderer->Failure(), "out.pdf: write: No space left on device");
  EXPECT_EQ(target.writes, 2);
}

}  // namespace
}  // namespace radix::escp
