// Pictures of a printout, drawn on the canvas: a PDF of all pages with every
// strike a filled circle 1/72 inch across and the text as real text, or one
// page as a PNG. Dark ink on white paper; `fanfold` adds the tractor strips
// with their holes and the perforations.
//
// The paper: 8.5 or 15 inches wide with the print line in its middle (the
// left end of the line 0.25 or 0.7 inch from the edge), a page as long as the
// printout's page length; one continuous strip is as long as what is printed
// on it and 1/6 inch more, at least an inch. The tractor strips add half an
// inch on each side. Text is drawn in DejaVu Sans Mono (found through
// fontconfig), each character centred in its cell of 1/10 inch, the line's
// top pin at the top of its capitals; box-drawing characters and shades
// fill their cells so that they join.
// The pages are drawn one by one as the interpreter makes them
// (escp/interpreter.h with a PageRenderer as its sink), so that memory
// grows with one page, not with the stream: a page's dots are kept only as
// the few rows the head can still reach, its text until the page is done,
// and the bytes go to the RenderTarget as they are made. A page holds at
// most `max_dots_per_page` distinct dots (a pin striking the same place
// again adds none); the rest are left out, with a note.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "escp/printout.h"

namespace radix::escp {

inline constexpr std::int64_t kDefaultMaxDotsPerPage = 8'000'000;

struct RenderOptions {
  bool fanfold = false;
  int dpi = 150;  // PNG pixels an inch
  std::int64_t max_dots_per_page = kDefaultMaxDotsPerPage;
};

inline constexpr int kMinimumDpi = 10;
inline constexpr int kMaximumDpi = 1200;
// The largest PNG page: a side of at most 32767 pixels (cairo's images) and
// 256 Mi pixels in all (one byte each).
inline constexpr double kMaximumPngSide = 32767;
inline constexpr double kMaximumPngPixels = 256.0 * 1024 * 1024;

// A page in inches, tractor strips included.
struct PageGeometry {
  double width = 0;
  double height = 0;
  double line_left = 0;  // where x = 0 of the print line is
  double strip = 0;      // width of each tractor strip, 0 without them
};

PageGeometry GeometryOf(const Printout& printout, bool fanfold);

// Why the layout's pages cannot be PNG images (a resolution out of range, a
// page too large), or nothing.
std::optional<std::string> PngPageProblem(const Printout& layout, const RenderOptions& options);

// Where the rendered bytes go, in order: the PDF as page 0, each PNG page
// as its own number (pages in order, each whole before the next).
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  // The reason when the bytes cannot be taken; nothing more is sent then.
  virtual std::optional<std::string> Write(std::int64_t page, std::string_view bytes) = 0;
};

// A sink that draws the pages; after Finish, Failure() says whether
// everything reached the target.
class PageRenderer : public PrintoutSink {
 public:
  virtual std::optional<std::string> Failure() const = 0;
  // What the drawing left out (dots past the bound of a page).
  virtual const std::vector<std::string>& Notes() const = 0;
};

std::unique_ptr<PageRenderer> MakePdfRenderer(const RenderOptions& options, RenderTarget& target);
// Every page, or only `only_page` when it is not 0.
std::unique_ptr<PageRenderer> MakePngRenderer(const RenderOptions& options, RenderTarget& target,
                                              std::int64_t only_page = 0);

// Gives a printout held in memory to a sink, page by page.
void Replay(const Printout& printout, PrintoutSink& sink);

// The whole printout as a PDF into `pdf`; the reason when cairo fails.
std::optional<std::string> RenderPdf(const Printout& printout, const RenderOptions& options, std::string& pdf);

// Page `page` (from 1) as a PNG into `png`; the reason when the page is too
// large for an image or cairo fails.
std::optional<std::string> RenderPng(const Printout& printout, const RenderOptions& options, std::int64_t page,
                                     std::string& png);

}  // namespace radix::escp
