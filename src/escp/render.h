// Pictures of a printout, drawn with cairo: a PDF of all pages with every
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
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "escp/printout.h"

namespace radix::escp {

struct RenderOptions {
  bool fanfold = false;
  int dpi = 150;  // PNG pixels an inch
};

inline constexpr int kMinimumDpi = 10;
inline constexpr int kMaximumDpi = 1200;

// A page in inches, tractor strips included.
struct PageGeometry {
  double width = 0;
  double height = 0;
  double line_left = 0;  // where x = 0 of the print line is
  double strip = 0;      // width of each tractor strip, 0 without them
};

PageGeometry GeometryOf(const Printout& printout, bool fanfold);

// The whole printout as a PDF into `pdf`; the reason when cairo fails.
std::optional<std::string> RenderPdf(const Printout& printout, const RenderOptions& options, std::string& pdf);

// Page `page` (from 1) as a PNG into `png`; the reason when the page is too
// large for an image or cairo fails.
std::optional<std::string> RenderPng(const Printout& printout, const RenderOptions& options, std::int64_t page,
                                     std::string& png);

}  // namespace radix::escp
