/*
 * Turns a printout's units into inches and draws paper, dots and text on a canvas. GeometryOf
 * fixes the page size and the left end of the print line, PageSpecOf passes that size on with one
 * user unit to the inch, and the drawing functions place everything from the same geometry.
 * PrinterFonts must be built on the canvas it draws on, because it holds that canvas's face ids.
 */
#include "escp/page_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/cp866.h"

namespace radix::escp {

namespace {

constexpr double kAcross = kUnitsAcrossPerInch;
constexpr double kDown = kUnitsDownPerInch;
constexpr double kCell = kCellWidth / kAcross;
constexpr double kFontFamilySize = 9.5 / 72.0;  // inches: capitals about 7 pins tall
// Capitals stand from the top pin down to about the 7th, descenders below.
constexpr double kLetterBaseline = 19.5 / kDown;
// Box drawing spans one line of 1/6 inch from a little above the top pin.
constexpr double kBoxTop = -6.0 / kDown;
constexpr double kBoxHeight = 36.0 / kDown;
constexpr const char* kFontFamily = "DejaVu Sans Mono";

// The Unicode box drawing and block elements, which have to touch their neighbours to form
// unbroken lines and areas.
bool FillsItsCell(char32_t c) { return c >= 0x2500 && c <= 0x259F; }

void DrawTractorStrips(canvas::Canvas& canvas, const PageGeometry& g) {
  const double hole_radius = 5.0 / 64.0;
  std::vector<canvas::Point> holes;
  // Holes every half inch, the first a quarter inch down, so the spacing runs on evenly across
  // pages of whole inches: 22 a side on 11 inches.
  for (double y = 0.25; y < g.height; y += 0.5)
    for (double x : {g.strip / 2, g.width - g.strip / 2}) holes.push_back({x, y});
  canvas.SetColour(canvas::Grey(0.86));
  for (const canvas::Point& h : holes) canvas.FillCircle(h, hole_radius);
  canvas.SetColour(canvas::Grey(0.65));
  for (const canvas::Point& h : holes) canvas.Circle(h, hole_radius, 0.01);
  // The perforations: along both strips and across the top and the bottom.
  const double dashes[] = {0.04, 0.03};
  canvas.SetDashes(dashes);
  canvas.SetColour(canvas::Grey(0.6));
  for (double x : {g.strip, g.width - g.strip}) canvas.Line({x, 0}, {x, g.height}, 0.01);
  for (double y : {0.005, g.height - 0.005}) canvas.Line({0, y}, {g.width, y}, 0.01);
  // Back to solid lines, or whatever is drawn next would be dashed as well.
  canvas.SetDashes({});
}

}  // namespace

PageGeometry GeometryOf(const Printout& printout, bool fanfold) {
  PageGeometry g;
  const double paper = PaperWidthInches(printout.paper);
  g.strip = fanfold ? 0.5 : 0.0;
  g.width = paper + 2 * g.strip;
  // Centres the print line between the strips: 8 inches on 8.5-inch paper leave 0.25, so the line
  // starts at 0.75 with the strips and at 0.25 without.
  g.line_left = g.strip + (paper - PrintLineWidth(printout.paper) / kAcross) / 2;
  // A continuous strip is as tall as its print plus one line of space, and at least an inch, so an
  // empty printout still has a page.
  if (printout.page_length > 0)
    g.height = static_cast<double>(printout.page_length) / kDown;
  else
    g.height = std::max(1.0, static_cast<double>(printout.strip_bottom + kDefaultLineSpacing) / kDown);
  return g;
}

PrinterFonts::PrinterFonts(canvas::Canvas& canvas) {
  letters_ = canvas.Face({kFontFamily, kFontFamilySize, kFontFamilySize});
  const canvas::FaceMetrics letter = canvas.Metrics(letters_);
  letter_advance_ = letter.max_advance;
  // The box face: as wide as a cell, as tall as a line of 1/6 inch.
  const double sx = kFontFamilySize * kCell / std::max(letter_advance_, 1e-6);
  // Metrics grow with the size, so wanted over measured gives the scale: an advance of 0.08 for a
  // cell of 0.1 makes the face 1.25 times as wide. The floor of 1e-6 prevents a division by zero.
  const double sy = kFontFamilySize * kBoxHeight / std::max(letter.ascent + letter.descent, 1e-6);
  boxes_ = canvas.Face({kFontFamily, sx, sy});
  // The ascent is measured on the stretched face, since the letters' own ascent would put the
  // boxes at the wrong height.
  box_baseline_ = kBoxTop + canvas.Metrics(boxes_).ascent;
}

void PrinterFonts::DrawRun(canvas::Canvas& canvas, const TextRun& run, double line_left) const {
  const double top = static_cast<double>(run.y) / kDown;
  double left = line_left + static_cast<double>(run.x) / kAcross;
  std::string utf8;
  for (unsigned char byte : run.text) {
    const char32_t c = Cp866ToUnicode(byte);
    if (c != U' ') {
      utf8.clear();
      AppendUtf8(utf8, c);
      const bool box = FillsItsCell(c);
      // Box characters start at the cell's edge so that they join; letters are centred in the
      // cell.
      const double x = box ? left : left + (kCell - letter_advance_) / 2;
      const double y = top + (box ? box_baseline_ : kLetterBaseline);
      canvas.Text(box ? boxes_ : letters_, {x, y}, utf8, canvas::Align::kLeft, canvas::Baseline::kAlphabetic,
                  run.second_strike);
    }
    // Each byte advances one whole cell, blanks too, so rounding in the font's own advance cannot
    // add up along a line.
    left += kCell;
  }
}

canvas::PageSpec PageSpecOf(const PageGeometry& geometry, canvas::PageFormat format) {
  canvas::PageSpec spec;
  spec.format = format;
  spec.width = geometry.width;
  spec.height = geometry.height;
  spec.units_per_inch = 1;
  spec.pixels = canvas::PixelKind::kGrey;
  spec.creator = "radix-tool render";
  return spec;
}

void DrawPaper(canvas::Canvas& canvas, const PageGeometry& geometry) {
  canvas.Paint(canvas::Grey(1));
  if (geometry.strip > 0) DrawTractorStrips(canvas, geometry);
}

canvas::Point DotCentre(std::int64_t x, std::int64_t y, const PageGeometry& geometry) {
  return {geometry.line_left + static_cast<double>(x) / kAcross, static_cast<double>(y) / kDown};
}

void DrawDots(canvas::Canvas& canvas, std::span<const canvas::Point> centres) {
  canvas.SetColour(canvas::Grey(kInk));
  canvas.Dots(centres, kDotDiameter);
}

void DrawTexts(canvas::Canvas& canvas, std::span<const TextRun> texts, const PrinterFonts& fonts,
               const PageGeometry& geometry) {
  canvas.SetColour(canvas::Grey(kInk));
  for (const TextRun& t : texts) fonts.DrawRun(canvas, t, geometry.line_left);
}

}  // namespace radix::escp
