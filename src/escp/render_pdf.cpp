// The PDF renderer: every page of the printout, in points.
#include <cairo-pdf.h>

#include "escp/page_drawing.h"
#include "escp/render.h"

namespace radix::escp {

namespace {

cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> RenderPdf(const Printout& printout, const RenderOptions& options, std::string& pdf) {
  pdf.clear();
  const PageGeometry geometry = GeometryOf(printout, options.fanfold);
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendTo, &pdf, geometry.width * 72.0, geometry.height * 72.0);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "radix-tool render");
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 72.0, 72.0);
  {
    const PageIndex index(printout);
    const PrinterFonts fonts(cr);
    for (std::int64_t page = 1; page <= printout.page_count && cairo_status(cr) == CAIRO_STATUS_SUCCESS; ++page) {
      DrawPaper(cr, geometry);
      DrawStrikes(cr, index.StrikesOn(page), fonts, geometry);
      DrawTexts(cr, index.TextsOn(page), fonts, geometry);
      cairo_show_page(cr);
    }
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return std::string("cairo: ") + cairo_status_to_string(status);
  return std::nullopt;
}

}  // namespace radix::escp
