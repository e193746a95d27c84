// Drawing one page of a printout on a cairo context whose user space is in
// inches; shared by the PDF and the PNG renderer.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>
#include <vector>

#include "escp/printout.h"
#include "escp/render.h"

namespace radix::escp {

// The two faces of the printer's characters on one context: letters at
// their own width, and box drawing stretched to fill the cell.
class PrinterFonts {
 public:
  explicit PrinterFonts(cairo_t* cr);  // after the context's scale is set
  ~PrinterFonts();
  PrinterFonts(const PrinterFonts&) = delete;
  PrinterFonts& operator=(const PrinterFonts&) = delete;

  // Draws a run; the second strike of emphasized text is drawn as outlines,
  // so that a PDF holds the text once.
  void DrawRun(cairo_t* cr, const TextRun& run, double line_left) const;
  // The face whose one glyph is a strike's dot, centred on its origin.
  cairo_scaled_font_t* Dots() const { return dots_; }

 private:
  cairo_scaled_font_t* dots_ = nullptr;
  cairo_scaled_font_t* letters_ = nullptr;
  cairo_scaled_font_t* boxes_ = nullptr;
  double letter_advance_ = 0;
  double box_baseline_ = 0;  // below the top pin, inches
};

// White paper, with the tractor strips and perforations when the geometry
// has them.
void DrawPaper(cairo_t* cr, const PageGeometry& geometry);
// Dots as vector dots, filled circles 1/72 inch across: each glyph (index
// 0, at the dot's centre in inches) of the face of one round glyph, so that
// a PDF holds a row of dots as one string of glyphs and their spacings.
void DrawDots(cairo_t* cr, std::span<const cairo_glyph_t> dots, const PrinterFonts& fonts);
// Where the dot of a strike at x, y (y from the page's top) stands, inches.
cairo_glyph_t DotGlyph(std::int64_t x, std::int64_t y, const PageGeometry& geometry);
void DrawTexts(cairo_t* cr, std::span<const TextRun> texts, const PrinterFonts& fonts,
               const PageGeometry& geometry);

// The grey of the ink every strike and character is drawn in (0 black).
inline constexpr double kInk = 0.1;

// Draws in the grey from now on: on an alpha-only image surface (white
// where the alpha is full) by taking alpha away, elsewhere as that colour.
void SetGrey(cairo_t* cr, double grey);
// A strike's dot is 1/72 inch across.
inline constexpr double kDotDiameter = 1.0 / 72.0;

}  // namespace radix::escp
