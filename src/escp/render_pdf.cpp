// The PDF renderer: every page of the printout on one canvas, written to
// the target as it is made.
#include <optional>

#include "escp/page_drawing.h"
#include "escp/paged_sink.h"
#include "escp/render.h"

namespace radix::escp {

namespace {

// Dots go to the canvas in batches of this many.
constexpr std::size_t kDotBatch = 1 << 16;

// Dots collect over many rows and go out in batches; the encoded bytes leave through the callback
// set in Begin.
class PdfRenderer final : public PagedSink {
 public:
  PdfRenderer(const RenderOptions& options, RenderTarget& target) : PagedSink(options), target_(target) {}

 private:
  void Begin(const Printout&, const PageGeometry& geometry) override {
    geometry_ = geometry;
    canvas::PageSpec spec = PageSpecOf(geometry, canvas::PageFormat::kPdf);
    spec.output = [this](std::string_view bytes) {
      // Returning early after a failure keeps the promise that a target which refused bytes is
      // sent nothing more.
      if (Failed()) return false;
      if (auto failure = target_.Write(0, bytes)) {
        Fail(*failure);
        return false;
      }
      return true;
    };
    canvas_.emplace(spec);
    fonts_.emplace(*canvas_);
  }
  void BeginPage(std::int64_t page) override {
    // NextPage only separates pages: three pages make two calls.
    if (page > 1) canvas_->NextPage();
    DrawPaper(*canvas_, geometry_);
  }
  void DrawRow(std::int64_t y, std::span<const std::int64_t> xs) override {
    for (const std::int64_t x : xs) {
      dots_.push_back(DotCentre(x, y, geometry_));
      // A page of 200,000 dots is flushed three times at 65,536, and the last 3,392 wait for
      // EndPage.
      if (dots_.size() >= kDotBatch) FlushDots();
    }
  }
  void EndPage(std::int64_t, std::span<const TextRun> texts) override {
    // The remaining dots must go out before the texts, which are drawn over them, and before the
    // next page, where they would otherwise appear.
    FlushDots();
    DrawTexts(*canvas_, texts, *fonts_, geometry_);
  }
  void End() override {
    std::string none;
    // If the target refuses bytes during Finish, its own reason was recorded first and is the one
    // kept.
    if (auto failure = canvas_->Finish(none)) Fail(*failure);
  }

  void FlushDots() {
    DrawDots(*canvas_, dots_);
    dots_.clear();
  }

  RenderTarget& target_;
  PageGeometry geometry_;
  std::optional<canvas::Canvas> canvas_;
  // Declared after the canvas it is built from, so it is destroyed before it.
  std::optional<PrinterFonts> fonts_;
  std::vector<canvas::Point> dots_;
};

}  // namespace

std::unique_ptr<PageRenderer> MakePdfRenderer(const RenderOptions& options, RenderTarget& target) {
  return std::make_unique<PdfRenderer>(options, target);
}

std::optional<std::string> RenderPdf(const Printout& printout, const RenderOptions& options, std::string& pdf) {
  pdf.clear();
  StringTarget target(pdf);
  const auto renderer = MakePdfRenderer(options, target);
  // After a failure `pdf` keeps the bytes that arrived before it.
  Replay(printout, *renderer);
  return renderer->Failure();
}

}  // namespace radix::escp
