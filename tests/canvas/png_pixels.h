// A PNG's pixels read back for tests: grey levels 0 (black) to 255.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace radix::canvas {

struct GreyPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> grey;  // row by row
  // Nothing is checked: x and y must lie inside the picture. At width 100, pixel (20, 3) is
  // element 320.
  int At(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x]; }
  // Pixels darker than `level` within the rectangle.
  int DarkIn(int x0, int y0, int x1, int y1, int level = 128) const {
    // The far edges are excluded, so DarkIn(x, 0, x + 1, 100) counts one column. Parts outside the
    // picture are clipped, and a pixel equal to `level` does not count.
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) n += At(x, y) < level;
    return n;
  }
};

// A PNG that cannot be decoded gives a 0 x 0 picture instead of an error.
inline GreyPixels ReadPng(std::string_view png) {
  struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
  } reader{png};
  auto read = [](void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    // Cairo asks for exact lengths, so a short remainder is an error, not a partial copy.
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->bytes.data() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read, &reader);
  GreyPixels out;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    out.width = cairo_image_surface_get_width(s);
    out.height = cairo_image_surface_get_height(s);
    // Rows may be padded in Cairo's memory, so source rows are found by stride while the copy is
    // packed by width.
    const int stride = cairo_image_surface_get_stride(s);
    const cairo_format_t format = cairo_image_surface_get_format(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    out.grey.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        int g;
        if (format == CAIRO_FORMAT_A8) {
          g = data[y * stride + x];
        } else {
          const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
          // The weights sum to 1000, so white stays 255.
          g = static_cast<int>((((p >> 16) & 255) * 299 + ((p >> 8) & 255) * 587 + (p & 255) * 114) / 1000);
        }
        out.grey[static_cast<std::size_t>(y) * out.width + x] = static_cast<std::uint8_t>(g);
      }
  }
  cairo_surface_destroy(s);
  return out;
}

}  // namespace radix::canvas
