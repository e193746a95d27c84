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

bool FillsItsCell(char32_t c) { return c >= 0x2500 && c <= 0x259F; }

cairo_scaled_font_t* ScaledFont(cairo_t* cr, double sx, double sy) {
  cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, sx, sy);
  cairo_set_font_matrix(cr, &m);
  return cairo_scaled_font_reference(cairo_get_scaled_font(cr));
}

cairo_status_t RenderDot(cairo_scaled_font_t*, unsigned long, cairo_t* cr, cairo_text_extents_t* extents) {
  cairo_arc(cr, 0, 0, 0.5, 0, 2 * M_PI);
  cairo_fill(cr);
  *extents = {-0.5, -0.5, 1.0, 1.0, 0.0, 0.0};
  return CAIRO_STATUS_SUCCESS;
}

cairo_scaled_font_t* DotFont(cairo_t* cr) {
  cairo_font_face_t* face = cairo_user_font_face_create();
  cairo_user_font_face_set_render_glyph_func(face, RenderDot);
  cairo_set_font_face(cr, face);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, kDotDiameter, kDotDiameter);
  cairo_set_font_matrix(cr, &m);
  cairo_scaled_font_t* font = cairo_scaled_font_reference(cairo_get_scaled_font(cr));
  cairo_font_face_destroy(face);
  return font;
}

void DrawTractorStrips(cairo_t* cr, const PageGeometry& g) {
  cairo_save(cr);
  const double hole_radius = 5.0 / 64.0;
  cairo_set_line_width(cr, 0.01);
  for (double y = 0.25; y < g.height; y += 0.5) {
    for (double x : {g.strip / 2, g.width - g.strip / 2}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, hole_radius, 0, 2 * M_PI);
    }
  }
  SetGrey(cr, 0.86);
  cairo_fill_preserve(cr);
  SetGrey(cr, 0.65);
  cairo_stroke(cr);
  // The perforations: along both strips and across the top and the bottom.
  const double dashes[] = {0.04, 0.03};
  cairo_set_dash(cr, dashes, 2, 0);
  SetGrey(cr, 0.6);
  for (double x : {g.strip, g.width - g.strip}) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, g.height);
  }
  for (double y : {0.005, g.height - 0.005}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, g.width, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

// Fontconfig keeps its configuration for the life of the process and frees
// it only in FcFini, which a library cannot call while others may still use
// fonts; the leak checker is told that this memory is meant to stay.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

PageGeometry GeometryOf(const Printout& printout, bool fanfold) {
  PageGeometry g;
  const double paper = PaperWidthInches(printout.paper);
  g.strip = fanfold ? 0.5 : 0.0;
  g.width = paper + 2 * g.strip;
  g.line_left = g.strip + (paper - PrintLineWidth(printout.paper) / kAcross) / 2;
  if (printout.page_length > 0)
    g.height = static_cast<double>(printout.page_length) / kDown;
  else
    g.height = std::max(1.0, static_cast<double>(printout.strip_bottom + kDefaultLineSpacing) / kDown);
  return g;
}

PrinterFonts::PrinterFonts(cairo_t* cr) {
  cairo_save(cr);
  dots_ = DotFont(cr);
  letters_ = ScaledFont(cr, kFontFamilySize, kFontFamilySize);
  cairo_font_extents_t letter_extents;
  cairo_scaled_font_extents(letters_, &letter_extents);
  letter_advance_ = letter_extents.max_x_advance;
  // The box face: as wide as a cell, as tall as a line of 1/6 inch.
  const double sx = kFontFamilySize * kCell / std::max(letter_advance_, 1e-6);
  const double height = letter_extents.ascent + letter_extents.descent;
  const double sy = kFontFamilySize * kBoxHeight / std::max(height, 1e-6);
  boxes_ = ScaledFont(cr, sx, sy);
  cairo_font_extents_t box_extents;
  cairo_scaled_font_extents(boxes_, &box_extents);
  box_baseline_ = kBoxTop + box_extents.ascent;
  cairo_restore(cr);
}

PrinterFonts::~PrinterFonts() {
  cairo_scaled_font_destroy(dots_);
  cairo_scaled_font_destroy(letters_);
  cairo_scaled_font_destroy(boxes_);
}

void PrinterFonts::DrawRun(cairo_t* cr, const TextRun& run, double line_left) const {
  const double top = static_cast<double>(run.y) / kDown;
  double left = line_left + static_cast<double>(run.x) / kAcross;
  for (unsigned char byte : run.text) {
    const char32_t c = Cp866ToUnicode(byte);
    if (c != U' ') {
      std::string utf8;
      AppendUtf8(utf8, c);
      const bool box = FillsItsCell(c);
      cairo_scaled_font_t* font = box ? boxes_ : letters_;
      const double x = box ? left : left + (kCell - letter_advance_) / 2;
      const double y = top + (box ? box_baseline_ : kLetterBaseline);
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(font, x, y, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count,
                                           nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
        cairo_set_scaled_font(cr, font);
        if (run.second_strike) {
          cairo_glyph_path(cr, glyphs, count);
          cairo_fill(cr);
        } else {
          cairo_show_glyphs(cr, glyphs, count);
        }
        cairo_glyph_free(glyphs);
      }
    }
    left += kCell;
  }
}

void SetGrey(cairo_t* cr, double grey) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
      cairo_image_surface_get_format(target) == CAIRO_FORMAT_A8) {
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_rgba(cr, 0, 0, 0, 1 - grey);
  } else {
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgb(cr, grey, grey, grey);
  }
}

void DrawPaper(cairo_t* cr, const PageGeometry& geometry) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_paint(cr);
  cairo_restore(cr);
  if (geometry.strip > 0) DrawTractorStrips(cr, geometry);
}

cairo_glyph_t DotGlyph(std::int64_t x, std::int64_t y, const PageGeometry& geometry) {
  return {0, geometry.line_left + static_cast<double>(x) / kAcross, static_cast<double>(y) / kDown};
}

void DrawDots(cairo_t* cr, std::span<const cairo_glyph_t> dots, const PrinterFonts& fonts) {
  if (dots.empty()) return;
  cairo_save(cr);
  SetGrey(cr, kInk);
  cairo_set_scaled_font(cr, fonts.Dots());
  // Dots are no text: one cluster of all the glyphs and no characters keeps
  // them out of what a reader copies or searches.
  const cairo_text_cluster_t cluster = {0, static_cast<int>(dots.size())};
  cairo_show_text_glyphs(cr, "", 0, dots.data(), static_cast<int>(dots.size()), &cluster, 1,
                         cairo_text_cluster_flags_t{});
  cairo_restore(cr);
}

void DrawTexts(cairo_t* cr, std::span<const TextRun> texts, const PrinterFonts& fonts,
               const PageGeometry& geometry) {
  cairo_save(cr);
  SetGrey(cr, kInk);
  for (const TextRun& t : texts) fonts.DrawRun(cr, t, geometry.line_left);
  cairo_restore(cr);
}

}  // namespace radix::escp
