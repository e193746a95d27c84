// Filled discs stamped straight into an image: each an anti-aliased disc
// taken from coverage masks made once per diameter for the centre's
// position within a pixel (in eighths of a pixel). The same picture as
// filling the circles through cairo's rasteriser, a hundred times faster.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace radix::canvas {

struct PixelPoint {
  double x = 0;  // pixels from the image's left edge
  double y = 0;
};

// An image to stamp into: `channels` bytes a pixel (1 grey, 4 for cairo's
// RGB24 as B, G, R, unused), `stride` bytes a row.
struct PixelImage {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  int channels = 1;
};

class DiscStamps {
 public:
  explicit DiscStamps(double diameter_pixels);

  // Stamps a disc at every centre in the colour `ink` (per channel 0..255,
  // in the image's byte order; a grey image reads ink[0]).
  void Stamp(std::span<const PixelPoint> centres, const PixelImage& image, const std::uint8_t ink[4]) const;

 private:
  static constexpr int kSteps = 8;  // positions within a pixel, each way
  int size_ = 0;    // side of a mask in pixels
  int offset_ = 0;  // from the centre's pixel to the mask's first column and row
  std::vector<std::uint8_t> masks_;  // kSteps * kSteps masks of size_ * size_ coverages 0..255
};

}  // namespace radix::canvas
