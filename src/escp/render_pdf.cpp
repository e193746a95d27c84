// The PDF renderer: every page of the printout, in points, written to the
// target as cairo makes it.
#include <cairo-pdf.h>

#include "escp/page_drawing.h"
#include "escp/paged_sink.h"
#include "escp/render.h"

namespace radix::escp {

namespace {

// Dots go to cairo in batches of this many glyphs.
constexpr std::size_t kDotBatch = 1 << 16;

class PdfRenderer final : public PagedSink {
 public:
  PdfRenderer(const RenderOptions& options, RenderTarget& target) : PagedSink(options), target_(target) {}
  ~PdfRenderer() override { Close(); }

 private:
  // Called by cairo: nothing may be thrown through it.
  static cairo_status_t Deliver(void* closure, const unsigned char* data, unsigned int length) noexcept {
    auto* self = static_cast<PdfRenderer*>(closure);
    if (self->Failed()) return CAIRO_STATUS_WRITE_ERROR;
    try {
      if (auto failure = self->target_.Write(0, {reinterpret_cast<const char*>(data), length})) {
        self->Fail(*failure);
        return CAIRO_STATUS_WRITE_ERROR;
      }
    } catch (...) {
      return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
  }

  void Begin(const Printout&, const PageGeometry& geometry) override {
    geometry_ = geometry;
    surface_ = cairo_pdf_surface_create_for_stream(Deliver, this, geometry.width * 72.0, geometry.height * 72.0);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "radix-tool render");
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, 72.0, 72.0);
    fonts_.emplace(cr_);
    Check();
  }
  void BeginPage(std::int64_t) override {
    DrawPaper(cr_, geometry_);
    Check();
  }
  void DrawRow(std::int64_t y, std::span<const std::int64_t> xs) override {
    for (const std::int64_t x : xs) {
      dots_.push_back(DotGlyph(x, y, geometry_));
      if (dots_.size() >= kDotBatch) FlushDots();
    }
  }
  void EndPage(std::int64_t, std::span<const TextRun> texts) override {
    FlushDots();
    DrawTexts(cr_, texts, *fonts_, geometry_);
    cairo_show_page(cr_);
    Check();
  }
  void End() override {
    cairo_status_t status = cairo_status(cr_);
    Close();
    if (status == CAIRO_STATUS_SUCCESS) status = finished_status_;
    if (status != CAIRO_STATUS_SUCCESS) Fail(std::string("cairo: ") + cairo_status_to_string(status));
  }

  void FlushDots() {
    DrawDots(cr_, dots_, *fonts_);
    dots_.clear();
  }
  void Check() {
    if (const cairo_status_t status = cairo_status(cr_); status != CAIRO_STATUS_SUCCESS)
      Fail(std::string("cairo: ") + cairo_status_to_string(status));
  }
  void Close() {
    fonts_.reset();
    if (cr_) cairo_destroy(cr_);
    cr_ = nullptr;
    if (surface_) {
      cairo_surface_finish(surface_);
      finished_status_ = cairo_surface_status(surface_);
      cairo_surface_destroy(surface_);
    }
    surface_ = nullptr;
  }

  RenderTarget& target_;
  PageGeometry geometry_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::optional<PrinterFonts> fonts_;
  std::vector<cairo_glyph_t> dots_;
  cairo_status_t finished_status_ = CAIRO_STATUS_SUCCESS;
};

}  // namespace

std::unique_ptr<PageRenderer> MakePdfRenderer(const RenderOptions& options, RenderTarget& target) {
  return std::make_unique<PdfRenderer>(options, target);
}

std::optional<std::string> RenderPdf(const Printout& printout, const RenderOptions& options, std::string& pdf) {
  pdf.clear();
  StringTarget target(pdf);
  const auto renderer = MakePdfRenderer(options, target);
  Replay(printout, *renderer);
  return renderer->Failure();
}

}  // namespace radix::escp
