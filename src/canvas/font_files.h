// Font faces read straight from their files, once for the whole process:
// the DejaVu families the pictures use lie in a known folder of the
// fonts-dejavu-core package, so no font configuration needs to be read and
// matched (fontconfig reads some fifty files when it starts). A family
// found nowhere is left to cairo's own lookup through fontconfig.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

namespace radix::canvas {

// The font file of a family, "DejaVu Sans" bold: "DejaVuSans-Bold.ttf".
std::string FontFileName(std::string_view family, bool bold);

// A new reference to the face of the family's file (the caller destroys
// it), or null when no such file could be read. The faces stay loaded for
// the life of the process and are shared by every thread (cairo locks a
// face while it reads it).
cairo_font_face_t* FontFileFace(std::string_view family, bool bold);

}  // namespace radix::canvas
