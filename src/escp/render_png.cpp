// The PNG renderer: each page at the chosen resolution as an 8-bit grey
// image, a canvas of its own, its bytes to the target when it is done.
#include <algorithm>
#include <cmath>
#include <optional>

#include "escp/page_drawing.h"
#include "escp/paged_sink.h"
#include "escp/render.h"

namespace radix::escp {

namespace {

// A canvas exists only from BeginPage to EndPage of a page that is wanted, and an empty canvas_ is
// what makes DrawRow and EndPage skip the others. With only_page_ at 3, pages 1 and 2 still pass
// through in order but cost no image.
class PngRenderer final : public PagedSink {
 public:
  PngRenderer(const RenderOptions& options, RenderTarget& target, std::int64_t only_page)
      : PagedSink(options), target_(target), only_page_(only_page) {}

 private:
  bool Drawn(std::int64_t page) const { return only_page_ == 0 || page == only_page_; }

  void Begin(const Printout& layout, const PageGeometry& geometry) override {
    // Failing here stops the rendering before page 1 is begun, so no canvas of a refused size is
    // created.
    if (auto problem = PngPageProblem(layout, Options())) return Fail(*problem);
    geometry_ = geometry;
  }
  void BeginPage(std::int64_t page) override {
    if (!Drawn(page)) return;
    canvas::PageSpec spec = PageSpecOf(geometry_, canvas::PageFormat::kPng);
    spec.pixels_per_inch = Options().dpi;
    canvas_.emplace(spec);
    fonts_.emplace(*canvas_);
    DrawPaper(*canvas_, geometry_);
  }
  void DrawRow(std::int64_t y, std::span<const std::int64_t> xs) override {
    if (!canvas_) return;
    // Each row is drawn at once; clearing the vector instead of making a new one lets its storage
    // serve the next row.
    dots_.clear();
    for (const std::int64_t x : xs) dots_.push_back(DotCentre(x, y, geometry_));
    DrawDots(*canvas_, dots_);
  }
  void EndPage(std::int64_t page, std::span<const TextRun> texts) override {
    if (!canvas_) return;
    DrawTexts(*canvas_, texts, *fonts_, geometry_);
    // The image is complete only after Finish, so the target gets each page in a single Write, and
    // none when Finish fails.
    std::string png;
    if (auto failure = canvas_->Finish(png))
      Fail(*failure);
    else if (auto refused = target_.Write(page, png))
      Fail(*refused);
    // The fonts were made from the canvas and go first. Emptying canvas_ also matters for the next
    // page: if that one is not wanted, its rows would otherwise be drawn on this finished image.
    fonts_.reset();
    canvas_.reset();
  }
  void End() override {}

  RenderTarget& target_;
  std::int64_t only_page_;
  PageGeometry geometry_;
  std::optional<canvas::Canvas> canvas_;
  std::optional<PrinterFonts> fonts_;
  std::vector<canvas::Point> dots_;
};

}  // namespace

std::optional<std::string> PngPageProblem(const Printout& layout, const RenderOptions& options) {
  if (options.dpi < kMinimumDpi || options.dpi > kMaximumDpi)
    return "the resolution must be " + std::to_string(kMinimumDpi) + " to " + std::to_string(kMaximumDpi) +
           " dots an inch";
  const PageGeometry geometry = GeometryOf(layout, options.fanfold);
  // Parts of a pixel count as whole ones. Wide paper with tractor strips, 16 by 12 inches, gives
  // 19200 x 14400 pixels at 1200 dpi: each side fits, but the 276,480,000 in all pass the bound of
  // 268,435,456. Doubles hold the product without integer overflow.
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
  // Begin makes the same check, but asking here returns before the printout is sorted and
  // replayed.
  if (auto problem = PngPageProblem(printout, options)) return problem;
  StringTarget target(png);
  const auto renderer = MakePngRenderer(options, target, page);
  // A page number the replay does not reach leaves `png` empty without a failure.
  Replay(printout, *renderer);
  return renderer->Failure();
}

}  // namespace radix::escp
