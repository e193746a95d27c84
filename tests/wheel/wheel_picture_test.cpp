// The wheel drawn: every object's glyph in ink where the layout puts it,
// nothing on the empty stretches of its ring, the header as text in the
// PDF, and an SVG page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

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
  const std::string dir = ::testing::TempDir();
  const std::string in = dir + "/wheel_header_test.pdf", out = dir + "/wheel_header_test.txt";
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

TEST(WheelPicture, AnSvgIsOneA4Page) {
  std::string svg;
  ASSERT_FALSE(DrawWheel(Request(canvas::PageFormat::kSvg), svg));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"595.27"), std::string::npos);
}

TEST(WheelPicture, APngOutsideItsWidthsIsRefused) {
  WheelRequest request = Request(canvas::PageFormat::kPng);
  request.png_width = 20;
  std::string png = "old";
  const auto problem = DrawWheel(request, png);
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("pixels"), std::string::npos);
  EXPECT_TRUE(png.empty());
}

}  // namespace
}  // namespace radix::wheel
