/*
 * Encodes a cairo image surface as a PNG in memory by giving libpng callbacks that append to a
 * string and record errors. The write state lives in the frame of WritePng, outside the frame that
 * longjmp abandons, so the error text survives and the libpng structs are freed on success and
 * failure alike.
 */
#include "canvas/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <cstddef>

namespace radix::canvas {

namespace {

struct PngWriteState {
  std::string* bytes;
  std::string error;
};

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  static_cast<PngWriteState*>(png_get_io_ptr(png))->bytes->append(reinterpret_cast<const char*>(data), length);
}

// Not a null pointer, because libpng would then fall back to its own flush, which treats the io
// pointer as a FILE.
void PngFlush(png_structp) {}

// libpng requires that an error handler never returns; the jump lands in the setjmp of
// WritePngRows.
void PngError(png_structp png, png_const_charp message) {
  static_cast<PngWriteState*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// No C++ object with a destructor lives in this frame: libpng leaves it by
// longjmp on an error.
bool WritePngRows(png_structp png, png_infop info, const unsigned char* data, int width, int height, int stride,
                  bool grey) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 3);
  // Replaces Z_FILTERED, which libpng picks for filtered rows.
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  png_write_info(png, info);
  // cairo's RGB24 is a 32-bit word 0x00RRGGBB: B, G, R, unused in memory
  // on this little-endian machine.
  if (!grey) {
    // Set after png_write_info, once libpng knows the colour type. On writing, the filler call
    // drops the fourth byte: 30 20 10 00 in memory becomes 10 20 30 in the file.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  }
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(data + static_cast<std::ptrdiff_t>(y) * stride));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::optional<std::string> WritePng(cairo_surface_t* surface, bool grey, std::string& bytes) {
  cairo_surface_flush(surface);
  PngWriteState state{&bytes, {}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, PngError, PngWarning);
  if (!png) return std::string("png: out of memory");
  png_infop info = png_create_info_struct(png);
  bool ok = info != nullptr;
  if (ok) {
    png_set_write_fn(png, &state, PngWrite, PngFlush);
    ok = WritePngRows(png, info, cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                      cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface), grey);
  }
  png_destroy_write_struct(&png, &info);
  if (ok) return std::nullopt;
  bytes.clear();
  return "png: " + (state.error.empty() ? std::string("out of memory") : state.error);
}

}  // namespace radix::canvas
