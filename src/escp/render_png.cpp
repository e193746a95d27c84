// The PNG renderer: each page at the chosen resolution as an 8-bit grey
// image, one image reused for every page. It is drawn on an alpha-only
// surface, which cairo writes as grey: the paper is full alpha (white) and
// ink takes alpha away (see SetGrey); the dots are stamped straight into
// its pixels.
#include <algorithm>
#include <cmath>

#include "escp/dot_stamps.h"
#include "escp/page_drawing.h"
#include "escp/paged_sink.h"
#include "escp/render.h"

namespace radix::escp {

namespace {

class PngRenderer final : public PagedSink {
 public:
  PngRenderer(const RenderOptions& options, RenderTarget& target, std::int64_t only_page)
      : PagedSink(options), target_(target), only_page_(only_page), stamps_(options.dpi) {}
  ~PngRenderer() override { Close(); }

 private:
  struct Delivery {
    PngRenderer* self;
    std::int64_t page;
  };
  // Called by cairo: nothing may be thrown through it.
  static cairo_status_t Deliver(void* closure, const unsigned char* data, unsigned int length) noexcept {
    const auto* delivery = static_cast<Delivery*>(closure);
    try {
      if (auto failure = delivery->self->target_.Write(delivery->page, {reinterpret_cast<const char*>(data), length})) {
        delivery->self->Fail(*failure);
        return CAIRO_STATUS_WRITE_ERROR;
      }
    } catch (...) {
      return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
  }

  bool Drawn(std::int64_t page) const { return only_page_ == 0 || page == only_page_; }

  void Begin(const Printout& layout, const PageGeometry& geometry) override {
    if (auto problem = PngPageProblem(layout, Options())) return Fail(*problem);
    geometry_ = geometry;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(std::ceil(geometry.width * Options().dpi)),
                                          static_cast<int>(std::ceil(geometry.height * Options().dpi)));
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, Options().dpi, Options().dpi);
    fonts_.emplace(cr_);
    Check();
  }
  void BeginPage(std::int64_t page) override {
    if (!Drawn(page)) return;
    DrawPaper(cr_, geometry_);
    cairo_surface_flush(surface_);
    Check();
    drawing_ = !Failed();
  }
  void DrawRow(std::int64_t y, std::span<const std::int64_t> xs) override {
    if (!drawing_) return;
    stamps_.StampRow(y, xs, geometry_, cairo_image_surface_get_data(surface_), cairo_image_surface_get_width(surface_),
                     cairo_image_surface_get_height(surface_), cairo_image_surface_get_stride(surface_),
                     static_cast<int>(kInk * 255 + 0.5));
  }
  void EndPage(std::int64_t page, std::span<const TextRun> texts) override {
    if (!drawing_) return;
    drawing_ = false;
    cairo_surface_mark_dirty(surface_);
    DrawTexts(cr_, texts, *fonts_, geometry_);
    cairo_surface_flush(surface_);
    Check();
    if (Failed()) return;
    Delivery delivery{this, page};
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, Deliver, &delivery);
    if (status != CAIRO_STATUS_SUCCESS) Fail(std::string("cairo: ") + cairo_status_to_string(status));
  }
  void End() override { Close(); }

  void Check() {
    cairo_status_t status = cairo_status(cr_);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS) Fail(std::string("cairo: ") + cairo_status_to_string(status));
  }
  void Close() {
    fonts_.reset();
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
  }

  RenderTarget& target_;
  std::int64_t only_page_;
  DotStamps stamps_;
  PageGeometry geometry_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::optional<PrinterFonts> fonts_;
  bool drawing_ = false;
};

}  // namespace

std::optional<std::string> PngPageProblem(const Printout& layout, const RenderOptions& options) {
  if (options.dpi < kMinimumDpi || options.dpi > kMaximumDpi)
    return "the resolution must be " + std::to_string(kMinimumDpi) + " to " + std::to_string(kMaximumDpi) +
           " dots an inch";
  const PageGeometry geometry = GeometryOf(layout, options.fanfold);
  const double width = std::ceil(geometry.width * options.dpi);
  const double height = std::ceil(geometry.height * options.dpi);
  if (width > kMaximumPngSide || height > kMaximumPngSide || width * height > kMaximumPngPixels)
    return "a page of " + std::to_string(static_cast<long long>(width)) + " x " +
           std::to_string(static_cast<long long>(height)) + " pixels is too large for an image (at most " +
           std::to_string(static_cast<int>(kMaximumPngSide)) + " a side and " +
           std::to_string(static_cast<long long>(kMaximumPngPixels)) +
           " in all); choose a lower resolution or page length";
  return std::nullopt;
}

std::unique_ptr<PageRenderer> MakePngRenderer(const RenderOptions& options, RenderTarget& target,
                                              std::int64_t only_page) {
  return std::make_unique<PngRenderer>(options, target, only_page);
}

std::optional<std::string> RenderPng(const Printout& printout, const RenderOptions& options, std::int64_t page,
                                     std::string& png) {
  png.clear();
  if (auto problem = PngPageProblem(printout, options)) return problem;
  StringTarget target(png);
  const auto renderer = MakePngRenderer(options, target, page);
  Replay(printout, *renderer);
  return renderer->Failure();
}

}  // namespace radix::escp
