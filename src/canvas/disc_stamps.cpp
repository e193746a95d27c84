/*
 * Renders an anti-aliased disc once for each of 64 positions of its centre within a pixel, then
 * paints many discs by blending the matching mask into an image. The constructor fills the masks
 * and stamping only reads them, so one object serves many images. Each disc is blended over what
 * is already there, so ink builds up where soft edges overlap.
 */
#include "canvas/disc_stamps.h"

#include <algorithm>
#include <cmath>

namespace radix::canvas {

namespace {

constexpr int kSamples = 8;  // coverage samples a pixel, each way

}  // namespace

DiscStamps::DiscStamps(double diameter_pixels) {
  const double radius = std::max(diameter_pixels, 0.0) / 2;
  offset_ = static_cast<int>(std::ceil(radius)) + 1;
  size_ = 2 * offset_ + 1;
  masks_.assign(static_cast<std::size_t>(kSteps * kSteps * size_ * size_), 0);
  for (int sy = 0; sy < kSteps; ++sy) {
    for (int sx = 0; sx < kSteps; ++sx) {
      // The centre within its pixel, then every pixel of the mask sampled.
      const double cx = offset_ + (sx + 0.5) / kSteps;
      const double cy = offset_ + (sy + 0.5) / kSteps;
      std::uint8_t* mask = &masks_[static_cast<std::size_t>((sy * kSteps + sx) * size_ * size_)];
      for (int py = 0; py < size_; ++py) {
        for (int px = 0; px < size_; ++px) {
          int inside = 0;
          for (int j = 0; j < kSamples; ++j) {
            for (int i = 0; i < kSamples; ++i) {
              const double dx = px + (i + 0.5) / kSamples - cx;
              const double dy = py + (j + 0.5) / kSamples - cy;
              inside += dx * dx + dy * dy <= radius * radius;
            }
          }
          // Adding half the sample count rounds to nearest: 32 of 64 samples give 128, all 64 give
          // 255.
          mask[py * size_ + px] = static_cast<std::uint8_t>((inside * 255 + kSamples * kSamples / 2) /
                                                            (kSamples * kSamples));
        }
      }
    }
  }
}

void DiscStamps::Stamp(std::span<const PixelPoint> centres, const PixelImage& image,
                       const std::uint8_t ink[4]) const {
  const int channels = std::min(image.channels, 3);
  for (const PixelPoint& c : centres) {
    // NaN would slip through the comparisons below, which also keep the casts to int in range.
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) continue;
    if (c.x < -size_ || c.y < -size_ || c.x > image.width + size_ || c.y > image.height + size_) continue;
    const double fx = std::floor(c.x), fy = std::floor(c.y);
    // For a coordinate such as -1e-20 the floor is -1 and the difference rounds to 1.0, so the
    // index would be 8 without the min.
    const int sx = std::min(kSteps - 1, static_cast<int>((c.x - fx) * kSteps));
    const int sy = std::min(kSteps - 1, static_cast<int>((c.y - fy) * kSteps));
    const int left = static_cast<int>(fx) - offset_, top = static_cast<int>(fy) - offset_;
    const std::uint8_t* mask = &masks_[static_cast<std::size_t>((sy * kSteps + sx) * size_ * size_)];
    for (int my = 0; my < size_; ++my) {
      const int row = top + my;
      if (row < 0 || row >= image.height) continue;
      std::uint8_t* line = image.pixels + static_cast<std::ptrdiff_t>(row) * image.stride;
      for (int mx = 0; mx < size_; ++mx) {
        const int column = left + mx;
        const int a = mask[my * size_ + mx];
        if (a == 0 || column < 0 || column >= image.width) continue;
        std::uint8_t* pixel = line + static_cast<std::ptrdiff_t>(column) * image.channels;
        for (int k = 0; k < channels; ++k) {
          const int old = pixel[k];
          const int ink_k = ink[k];
          // Division truncates towards zero, so the 127 takes the sign of the difference to round
          // to nearest: old 200, ink 0, a 128 gives -25727 / 255 = -100, hence 100.
          pixel[k] = static_cast<std::uint8_t>(old + ((ink_k - old) * a + (ink_k < old ? -127 : 127)) / 255);
        }
      }
    }
  }
}

}  // namespace radix::canvas
