// Strikes stamped straight into an image: each dot an anti-aliased disc of
// 1/72 inch, taken from coverage masks made once per resolution for the
// dot's position within a pixel (in eighths of a pixel). The same picture as
// filling the circles through cairo's rasteriser, a hundred times faster.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "escp/printout.h"
#include "escp/render.h"

namespace radix::escp {

class DotStamps {
 public:
  explicit DotStamps(double pixels_per_inch);

  // Stamps the dots of one row (y from the page's top, each x) into 8-bit
  // grey pixels (0 black, 255 white; `stride` bytes a row) in the grey `ink`.
  void StampRow(std::int64_t y, std::span<const std::int64_t> xs, const PageGeometry& geometry,
                std::uint8_t* pixels, int width, int height, int stride, int ink) const;

 private:
  static constexpr int kSteps = 8;  // positions within a pixel, each way
  double dpi_;
  int size_ = 0;    // side of a mask in pixels
  int offset_ = 0;  // from the dot's pixel to the mask's first column and row
  std::vector<std::uint8_t> masks_;  // kSteps * kSteps masks of size_ * size_ coverages 0..255
};

}  // namespace radix::escp
