// Drawing one page of a printout on a canvas (canvas/canvas.h) whose user
// unit is the inch; shared by the PDF and the PNG renderer.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "canvas/canvas.h"
#include "escp/printout.h"
#include "escp/render.h"

namespace radix::escp {

// The two faces of the printer's characters on one canvas: letters at
// their own width, and box drawing stretched to fill the cell.
class PrinterFonts {
 public:
  explicit PrinterFonts(canvas::Canvas& canvas);

  // Draws a run; the second strike of emphasized text is drawn as outlines,
  // so that a PDF holds the text once.
  void DrawRun(canvas::Canvas& canvas, const TextRun& run, double line_left) const;

 private:
  canvas::FaceId letters_ = 0;
  canvas::FaceId boxes_ = 0;
  double letter_advance_ = 0;
  double box_baseline_ = 0;  // below the top pin, inches
};

// The page spec of the printout's pages in inches.
canvas::PageSpec PageSpecOf(const PageGeometry& geometry, canvas::PageFormat format);

// White paper, with the tractor strips and perforations when the geometry
// has them.
void DrawPaper(canvas::Canvas& canvas, const PageGeometry& geometry);
// Where the dot of a strike at x, y (y from the page's top) stands, inches.
canvas::Point DotCentre(std::int64_t x, std::int64_t y, const PageGeometry& geometry);
// Dots as filled circles 1/72 inch across in the ink (a PDF holds a row of
// them as one string of round glyphs; a PNG stamps them).
void DrawDots(canvas::Canvas& canvas, std::span<const canvas::Point> centres);
void DrawTexts(canvas::Canvas& canvas, std::span<const TextRun> texts, const PrinterFonts& fonts,
               const PageGeometry& geometry);

// The grey of the ink every strike and character is drawn in (0 black).
inline constexpr double kInk = 0.1;
// A strike's dot is 1/72 inch across.
inline constexpr double kDotDiameter = 1.0 / 72.0;

}  // namespace radix::escp
