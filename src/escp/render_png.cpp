// The PNG renderer: one page at the chosen resolution as an 8-bit grey
// image. It is drawn on an alpha-only surface, which cairo writes as grey:
// the paper is full alpha (white) and ink takes alpha away (see SetGrey).
#include <cmath>

#include "escp/dot_stamps.h"
#include "escp/page_drawing.h"
#include "escp/render.h"

namespace radix::escp {

namespace {

// The largest side cairo's image surfaces take.
constexpr double kMaximumPixels = 32767;

cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> RenderPng(const Printout& printout, const RenderOptions& options, std::int64_t page,
                                     std::string& png) {
  png.clear();
  if (options.dpi < kMinimumDpi || options.dpi > kMaximumDpi)
    return "the resolution must be " + std::to_string(kMinimumDpi) + " to " + std::to_string(kMaximumDpi) +
           " dots an inch";
  const PageGeometry geometry = GeometryOf(printout, options.fanfold);
  const double width = std::ceil(geometry.width * options.dpi);
  const double height = std::ceil(geometry.height * options.dpi);
  if (width > kMaximumPixels || height > kMaximumPixels)
    return "a page of " + std::to_string(static_cast<long long>(width)) + " x " +
           std::to_string(static_cast<long long>(height)) + " pixels is too large for an image (at most " +
           std::to_string(static_cast<int>(kMaximumPixels)) + "); choose a lower resolution or page length";
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(width), static_cast<int>(height));
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, options.dpi, options.dpi);
  {
    const PageIndex index(printout);
    const PrinterFonts fonts(cr);
    DrawPaper(cr, geometry);
    cairo_surface_flush(surface);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
      DotStamps(options.dpi)
          .Stamp(index.StrikesOn(page), geometry, cairo_image_surface_get_data(surface),
                 cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                 cairo_image_surface_get_stride(surface), static_cast<int>(kInk * 255 + 0.5));
    cairo_surface_mark_dirty(surface);
    DrawTexts(cr, index.TextsOn(page), fonts, geometry);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, AppendTo, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return std::string("cairo: ") + cairo_status_to_string(status);
  return std::nullopt;
}

}  // namespace radix::escp
