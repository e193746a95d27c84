/*
 * Draws on small pages and inspects what comes out. PNG output is decoded to grey pixels and
 * sampled at points on, beside and between the shapes, with tolerances for smoothed edges; PDF and
 * SVG output is searched as text for pages, sizes and attributes. A test builds a PageSpec, draws
 * through a Canvas and ends with Finish, which fills a string and returns an error or nothing. A
 * canvas can be finished once, so each drawing needs a new one.
 */
#include "canvas/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "canvas/font_files.h"
#include "canvas/png_pixels.h"

namespace radix::canvas {
namespace {

// A 100 x 100 unit page at one pixel a unit.
PageSpec Spec(PageFormat format, double width, double height, double units_per_inch, double pixels_per_inch = 100) {
  // A PNG's size in pixels is the width divided by units_per_inch times pixels_per_inch: 400 units
  // at 100 to the inch and 100 pixels to the inch make 400 pixels. With equal rates, coordinates
  // can be used directly as pixel positions.
  PageSpec spec;
  spec.format = format;
  spec.width = width;
  spec.height = height;
  spec.units_per_inch = units_per_inch;
  spec.pixels_per_inch = pixels_per_inch;
  return spec;
}

PageSpec PngPage(PixelKind pixels) {
  PageSpec spec = Spec(PageFormat::kPng, 100, 100, 100);
  spec.pixels = pixels;
  return spec;
}

// Ends the canvas, so no drawing may follow. A failed Finish is recorded with EXPECT because the
// ASSERT macros cannot return from a function that gives a value.
GreyPixels Drawn(Canvas& canvas) {
  std::string png;
  EXPECT_FALSE(canvas.Finish(png));
  return ReadPng(png);
}

// Each search starts one character after the last match, so overlapping matches would count
// separately.
int Count(std::string_view text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The last ending decides and capitals do not matter. "a.pdf.txt" and a bare "pdf" without a dot
// name no format.
TEST(CanvasFormat, ComesFromTheNamesEnding) {
  EXPECT_EQ(FormatOfName("a.pdf"), PageFormat::kPdf);
  EXPECT_EQ(FormatOfName("dir/A.PNG"), PageFormat::kPng);
  EXPECT_EQ(FormatOfName("wheel.Svg"), PageFormat::kSvg);
  EXPECT_FALSE(FormatOfName("a.pdf.txt"));
  EXPECT_FALSE(FormatOfName("pdf"));
}

// Runs the same drawing checks on grey and on colour pages, so both pixel layouts must give the
// same greys.
class CanvasPixels : public ::testing::TestWithParam<PixelKind> {};

TEST_P(CanvasPixels, InkLandsWhereItIsDrawnAndNowhereElse) {
  Canvas canvas(PngPage(GetParam()));
  // The page is painted white first, so bare paper reads as 255 in the checks below.
  canvas.Paint(Grey(1));
  canvas.SetColour(Grey(0));
  // Two units wide around y = 20, the line covers 19 to 21, so the pixel row 20 lies wholly inside
  // it.
  canvas.Line({10, 20}, {90, 20}, 2);
  canvas.FillRectangle({10, 60}, 20, 20);
  // The size 6 is a diameter: the dots cover x from 67 to 73 and from 77 to 83, leaving x = 75 as
  // clean paper.
  const Point dots[] = {{70, 70}, {80, 70}};
  canvas.Dots(dots, 6);
  const GreyPixels p = Drawn(canvas);
  ASSERT_EQ(p.width, 100);
  ASSERT_EQ(p.height, 100);
  EXPECT_LT(p.At(50, 20), 64);      // on the line
  EXPECT_EQ(p.At(50, 40), 255);     // paper
  EXPECT_LT(p.At(20, 70), 16);      // inside the square
  EXPECT_LT(p.At(70, 70), 64);      // a dot's centre
  EXPECT_LT(p.At(80, 70), 64);
  EXPECT_EQ(p.At(75, 70), 255);     // between the dots
  EXPECT_EQ(p.DarkIn(0, 0, 100, 15), 0);
}

TEST_P(CanvasPixels, AGreyIsDrawnAsThatGrey) {
  Canvas canvas(PngPage(GetParam()));
  canvas.Paint(Grey(1));
  canvas.SetColour(Grey(0.5));
  canvas.FillRectangle({0, 0}, 50, 100);
  const GreyPixels p = Drawn(canvas);
  // Half grey is 127.5 of 255, so rounding either way stays within the tolerance.
  EXPECT_NEAR(p.At(25, 50), 128, 2);
  EXPECT_EQ(p.At(75, 50), 255);
}

INSTANTIATE_TEST_SUITE_P(GreyAndColour, CanvasPixels, ::testing::Values(PixelKind::kGrey, PixelKind::kColour));

TEST(CanvasText, IsPlacedByItsAlignment) {
  for (Align align : {Align::kLeft, Align::kCentre, Align::kRight}) {
    Canvas canvas(PngPage(PixelKind::kGrey));
    canvas.Paint(Grey(1));
    const FaceId face = canvas.Face({.size_x = 20, .size_y = 20});
    const double width = canvas.TextWidth(face, "ЖЖ");
    // A width over 10 puts the ends more than 5 units from the middle, so text with the wrong
    // alignment would miss the anchor by more than the tolerance of 3 below.
    ASSERT_GT(width, 10);
    canvas.Text(face, {50, 50}, "ЖЖ", align, Baseline::kMiddle);
    // No measured box is used: the pixel columns and rows are scanned for the first and last that
    // hold ink, since that is what a reader sees. The tolerance leaves room for the blank margin
    // fonts keep around a letter.
    const GreyPixels p = Drawn(canvas);
    // The ink's left and right ends against the anchor at x = 50.
    int left = 100, right = -1;
    for (int x = 0; x < 100; ++x)
      if (p.DarkIn(x, 0, x + 1, 100) > 0) left = std::min(left, x), right = std::max(right, x);
    const double middle = (left + right) / 2.0;
    // Picks the part of the ink that the alignment ties to x = 50: its left end, its middle or its
    // right end.
    const double anchored = align == Align::kLeft ? left : align == Align::kCentre ? middle : right;
    EXPECT_NEAR(anchored, 50, 3);
    // Middle: the ink is centred on y = 50.
    int top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
      if (p.DarkIn(0, y, 100, y + 1) > 0) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_NEAR((top + bottom) / 2.0, 50, 2);
  }
}

TEST(CanvasText, KnowsWhichCharactersItsFontHas) {
  Canvas canvas(PngPage(PixelKind::kGrey));
  const FaceId face = canvas.Face({});
  EXPECT_TRUE(canvas.HasGlyph(face, U'Ж'));
  EXPECT_TRUE(canvas.HasGlyph(face, U'♈'));
  // This is a private-use code, which has no standard character, so a font is not expected to have
  // a glyph for it.
  EXPECT_FALSE(canvas.HasGlyph(face, U'\U0010FFFD'));
}

TEST(CanvasText, TheDejaVuFamiliesComeFromTheirFilesAndOthersFromTheLookup) {
  for (const auto& [family, bold] : {std::pair{"DejaVu Sans", false}, std::pair{"DejaVu Sans", true},
                                     std::pair{"DejaVu Sans Mono", false}}) {
    // The caller owns the returned face and has to destroy it. A null result means that the family
    // has no file of its own, as for the names below, where path separators and an empty name must
    // not lead to a file either.
    cairo_font_face_t* face = FontFileFace(family, bold);
    EXPECT_NE(face, nullptr) << family << " bold " << bold;
    if (face) cairo_font_face_destroy(face);
  }
  for (const char* family : {"No Such Family", "../../etc/passwd", "DejaVu/Sans", ""})
    EXPECT_EQ(FontFileFace(family, false), nullptr) << family;
  // A family without a file is still drawn, through cairo's own lookup.
  Canvas canvas(PngPage(PixelKind::kGrey));
  canvas.Paint(Grey(1));
  const FaceId face = canvas.Face({.family = "No Such Family", .size_x = 30, .size_y = 30});
  canvas.SetColour(Grey(0));
  canvas.Text(face, {10, 60}, "Ж");
  // The letter's exact shape depends on the font that the lookup finds, so only a fair amount of
  // ink is asked for.
  EXPECT_GT(Drawn(canvas).DarkIn(0, 0, 100, 100), 50);
}

TEST(CanvasPath, IsFilledOrStrokedAtItsOriginAndScale) {
  Path ring;
  ring.Circle(0, 0, 1);
  Canvas canvas(PngPage(PixelKind::kGrey));
  canvas.Paint(Grey(1));
  // The path is a circle of radius 1, scaled by 10 about the given origin. A last argument of 0
  // fills it; a positive one is the line's width.
  canvas.DrawPath(ring, {25, 25}, 10, 0);   // a filled disc of radius 10
  // The width is in page units and is not scaled with the path. Scaled, it would be 20 units,
  // reaching from the centre outwards, and the hollow centre checked below would be dark.
  canvas.DrawPath(ring, {75, 75}, 10, 2);   // a circle line
  const GreyPixels p = Drawn(canvas);
  EXPECT_LT(p.At(25, 25), 32);
  EXPECT_LT(p.At(25, 33), 64);
  EXPECT_EQ(p.At(25, 38), 255);
  EXPECT_EQ(p.At(75, 75), 255);  // hollow
  EXPECT_LT(p.At(85, 75), 128);
}

// Whether there is ink at the point `radius` from the centre at `angle`.
bool InkAt(const GreyPixels& p, Point centre, double radius, double angle) {
  const int x = static_cast<int>(std::lround(centre.x + radius * std::cos(angle)));
  const int y = static_cast<int>(std::lround(centre.y + radius * std::sin(angle)));
  // Looks at a block of 3 x 3 pixels around the rounded point, so a thin tick is found even when
  // rounding puts the point just beside it.
  return p.DarkIn(x - 1, y - 1, x + 2, y + 2) > 0;
}

TEST(CanvasTicks, StandAtTheirAnglesBothWaysRoundAndLeaveOutTheSkippedOnes) {
  // Ticks every 10 degrees from 0, every third left out: at 0, 10, 30, 40,
  // 60, 70, ... (20, 50, 80 left out), clockwise and against the clock.
  constexpr double kDeg = M_PI / 180;
  for (const double direction : {1.0, -1.0}) {
    Canvas canvas(Spec(PageFormat::kPng, 400, 400, 100));
    canvas.Paint(Grey(1));
    canvas.SetColour(Grey(0));
    const Point centre{200, 200};
    // The ticks run from radius 150 to 180, 36 of them from angle 0, with every third left out and
    // a width of 2. The sign of the step sets the direction; y grows downwards, so positive angles
    // go clockwise on the page.
    canvas.RadialTicks(centre, 150, 180, 0, direction * 10 * kDeg, 36, 3, 2);
    const GreyPixels p = Drawn(canvas);
    for (int k = 0; k < 36; ++k) {
      const double angle = direction * k * 10 * kDeg;
      // Ticks are counted from one for the skipping: k = 2 and k = 5, at 20 and 50 degrees, are
      // left out, while the one at 0 is drawn.
      const bool drawn = (k + 1) % 3 != 0;
      EXPECT_EQ(InkAt(p, centre, 165, angle), drawn) << "tick " << k << " direction " << direction;
      // Five degrees at radius 165 is about 14 pixels, well clear of the 3 x 3 block around a
      // tick. Radii 140 and 190 each lie 10 pixels beyond a tick's ends.
      EXPECT_FALSE(InkAt(p, centre, 165, angle + 5 * kDeg)) << "between ticks " << k;
      EXPECT_FALSE(InkAt(p, centre, 140, angle)) << "inside " << k;
      EXPECT_FALSE(InkAt(p, centre, 190, angle)) << "outside " << k;
    }
  }
}

TEST(CanvasTicks, ASectorFillsOnlyItsPartOfTheRing) {
  constexpr double kDeg = M_PI / 180;
  // The ends may come in either order and may be negative. The fill must lie between them: from 90
  // to 0 it covers 45 degrees and not the three quarters on the other side, which the last check
  // samples at 225.
  for (const auto& [from, to] : {std::pair{0.0, 90.0}, std::pair{90.0, 0.0}, std::pair{-180.0, -210.0}}) {
    Canvas canvas(Spec(PageFormat::kPng, 400, 400, 100));
    canvas.Paint(Grey(1));
    canvas.SetColour(Grey(0));
    const Point centre{200, 200};
    canvas.FillSector(centre, 100, 150, from * kDeg, to * kDeg);
    const GreyPixels p = Drawn(canvas);
    const double middle = (from + to) / 2 * kDeg;
    EXPECT_TRUE(InkAt(p, centre, 125, middle)) << from << " to " << to;
    EXPECT_FALSE(InkAt(p, centre, 90, middle));
    EXPECT_FALSE(InkAt(p, centre, 160, middle));
    EXPECT_FALSE(InkAt(p, centre, 125, middle + 180 * kDeg));
  }
}

TEST(CanvasPages, APdfHoldsEveryPageAndItsText) {
  PageSpec a4 = Spec(PageFormat::kPdf, 210, 297, 25.4);
  a4.creator = "test";
  Canvas canvas(a4);
  const FaceId face = canvas.Face({.size_x = 5, .size_y = 5});
  for (int page = 0; page < 3; ++page) {
    // Called between pages only, because the canvas starts with its first page open; a call before
    // the first text would add a fourth, empty page.
    if (page > 0) canvas.NextPage();
    canvas.Text(face, {20, 20}, "Страница");
    const Point dots[] = {{10, 10}, {11, 10}, {12, 10}};
    canvas.Dots(dots, 0.35);
  }
  std::string pdf;
  ASSERT_FALSE(canvas.Finish(pdf));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The newline or blank after "/Page" keeps the page tree's "/Type /Pages" out of the count.
  EXPECT_EQ(Count(pdf, "/Type /Page\n") + Count(pdf, "/Type /Page "), 3);
  // A4 in points.
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 595.27"), std::string::npos);
}

TEST(CanvasPages, AnSvgIsOnePage) {
  Canvas canvas(Spec(PageFormat::kSvg, 100, 50, 72));
  canvas.Line({0, 0}, {100, 50}, 1);
  std::string svg;
  ASSERT_FALSE(canvas.Finish(svg));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // At 72 units to the inch one unit is one point, so 100 units come out as 100pt.
  EXPECT_NE(svg.find("width=\"100pt\""), std::string::npos);
}

TEST(CanvasPages, AnSvgHoldsItsTextsAsTextAndItsShapesAtTheirPlaces) {
  Canvas canvas(Spec(PageFormat::kSvg, 210, 297, 25.4));
  const FaceId face = canvas.Face({.size_x = 4, .size_y = 4});
  const FaceId bold = canvas.Face({.size_x = 4, .size_y = 4, .bold = true});
  canvas.SetColour({1, 0, 0});
  // Holds the characters that XML must escape, and a control character that XML 1.0 does not allow
  // and that must be dropped.
  canvas.Text(face, {10, 20}, "Рождение <a & \"b\">\x1B", Align::kCentre);
  canvas.Text(bold, {10, 30}, "Зенит", Align::kRight);
  // Chosen for the rounding to thousandths: 100.0004 becomes 100, and 1.25 and 2.5 keep their
  // digits without added zeros.
  canvas.Line({1.25, 2.5}, {100.0004, 3}, 0.3);
  canvas.FillCircle({50, 60}, 5);
  std::string svg;
  ASSERT_FALSE(canvas.Finish(svg));
  // Text, escaped, without control characters; anchored as aligned.
  EXPECT_NE(svg.find(">Рождение &lt;a &amp; &quot;b&quot;&gt;</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("text-anchor=\"middle\""), std::string::npos);
  EXPECT_NE(svg.find("font-weight=\"bold\" text-anchor=\"end\""), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#ff0000\""), std::string::npos);
  // Numbers to the thousandth, in the page's own units.
  EXPECT_NE(svg.find("d=\"M 1.25 2.5 L 100 3\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<circle cx=\"50\" cy=\"60\" r=\"5\""), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 210 297\""), std::string::npos);
  // 210 mm / 25.4 * 72 = 595.276 points. The viewBox above keeps the page's own millimetres, so
  // shapes are written without conversion.
  EXPECT_NE(svg.find("width=\"595.276pt\""), std::string::npos);
  EXPECT_EQ(Count(svg, "<svg"), 1);
  EXPECT_EQ(Count(svg, "</svg>"), 1);
}

TEST(CanvasPages, APageTooLargeOrEmptyIsRefusedWithItsReason) {
  // The first page is 400 inches wide, 40000 pixels at 100 to the inch; the second has no width at
  // all. The constructor does not report this: the reason comes from Finish.
  for (const PageSpec& spec : {Spec(PageFormat::kPng, 400, 10, 1), Spec(PageFormat::kPdf, 0, 10, 72)}) {
    Canvas canvas(spec);
    canvas.Line({0, 0}, {1, 1}, 1);  // drawing on it does no harm
    // The string starts filled, to show that a failed Finish empties it and leaves no old bytes to
    // be taken for a page.
    std::string bytes = "old";
    const auto error = canvas.Finish(bytes);
    ASSERT_TRUE(error);
    EXPECT_TRUE(bytes.empty());
  }
  Canvas big(Spec(PageFormat::kPng, 400, 10, 1));
  std::string bytes;
  EXPECT_NE(big.Finish(bytes)->find("too large"), std::string::npos);
}

TEST(CanvasPages, FinishesOnce) {
  Canvas canvas(PngPage(PixelKind::kGrey));
  std::string bytes;
  EXPECT_FALSE(canvas.Finish(bytes));
  // The second call must return an error and clear the bytes that the first one delivered.
  EXPECT_TRUE(canvas.Finish(bytes));
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace radix::canvas
