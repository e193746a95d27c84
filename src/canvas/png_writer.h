// PNG pages through libpng, tuned for drawings (large even areas, sharp
// edges): the Up filter and light deflate compression, several times
// faster than cairo's own writer at about the same size.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>

namespace radix::canvas {

// The image surface as a PNG in `bytes`: grey images as 8-bit grey, colour
// ones as 8-bit RGB. Why it failed, with `bytes` emptied, or nothing.
std::optional<std::string> WritePng(cairo_surface_t* surface, bool grey, std::string& bytes);

}  // namespace radix::canvas
