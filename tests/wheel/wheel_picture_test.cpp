// The wheel drawn: every object's glyph in ink where the layout puts it,
// nothing on the empty stretches of its ring, the header as text in the
// PDF, and an SVG page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "canvas/png_pixels.h"
#include "base/cp866.h"
#include "wheel/wheel.h"
#include "wheel/wheel_draw.h"
#include "wheel/wheel_layout.h"

namespace radix::wheel {
namespace {

// A chart of the record 2.4.1963, 1:30 at 55 N, 37 E, with the positions
// set by hand.
Chart ChartOf(int year, int month, int day, double hour) {
  ChartRecord record;
  record.name = Cp866FromUtf8("Проба");
  SetChartDate(record, year, month, day, hour);
  record.geo_latitude = 55;
  record.geo_longitude = 37;
  ObjectMarks marks;
  marks.fill(kMarkCounted);
  Chart chart{ChartInput::OfRecord(record, marks), {}, {}};
  chart.positions.marks = marks;
  chart.positions.house_system = kTopocentric;
  return chart;
}

WheelRequest Request(canvas::PageFormat format) {
  WheelRequest request{ChartOf(1963, 4, 2, 1.5)};
  request.format = format;
  const double cusps[12] = {310, 345, 20, 40, 60, 90, 130, 165, 200, 220, 240, 270};
  for (int k = 1; k <= 12; ++k)
    request.natal.positions[kCuspObject[static_cast<std::size_t>(k)]] = Longitude::Of(cusps[k - 1]);
  // Bodies in two crowds, the path glyphs among them, and two alone.
  const std::pair<ObjectId, double> bodies[] = {
      {kSun, 11.6},      {kMoon, 112.8},   {kMercury, 13.9},   {kChiron, 14.5},     {kProserpina, 15},
      {kBlackMoon, 16},  {kWhiteMoon, 17}, {kJupiter, 180.5},  {kPartOfFortune, 181}, {kPointOfSaturn, 182},
      {kPlanetNode, 183}, {kSaturn, 320.1},
  };
  for (const auto& [object, longitude] : bodies) request.natal.positions[object] = Longitude::Of(longitude);
  return request;
}

// Pixels a millimetre is, at the request's width.
double Scale(const WheelRequest& request) { return request.png_width / kPageWidth; }

// A file name of this process and test alone: ctest runs the tests of this
// file as processes at the same time, and a shared name lets one remove
// another's file.
std::string OwnStem() {
  return ::testing::TempDir() + "/wheel_picture_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

TEST(WheelPicture, EveryObjectsGlyphIsInkWhereTheLayoutPutsIt) {
  for (bool bi_wheel : {false, true}) {
    WheelRequest request = Request(canvas::PageFormat::kPng);
    if (bi_wheel) request.transit = request.natal;
    std::string png;
    ASSERT_FALSE(DrawWheel(request, png));
    const canvas::GreyPixels pixels = canvas::ReadPng(png);
    ASSERT_EQ(pixels.width, 1000);
    const double s = Scale(request);
    const WheelLayout layout = LayOutOnPage(request);
    ASSERT_EQ(layout.objects.size(), bi_wheel ? 24u : 12u);
    for (const PlacedGlyph& o : layout.objects) {
      const int half = static_cast<int>(o.glyph_size * s / 2);
      const int x = static_cast<int>(o.glyph.x * s), y = static_cast<int>(o.glyph.y * s);
      EXPECT_GT(pixels.DarkIn(x - half, y - half, x + half, y + half), half) << Index(o.object) << " transit " << o.transit;
    }
    // The natal ring half-way between the two lone bodies at 112.8 and
    // 180.5 degrees holds no ink but the cusp lines' (none there).
    const Point empty = PointAt(layout.centre, 150, layout.reference, layout.radii.natal_glyph);
    const int x = static_cast<int>(empty.x * s), y = static_cast<int>(empty.y * s);
    EXPECT_EQ(pixels.DarkIn(x - 8, y - 8, x + 8, y + 8), 0);
  }
}

TEST(WheelPicture, APdfSaysWhoWhenWhereAndWhichHouses) {
  WheelRequest request = Request(canvas::PageFormat::kPdf);
  request.transit = ChartOf(2026, 12, 25, 22.5);  // local time the next day
  request.transit->positions = request.natal.positions;
  std::string pdf;
  ASSERT_FALSE(DrawWheel(request, pdf));
  const std::string stem = OwnStem();
  const std::string in = stem + ".pdf", out = stem + ".txt";
  { std::ofstream(in, std::ios::binary) << pdf; }
  ASSERT_EQ(std::system(("pdftotext -enc UTF-8 '" + in + "' '" + out + "'").c_str()), 0) << "pdftotext (poppler-utils)";
  std::ifstream text_file(out);
  const std::string text((std::istreambuf_iterator<char>(text_file)), std::istreambuf_iterator<char>());
  for (const char* expected : {"Проба", "Рождение: 2.04.1963, 1:30 по Гринвичу; местное время 4:30 (Гринвич +3 ч)",
                               "Транзит: 25.12.2026, 22:30 по Гринвичу; местное время 26.12.2026, 1:30",
                               "Место: 55°00' с. ш., 37°00' в. д.", "Система домов: ТОПОЦЕНТРИЧЕСКАЯ",
                               "Аспекты: 0°, 60°, 90°, 120°, 180°", "напряжённые", "Хирон", "Асц", "Зенит"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  std::remove(in.c_str());
  std::remove(out.c_str());
}

struct Word {
  double left, top, right, bottom;  // points
  std::string text;
};

// The words of a PDF with their boxes, as pdftotext -bbox finds them.
std::vector<Word> WordsOf(const std::string& pdf) {
  const std::string stem = OwnStem();
  const std::string in = stem + ".pdf", out = stem + ".html";
  { std::ofstream(in, std::ios::binary) << pdf; }
  EXPECT_EQ(std::system(("pdftotext -bbox -enc UTF-8 '" + in + "' '" + out + "'").c_str()), 0);
  std::ifstream file(out);
  const std::string html((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<Word> words;
  for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    Word w{};
    if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &w.left, &w.top,
                    &w.right, &w.bottom) != 4)
      continue;
    const std::size_t start = html.find('>', at) + 1;
    w.text = html.substr(start, html.find("</word>", start) - start);
    words.push_back(w);
  }
  std::remove(in.c_str());
  std::remove(out.c_str());
  return words;
}

TEST(WheelPicture, ALongNameAndEveryAspectStayOnThePageClearOfTheKeyAndTheWheel) {
  WheelRequest request = Request(canvas::PageFormat::kPdf);
  request.natal.input = ChartInput::OfRecord(
      [] {
        ChartRecord record = ChartOf(1963, 4, 2, 1.5).record();
        record.name = Cp866FromUtf8(
            "Константинопольская_Александра_Вениаминовна-Преображенская_урождённая_Голицына_и_ещё_много_слов");
        return record;
      }(),
      request.natal.marks());
  request.transit = ChartOf(2026, 12, 25, 22.5);
  request.transit->positions = request.natal.positions;
  for (AspectNumber k = 1; k <= kAspectCount; ++k) request.aspects.Add(k);
  std::string pdf;
  ASSERT_FALSE(DrawWheel(request, pdf));
  const std::vector<Word> words = WordsOf(pdf);
  ASSERT_FALSE(words.empty());
  constexpr double kPoints = 72 / 25.4;
  const WheelLayout layout = LayOutOnPage(request);
  const double wheel_top = (layout.centre.y - layout.radii.transit_outer - 10) * kPoints;
  // The key of the line styles: its words and the room left of them.
  double key_left = 1e9, key_bottom = 0;
  for (const Word& w : words)
    if (w.text == "напряжённые" || w.text == "гармоничные" || w.text == "нейтральные" || w.text == "малые")
      key_left = std::min(key_left, w.left - 12 * kPoints), key_bottom = std::max(key_bottom, w.bottom);
  ASSERT_LT(key_left, 1e9);
  bool saw_every_aspect = false;
  for (const Word& w : words) {
    EXPECT_GE(w.left, 0) << w.text;
    EXPECT_LE(w.right, kPageWidth * kPoints) << w.text;
    if (w.text.find("100°") != std::string::npos) saw_every_aspect = true;
    const bool in_header = w.bottom < wheel_top;
    const bool beside_key = w.top < key_bottom;
    if (in_header && beside_key && w.left < key_left - 1) EXPECT_LT(w.right, key_left) << w.text << " runs over the key";
  }
  EXPECT_TRUE(saw_every_aspect);
  // The header ends above the wheel: the last aspect and the house system
  // are header words.
  for (const Word& w : words)
    if (w.text.find("ТОПОЦЕНТРИЧЕСКАЯ") != std::string::npos) EXPECT_LT(w.bottom, wheel_top);
}

TEST(WheelPicture, ATableOfPlacesAndAnAspectGridStandBesideTheWheelOnlyWhenAsked) {
  for (const bool bi_wheel : {false, true}) {
    SCOPED_TRACE(bi_wheel ? "bi-wheel" : "one chart");
    WheelRequest request = Request(canvas::PageFormat::kPdf);
    if (bi_wheel) {
      request.transit = ChartOf(2026, 12, 25, 22.5);
      request.transit->positions = request.natal.positions;
    }
    constexpr double kPoints = 72 / 25.4;
    std::string pdf;
    ASSERT_FALSE(DrawWheel(request, pdf));
    for (const Word& w : WordsOf(pdf)) EXPECT_NE(w.text, "Куспиды");
    request.table = true;
    ASSERT_FALSE(DrawWheel(request, pdf));
    const std::vector<Word> words = WordsOf(pdf);
    bool cusps = false, grid = false, sun_in_house = false;
    double sun_row = -1;
    for (const Word& w : words) {
      EXPECT_LE(w.right, 2 * kPageWidth * kPoints) << w.text;
      if (w.left < kPageWidth * kPoints) continue;  // the wheel's half
      cusps |= w.text == "Куспиды";
      grid |= w.text == (bi_wheel ? "транзитов" : "Аспекты");
      if (w.text == "Солнце") sun_row = w.top;
    }
    // The Sun at 11°36' Aries stands in house II (cusps 310, 345, 20, ...).
    for (const Word& w : words)
      if (std::fabs(w.top - sun_row) < 1 && w.left > kPageWidth * kPoints && w.text == "II") sun_in_house = true;
    EXPECT_TRUE(cusps);
    EXPECT_TRUE(grid);
    EXPECT_TRUE(sun_in_house);
  }
}

TEST(WheelPicture, AnSvgIsOneA4Page) {
  std::string svg;
  ASSERT_FALSE(DrawWheel(Request(canvas::PageFormat::kSvg), svg));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // 210 mm is 210 / 25.4 * 72 = 595.2756 points; only the leading digits are matched, so further
  // decimals may vary.
  EXPECT_NE(svg.find("width=\"595.27"), std::string::npos);
}

TEST(WheelPicture, APngOutsideItsWidthsIsRefused) {
  WheelRequest request = Request(canvas::PageFormat::kPng);
  request.png_width = 20;
  // Starts non-empty so that the last check can tell a cleared output from an untouched one: after
  // a refusal no old picture may remain.
  std::string png = "old";
  const auto problem = DrawWheel(request, png);
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("pixels"), std::string::npos);
  EXPECT_TRUE(png.empty());
}

}  // namespace
}  // namespace radix::wheel
