/*
 * Draws round dots into an 8-bit grey image by stamping ready-made discs instead of rasterising
 * each one. The constructor computes a coverage mask for each of the 8 by 8 places a centre can
 * take within a pixel. StampRow picks the mask for each dot's position, clips it to the image and
 * blends the ink through it, only reading the masks.
 */
#include "escp/dot_stamps.h"

#include <algorithm>
#include <cmath>

namespace radix::escp {

namespace {

constexpr int kSamples = 8;  // coverage samples a pixel, each way

}  // namespace

DotStamps::DotStamps(double pixels_per_inch) : dpi_(pixels_per_inch) {
  const double radius = dpi_ / 144.0;
  // The pixel of room beyond the radius keeps the disc inside the mask at every sub-pixel place:
  // at 144 pixels an inch the radius is 1, offset_ 2 and size_ 5.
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
          // Rounds to the nearest value: 32 of 64 samples inside give (8160 + 32) / 64 = 128, and
          // all 64 give 255.
          mask[py * size_ + px] = static_cast<std::uint8_t>((inside * 255 + kSamples * kSamples / 2) /
                                                            (kSamples * kSamples));
        }
      }
    }
  }
}

void DotStamps::StampRow(std::int64_t row_y, std::span<const std::int64_t> xs, const PageGeometry& geometry,
                         std::uint8_t* pixels, int width, int height, int stride, int ink) const {
  const double y = static_cast<double>(row_y) / kUnitsDownPerInch * dpi_;
  const double fy = std::floor(y);
  // For a tiny negative y the difference can round up to 1.0, which would select a ninth step; the
  // minimum holds it at 7.
  const int sy = std::min(kSteps - 1, static_cast<int>((y - fy) * kSteps));
  const int top = static_cast<int>(fy) - offset_;
  if (top >= height || top + size_ <= 0) return;
  for (const std::int64_t dot_x : xs) {
    const double x = (geometry.line_left + static_cast<double>(dot_x) / kUnitsAcrossPerInch) * dpi_;
    const double fx = std::floor(x);
    const int sx = std::min(kSteps - 1, static_cast<int>((x - fx) * kSteps));
    const int left = static_cast<int>(fx) - offset_;
    const std::uint8_t* mask = &masks_[static_cast<std::size_t>((sy * kSteps + sx) * size_ * size_)];
    for (int my = 0; my < size_; ++my) {
      const int row = top + my;
      if (row < 0 || row >= height) continue;
      std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(row) * stride;
      for (int mx = 0; mx < size_; ++mx) {
        const int column = left + mx;
        const int a = mask[my * size_ + mx];
        if (a == 0 || column < 0 || column >= width) continue;
        const int old = line[column];
        // Integer division cuts towards zero, so the rounding half takes the sign of the change:
        // old 255, ink 26 and a = 128 give 255 - 115 = 140.
        line[column] = static_cast<std::uint8_t>(old + ((ink - old) * a + (ink < old ? -127 : 127)) / 255);
      }
    }
  }
}

}  // namespace radix::escp
