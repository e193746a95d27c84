#include "canvas/font_files.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace radix::canvas {

namespace {

// Where fonts-dejavu-core puts its files on Debian and its derivatives.
constexpr std::string_view kFontFolders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                             "/usr/share/fonts/TTF/"};

const cairo_user_data_key_t kFaceKey{};

// The faces read so far, by file name; null for a file not found. Lives as
// long as the process: cairo may hold its faces until it is unloaded.
struct LoadedFonts {
  std::mutex lock;
  FT_Library library = nullptr;
  bool library_failed = false;
  std::map<std::string, cairo_font_face_t*, std::less<>> faces;
};

LoadedFonts& Fonts() {
  static LoadedFonts* fonts = new LoadedFonts;  // never destroyed: see above
  return *fonts;
}

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

cairo_font_face_t* Load(LoadedFonts& fonts, const std::string& name) {
  if (!fonts.library && !fonts.library_failed) fonts.library_failed = FT_Init_FreeType(&fonts.library) != 0;
  if (fonts.library_failed) return nullptr;
  for (std::string_view folder : kFontFolders) {
    const std::string path = std::string(folder) + name;
    FT_Face ft = nullptr;
    if (FT_New_Face(fonts.library, path.c_str(), 0, &ft) != 0) continue;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // The FreeType face goes when cairo lets go of its own.
    if (cairo_font_face_set_user_data(face, &kFaceKey, ft, DoneFace) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(face);
      FT_Done_Face(ft);
      return nullptr;
    }
    return face;
  }
  return nullptr;
}

}  // namespace

std::string FontFileName(std::string_view family, bool bold) {
  std::string name;
  for (char c : family)
    if (c != ' ') name += c;
  return name + (bold ? "-Bold.ttf" : ".ttf");
}

cairo_font_face_t* FontFileFace(std::string_view family, bool bold) {
  for (char c : family)
    if (!(c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return nullptr;
  LoadedFonts& fonts = Fonts();
  const std::string name = FontFileName(family, bold);
  std::lock_guard<std::mutex> hold(fonts.lock);
  auto found = fonts.faces.find(name);
  if (found == fonts.faces.end()) found = fonts.faces.emplace(name, Load(fonts, name)).first;
  return found->second ? cairo_font_face_reference(found->second) : nullptr;
}

}  // namespace radix::canvas
