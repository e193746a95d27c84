/*
 * Puts one set of drawing calls onto three kinds of page: a PDF written by cairo, a cairo image
 * saved as PNG, and an SVG document collected by SvgPage. The constructor picks the surface and
 * the scale, and from then on drawing calls take the page's own units. With an SVG page the shapes
 * go to SvgPage, and cairo serves for measuring text and tracing its outlines. Colour and dashes
 * stay in force between calls. Drawing calls return no errors: cairo keeps its first failure, and
 * Finish, called once at the end, reports it or delivers the document.
 */
#include "canvas/canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/cp866.h"
#include "canvas/disc_stamps.h"
#include "canvas/font_files.h"
#include "canvas/png_writer.h"
#include "canvas/svg_page.h"

namespace radix::canvas {

namespace {

cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// To PageSpec::output; nothing is thrown through cairo.
cairo_status_t Deliver(void* closure, const unsigned char* data, unsigned int length) noexcept {
  try {
    const auto& output = *static_cast<const std::function<bool(std::string_view)>*>(closure);
    // A refusal becomes a write error on the surface; Finish reads it there and returns it as
    // text.
    return output({reinterpret_cast<const char*>(data), length}) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

// Draws a disc of diameter 1 centred on the glyph's origin, whatever the glyph number. The font
// matrix in DiscFace enlarges it to the wanted diameter, so a glyph placed at a point is a dot
// centred there.
cairo_status_t RenderDisc(cairo_scaled_font_t*, unsigned long, cairo_t* cr, cairo_text_extents_t* extents) {
  cairo_arc(cr, 0, 0, 0.5, 0, 2 * M_PI);
  cairo_fill(cr);
  *extents = {-0.5, -0.5, 1.0, 1.0, 0.0, 0.0};
  return CAIRO_STATUS_SUCCESS;
}

// cairo's path as SVG path data.
std::string PathDataOf(const cairo_path_t* path) {
  std::string d;
  const auto number = [&d](double v) {
    d += ' ';
    d += std::to_string(std::round(v * 1000) / 1000);
  };
  // header.length counts the header element together with its points, so adding it lands on the
  // next header, and the points of this one are p[1] onwards.
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* p = &path->data[i];
    switch (p->header.type) {
      case CAIRO_PATH_MOVE_TO: d += " M"; number(p[1].point.x), number(p[1].point.y); break;
      case CAIRO_PATH_LINE_TO: d += " L"; number(p[1].point.x), number(p[1].point.y); break;
      case CAIRO_PATH_CURVE_TO:
        d += " C";
        for (int k = 1; k <= 3; ++k) number(p[k].point.x), number(p[k].point.y);
        break;
      case CAIRO_PATH_CLOSE_PATH: d += " Z"; break;
    }
  }
  return d;
}

// The weights add up to 1, so white stays exactly at the top of the range and a grey keeps its own
// level.
double Luma(Colour c) { return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue; }

// Adding 0.5 before the cast rounds to the nearest level: 0.5 gives 127.5 + 0.5 = 128. The clamp
// comes first because a value outside the byte's range must not reach the cast.
std::uint8_t Byte(double level) { return static_cast<std::uint8_t>(std::clamp(level, 0.0, 1.0) * 255 + 0.5); }

// Only the text is lowered, so `end` has to be given in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
  return true;
}

}  // namespace

// Fontconfig keeps its configuration for the life of the process and frees
// it only in FcFini, which a library cannot call while others may still use
// fonts; the leak checker is told that this memory is meant to stay (weak:
// another library of the program may say the same).
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

std::optional<PageFormat> FormatOfName(std::string_view name) {
  if (EndsWithNoCase(name, ".pdf")) return PageFormat::kPdf;
  if (EndsWithNoCase(name, ".png")) return PageFormat::kPng;
  if (EndsWithNoCase(name, ".svg")) return PageFormat::kSvg;
  return std::nullopt;
}

Path& Path::MoveTo(double x, double y) {
  steps_.push_back({Op::kMove, {x, y}});
  return *this;
}

Path& Path::LineTo(double x, double y) {
  steps_.push_back({Op::kLine, {x, y}});
  return *this;
}

Path& Path::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  steps_.push_back({Op::kCurve, {x1, y1, x2, y2, x3, y3}});
  return *this;
}

// The step keeps both angles as given; DrawPath draws it in the negative direction when `to` is
// below `from`.
Path& Path::Arc(double cx, double cy, double radius, double from, double to) {
  steps_.push_back({Op::kArc, {cx, cy, radius, from, to}});
  return *this;
}

Path& Path::Circle(double cx, double cy, double radius) {
  // An arc is joined to the current point by a line, so the path first moves to the arc's own
  // start at angle 0.
  MoveTo(cx + radius, cy);
  Arc(cx, cy, radius, 0, 2 * M_PI);
  return Close();
}

Path& Path::Close() {
  steps_.push_back({Op::kClose, {}});
  return *this;
}

// Everything a page needs between construction and Finish. The scaled fonts here are owned
// references, released in the destructor.
struct Canvas::Impl {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  std::string stream;  // PDF and SVG bytes as cairo writes them
  bool grey_image = false;
  bool image = false;
  Colour colour;
  std::unique_ptr<SvgPage> svg;  // an SVG page is written by the canvas; cairo only measures text
  std::vector<cairo_scaled_font_t*> faces;
  // Parallel to faces: a FaceId is an index into both, so they must grow together. SVG text needs
  // the specification, cairo the scaled font.
  std::vector<FaceSpec> face_specs;
  std::vector<std::pair<double, cairo_scaled_font_t*>> disc_faces;  // by diameter
  std::vector<std::pair<double, DiscStamps>> stamps;                // by diameter in pixels
  // Set by the constructor for an impossible page and by Finish for a failure; Finish also sets it
  // after success, so that a second call reports an error.
  std::optional<std::string> error;

  // An unfinished PDF surface is finished when it is destroyed and may still write into stream.
  // That works because this body runs before the members are destroyed.
  ~Impl() {
    for (cairo_scaled_font_t* f : faces) cairo_scaled_font_destroy(f);
    for (auto& [d, f] : disc_faces) cairo_scaled_font_destroy(f);
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }

  // Fonts are cached by exact diameter alone. That is enough because the matrix they are built
  // with is the constructor's scale: DrawPath, which changes it, restores it before returning.
  cairo_scaled_font_t* DiscFace(double diameter) {
    for (auto& [d, f] : disc_faces)
      if (d == diameter) return f;
    cairo_font_face_t* face = cairo_user_font_face_create();
    cairo_user_font_face_set_render_glyph_func(face, RenderDisc);
    cairo_matrix_t m, ctm;
    cairo_matrix_init_scale(&m, diameter, diameter);
    cairo_get_matrix(cr, &ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &m, &ctm, options);
    cairo_font_options_destroy(options);
    // The scaled font holds its own reference to the face, so this one can be given up.
    cairo_font_face_destroy(face);
    disc_faces.emplace_back(diameter, font);
    return font;
  }

  // The result refers into a vector that may move when another diameter is added, so use it before
  // the next call.
  const DiscStamps& Stamps(double diameter_pixels) {
    for (auto& [d, s] : stamps)
      if (d == diameter_pixels) return s;
    stamps.emplace_back(diameter_pixels, DiscStamps(diameter_pixels));
    return stamps.back().second;
  }
};

Canvas::Canvas(const PageSpec& page) : page_(page), impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  const double inches_x = page.width / page.units_per_inch;
  const double inches_y = page.height / page.units_per_inch;
  double scale = 72.0 / page.units_per_inch;
  // The comparisons are negated so that a NaN size, for which every comparison is false, is caught
  // as well as zero and negative ones.
  if (!(inches_x > 0) || !(inches_y > 0) || !std::isfinite(inches_x) || !std::isfinite(inches_y)) {
    m.error = "the page has no size";
  } else if (page.format == PageFormat::kPng) {
    // Whole pixels, a rounding error below a whole number taken as it.
    const double w = std::ceil(inches_x * page.pixels_per_inch - 1e-6);
    const double h = std::ceil(inches_y * page.pixels_per_inch - 1e-6);
    if (!(w >= 1 && h >= 1 && w <= kMaximumPixels && h <= kMaximumPixels))
      m.error = "a page of " + std::to_string(static_cast<long long>(w)) + " x " +
                std::to_string(static_cast<long long>(h)) + " pixels is too large for an image (at most " +
                std::to_string(static_cast<int>(kMaximumPixels)) + ")";
    else {
      m.image = true;
      m.grey_image = page.pixels == PixelKind::kGrey;
      // One byte per pixel for grey, four for colour; Dots relies on these sizes when it writes to
      // the pixels itself.
      m.surface = cairo_image_surface_create(m.grey_image ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_RGB24,
                                             static_cast<int>(w), static_cast<int>(h));
      // An image counts in pixels, not in points of 1/72 inch. With 254 units per inch and 300
      // pixels per inch, 2100 units become 2480.3 pixels, and the image is 2481 wide.
      scale = page.pixels_per_inch / page.units_per_inch;
    }
  } else if (page.format == PageFormat::kPdf) {
    // cairo keeps the closure pointer long after the constructor, so it has to be the address of
    // the member's function, not that of the argument `page`, which may be gone by then.
    m.surface = page_.output ? cairo_pdf_surface_create_for_stream(Deliver, &page_.output, inches_x * 72, inches_y * 72)
                             : cairo_pdf_surface_create_for_stream(AppendTo, &m.stream, inches_x * 72, inches_y * 72);
    if (!page.creator.empty())
      cairo_pdf_surface_set_metadata(m.surface, CAIRO_PDF_METADATA_CREATOR, page.creator.c_str());
  } else {
    m.svg = std::make_unique<SvgPage>(page.width, page.height, page.units_per_inch);
    // No surface is made for SVG, so the tiny one below does the measuring; at scale 1 its results
    // are already in page units.
    scale = 1;
  }
  // Without a page a tiny surface takes the drawing; Finish reports why.
  if (!m.surface) m.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  m.cr = cairo_create(m.surface);
  cairo_scale(m.cr, scale, scale);
  cairo_set_line_cap(m.cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(m.cr, CAIRO_LINE_JOIN_ROUND);
  // This also sets the operator that suits the image kind, so it is needed even though black is
  // cairo's default colour.
  SetColour(Grey(0));
}

Canvas::~Canvas() = default;

// Covers the whole page whatever is on it. SOURCE replaces the pixels, whereas the grey image's
// usual operator would only take alpha away; the restore brings that operator and the ink back. A
// new image starts at zero, which reads as black, so white paper has to be painted.
void Canvas::Paint(Colour colour) {
  if (SvgPage* svg = impl_->svg.get()) {
    svg->Paint(colour);
    return;
  }
  cairo_t* cr = impl_->cr;
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  if (impl_->grey_image)
    cairo_set_source_rgba(cr, 0, 0, 0, Luma(colour));
  else
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Canvas::SetColour(Colour colour) {
  cairo_t* cr = impl_->cr;
  impl_->colour = colour;
  if (impl_->svg) impl_->svg->SetColour(colour);
  if (impl_->grey_image) {
    // On the alpha-only image the paper is full alpha (white) and ink
    // takes alpha away.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // DEST_OUT multiplies the paper by 1 minus this alpha, that is by the ink's luma. On white
    // paper, ink of luma 0.25 has alpha 0.75 and leaves 0.25; white ink has alpha 0 and changes
    // nothing.
    cairo_set_source_rgba(cr, 0, 0, 0, 1 - Luma(colour));
  } else {
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
  }
}

void Canvas::SetDashes(std::span<const double> dashes) {
  if (SvgPage* svg = impl_->svg.get()) {
    svg->SetDashes(dashes);
    return;
  }
  // Lengths are in user units; an empty span gives a solid line again.
  cairo_set_dash(impl_->cr, dashes.data(), static_cast<int>(dashes.size()), 0);
}

void Canvas::Line(Point from, Point to, double width) {
  if (SvgPage* svg = impl_->svg.get()) {
    const Point ends[] = {from, to};
    svg->Polyline(ends, false, width);
    return;
  }
  cairo_t* cr = impl_->cr;
  cairo_move_to(cr, from.x, from.y);
  // With the round caps set in the constructor, equal ends still leave a round dot of the line's
  // width.
  cairo_line_to(cr, to.x, to.y);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Canvas::Polyline(std::span<const Point> points, bool closed, double width) {
  if (SvgPage* svg = impl_->svg.get()) {
    svg->Polyline(points, closed, width);
    return;
  }
  if (points.empty()) return;
  cairo_t* cr = impl_->cr;
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  if (closed) cairo_close_path(cr);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Canvas::Segments(std::span<const Point> ends, double width) {
  if (SvgPage* svg = impl_->svg.get()) {
    svg->Segments(ends, width);
    return;
  }
  cairo_t* cr = impl_->cr;
  // Points are taken in pairs, and an odd last one is left out. Writing i + 1 < size avoids size -
  // 1, which would wrap for an empty span.
  for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
    cairo_move_to(cr, ends[i].x, ends[i].y);
    cairo_line_to(cr, ends[i + 1].x, ends[i + 1].y);
  }
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Canvas::Arc(Point centre, double radius, double from, double to, double width) {
  if (SvgPage* svg = impl_->svg.get()) {
    svg->Arc(centre, radius, from, to, width);
    return;
  }
  cairo_t* cr = impl_->cr;
  // Without a new sub-path cairo would draw a line from any current point to the start of the arc.
  // cairo_arc turns towards growing angles and raises `to` by whole turns until it is not below
  // `from`: from 3π/2 to π/2 it passes through 0.
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, from, to);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Canvas::Circle(Point centre, double radius, double width) { Arc(centre, radius, 0, 2 * M_PI, width); }

void Canvas::FillCircle(Point centre, double radius) {
  if (SvgPage* svg = impl_->svg.get()) {
    svg->FillCircle(centre, radius);
    return;
  }
  cairo_t* cr = impl_->cr;
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
}

void Canvas::FillPolygon(std::span<const Point> points) {
  if (SvgPage* svg = impl_->svg.get()) {
    svg->FillPolygon(points);
    return;
  }
  if (points.empty()) return;
  cairo_t* cr = impl_->cr;
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Canvas::FillRectangle(Point top_left, double width, double height) {
  if (SvgPage* svg = impl_->svg.get()) {
    svg->FillRectangle(top_left, width, height);
    return;
  }
  cairo_rectangle(impl_->cr, top_left.x, top_left.y, width, height);
  cairo_fill(impl_->cr);
}

void Canvas::FillRing(Point centre, double inner, double outer) {
  if (SvgPage* svg = impl_->svg.get()) {
    svg->FillRing(centre, inner, outer);
    return;
  }
  cairo_t* cr = impl_->cr;
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, outer, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  // The inner circle runs the other way, so the windings in the hole add up to 1 - 1 = 0 and
  // cairo's default fill rule leaves it empty.
  cairo_arc_negative(cr, centre.x, centre.y, inner, 2 * M_PI, 0);
  cairo_fill(cr);
}

void Canvas::FillSector(Point centre, double inner, double outer, double from, double to) {
  if (SvgPage* svg = impl_->svg.get()) {
    svg->FillSector(centre, inner, outer, from, to);
    return;
  }
  cairo_t* cr = impl_->cr;
  cairo_new_sub_path(cr);
  // The outline goes along the outer arc and back along the inner one; cairo adds the straight
  // sides between them. The sign of to - from chooses the pair of calls, because cairo_arc would
  // turn a sector from 0 to -π/2 into the other three quarters.
  if (to >= from) {
    cairo_arc(cr, centre.x, centre.y, outer, from, to);
    cairo_arc_negative(cr, centre.x, centre.y, inner, to, from);
  } else {
    cairo_arc_negative(cr, centre.x, centre.y, outer, from, to);
    cairo_arc(cr, centre.x, centre.y, inner, to, from);
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Draws all the ticks as one dashed arc: the line is as thick as a tick is long, and each dash is
// as long as a tick is wide. With inner 90, outer 110, step 0.1 and width 2, the radius is 100,
// the spacing 10, and the pattern is 2 on, 8 off.
void Canvas::RadialTicks(Point centre, double inner, double outer, double first, double step, int count,
                         int skip_every, double width) {
  const double radius = (inner + outer) / 2;
  const double spacing = std::fabs(step) * radius;  // along the arc through the ticks' middles
  // The gap spacing - width must be positive: cairo refuses negative dash lengths, and that error
  // would stay with the context and spoil the whole page.
  if (count <= 0 || !(width > 0) || !(outer > inner) || !(spacing > width) || !std::isfinite(first + step)) return;
  std::vector<double> dashes;
  for (int k = 0; k < std::max(skip_every - 1, 1); ++k) {
    dashes.push_back(width);
    dashes.push_back(spacing - width);
  }
  // The last gap of the pattern swallows one tick. With skip_every 5 and the 2 on, 8 off above,
  // four dashes are laid and the fourth gap is 18, so the pattern repeats after 50, five places.
  // The left-out places still belong to count.
  if (skip_every > 1) dashes.back() += spacing;
  // The arc starts half a tick before the first and ends half a tick past
  // the last.
  const double half = width / 2 / radius * (step < 0 ? -1 : 1);
  const double from = first - half, to = first + step * (count - 1) + half;
  if (SvgPage* svg = impl_->svg.get()) {
    svg->DashedArc(centre, radius, from, to, outer - inner, dashes);
    return;
  }
  cairo_t* cr = impl_->cr;
  cairo_save(cr);
  // Round caps would lengthen each dash at both ends and spoil the straight sides of the ticks.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
  cairo_set_line_width(cr, outer - inner);
  cairo_new_sub_path(cr);
  if (step < 0)
    cairo_arc_negative(cr, centre.x, centre.y, radius, from, to);
  else
    cairo_arc(cr, centre.x, centre.y, radius, from, to);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Dots are drawn in bulk: on an image they are stamped straight into the pixels, on a PDF page
// they are shown as glyphs of a font whose glyph is a disc.
void Canvas::Dots(std::span<const Point> centres, double diameter) {
  if (SvgPage* svg = impl_->svg.get()) {
    svg->Dots(centres, diameter);
    return;
  }
  if (centres.empty() || !(diameter > 0)) return;
  Impl& m = *impl_;
  if (m.image) {
    // Stamped into the pixels, in device space.
    cairo_surface_flush(m.surface);
    std::vector<PixelPoint> pixels;
    pixels.reserve(centres.size());
    for (const Point& p : centres) {
      double x = p.x, y = p.y;
      cairo_user_to_device(m.cr, &x, &y);
      pixels.push_back({x, y});
    }
    double d = diameter, zero = 0;
    // The diameter is converted along x alone, which is enough because the constructor scales both
    // axes alike.
    cairo_user_to_device_distance(m.cr, &d, &zero);
    const PixelImage image{cairo_image_surface_get_data(m.surface), cairo_image_surface_get_width(m.surface),
                           cairo_image_surface_get_height(m.surface), cairo_image_surface_get_stride(m.surface),
                           m.grey_image ? 1 : 4};
    // In memory a colour pixel holds blue, green, red and an unused byte on a little-endian
    // machine. A grey pixel is a single alpha byte that stands for lightness, so it takes the luma
    // itself, not 1 minus it as in SetColour.
    const std::uint8_t ink[4] = {
        m.grey_image ? Byte(Luma(m.colour)) : Byte(m.colour.blue), Byte(m.colour.green), Byte(m.colour.red), 0};
    if (image.pixels) m.Stamps(d).Stamp(pixels, image, ink);
    // cairo has to be told that the pixels were changed without it, just as it was asked to flush
    // before they were read.
    cairo_surface_mark_dirty(m.surface);
    return;
  }
  // One string of round glyphs; dots are no text: one cluster of all the
  // glyphs and no characters keeps them out of what a reader copies.
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(centres.size());
  for (const Point& p : centres) glyphs.push_back({0, p.x, p.y});
  cairo_set_scaled_font(m.cr, m.DiscFace(diameter));
  const cairo_text_cluster_t cluster = {0, static_cast<int>(glyphs.size())};
  cairo_show_text_glyphs(m.cr, "", 0, glyphs.data(), static_cast<int>(glyphs.size()), &cluster, 1,
                         cairo_text_cluster_flags_t{});
}

// Loads a font and returns its index, which the text methods take. A face from a font file is
// preferred; when there is none, cairo looks the family up by name.
FaceId Canvas::Face(const FaceSpec& wanted) {
  Impl& m = *impl_;
  cairo_font_face_t* face = FontFileFace(wanted.family, wanted.bold);
  if (!face)
    face = cairo_toy_font_face_create(wanted.family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                      wanted.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_matrix_t size, ctm;
  cairo_matrix_init_scale(&size, wanted.size_x, wanted.size_y);
  cairo_get_matrix(m.cr, &ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinted metrics are rounded to whole device pixels. On the SVG measuring surface one pixel is
  // one page unit, so widths would be off by much and differ between formats.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  m.faces.push_back(cairo_scaled_font_create(face, &size, &ctm, options));
  m.face_specs.push_back(wanted);
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(face);
  return static_cast<FaceId>(m.faces.size() - 1);
}

FaceMetrics Canvas::Metrics(FaceId face) {
  cairo_font_extents_t e;
  // at throws std::out_of_range for a number Face has not returned; a negative one becomes a huge
  // index and fails too.
  cairo_scaled_font_extents(impl_->faces.at(static_cast<std::size_t>(face)), &e);
  return {e.ascent, e.descent, e.max_x_advance};
}

bool Canvas::HasGlyph(FaceId face, char32_t c) {
  std::string utf8;
  AppendUtf8(utf8, c);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  const bool ok = cairo_scaled_font_text_to_glyphs(impl_->faces.at(static_cast<std::size_t>(face)), 0, 0,
                                                   utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count,
                                                   nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
                  count == 1 && glyphs[0].index != 0;
  cairo_glyph_free(glyphs);
  return ok;
}

double Canvas::TextWidth(FaceId face, std::string_view utf8) {
  // cairo wants a zero-terminated string, hence the copy. The advance is returned, not the width
  // of the ink, so trailing blanks count.
  const std::string text(utf8);
  cairo_text_extents_t e;
  cairo_scaled_font_text_extents(impl_->faces.at(static_cast<std::size_t>(face)), text.c_str(), &e);
  return e.x_advance;
}

void Canvas::Text(FaceId face, Point at, std::string_view utf8, Align align, Baseline baseline, bool outline) {
  if (utf8.empty()) return;
  cairo_scaled_font_t* font = impl_->faces.at(static_cast<std::size_t>(face));
  const std::string text(utf8);
  cairo_text_extents_t e;
  cairo_scaled_font_text_extents(font, text.c_str(), &e);
  double x = at.x, y = at.y;
  if (align == Align::kCentre) x -= e.x_advance / 2;
  if (align == Align::kRight) x -= e.x_advance;
  // y_bearing is the top of the ink relative to the baseline, negative above it. With bearing -10
  // and height 10 the sum is -5, so the baseline moves 5 down and the middle of the ink lies on
  // at.y.
  if (baseline == Baseline::kMiddle) y -= e.y_bearing + e.height / 2;
  if (SvgPage* svg = impl_->svg.get(); svg && !outline) {
    // The SVG text gets the unshifted at.x together with align; the shifted x would apply the
    // alignment twice. The vertical shift is already in y.
    svg->Text({at.x, y}, utf8, impl_->face_specs.at(static_cast<std::size_t>(face)), align);
    return;
  }
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int cluster_count = 0;
  cairo_text_cluster_flags_t flags{};
  if (cairo_scaled_font_text_to_glyphs(font, x, y, text.data(), static_cast<int>(text.size()), &glyphs, &count,
                                       &clusters, &cluster_count, &flags) != CAIRO_STATUS_SUCCESS)
    return;
  cairo_t* cr = impl_->cr;
  cairo_set_scaled_font(cr, font);
  if (outline && impl_->svg) {
    // The glyphs' outlines measured on the measuring surface, in user units.
    cairo_new_path(cr);
    cairo_glyph_path(cr, glyphs, count);
    cairo_path_t* path = cairo_copy_path(cr);
    // The traced outline is cleared from the context, or it would become part of the next path
    // there.
    cairo_new_path(cr);
    impl_->svg->PathData(PathDataOf(path), 0);
    cairo_path_destroy(path);
  } else if (outline) {
    cairo_glyph_path(cr, glyphs, count);
    cairo_fill(cr);
  } else {
    // Passing the characters and clusters with the glyphs keeps PDF text searchable and copyable;
    // the outline branch above fills bare shapes.
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs, count, clusters, cluster_count,
                           flags);
  }
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

// Strokes the path when width is above 0 and fills it otherwise. Origin and scale apply to the
// path's points but not to the width: at scale 2 a width of 1 is still 1 page unit.
void Canvas::DrawPath(const Path& path, Point origin, double scale, double width) {
  if (SvgPage* svg = impl_->svg.get()) {
    std::string d;
    SvgPage::AppendSteps(path, origin, scale, d);
    svg->PathData(d, width);
    return;
  }
  cairo_t* cr = impl_->cr;
  cairo_save(cr);
  cairo_translate(cr, origin.x, origin.y);
  cairo_scale(cr, scale, scale);
  cairo_new_path(cr);
  for (const Path::Step& s : path.Steps()) {
    switch (s.op) {
      case Path::Op::kMove: cairo_move_to(cr, s.a[0], s.a[1]); break;
      case Path::Op::kLine: cairo_line_to(cr, s.a[0], s.a[1]); break;
      case Path::Op::kCurve: cairo_curve_to(cr, s.a[0], s.a[1], s.a[2], s.a[3], s.a[4], s.a[5]); break;
      case Path::Op::kArc:
        if (s.a[4] < s.a[3])
          cairo_arc_negative(cr, s.a[0], s.a[1], s.a[2], s.a[3], s.a[4]);
        else
          cairo_arc(cr, s.a[0], s.a[1], s.a[2], s.a[3], s.a[4]);
        break;
      case Path::Op::kClose: cairo_close_path(cr); break;
    }
  }
  cairo_restore(cr);  // the path stays, in device space; the width is in user units
  if (width > 0) {
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

// An image has a single page, so the call does nothing there and later drawing lands on the same
// picture.
void Canvas::NextPage() {
  if (impl_->image) return;
  cairo_show_page(impl_->cr);
}

// Returns nullopt on success, otherwise the reason, with bytes left empty. PNG data comes back in
// bytes; PDF and SVG do so unless page_.output took them.
std::optional<std::string> Canvas::Finish(std::string& bytes) {
  bytes.clear();
  Impl& m = *impl_;
  if (m.error) return m.error;
  // Read before the surface is finished, so that an error from drawing is reported ahead of one
  // from writing.
  cairo_status_t status = cairo_status(m.cr);
  if (m.svg && status == CAIRO_STATUS_SUCCESS) {
    std::string document = m.svg->Document();
    if (page_.output) {
      if (!page_.output(document)) status = CAIRO_STATUS_WRITE_ERROR;
    } else {
      bytes = std::move(document);
    }
  } else if (m.svg) {
  } else if (m.image) {
    if (status == CAIRO_STATUS_SUCCESS) {
      if (auto problem = WritePng(m.surface, m.grey_image, bytes)) {
        m.error = problem;
        return m.error;
      }
    }
  } else {
    // Finishing writes the last page unless it was left blank by NextPage.
    cairo_surface_finish(m.surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(m.surface);
    // When page_.output received the PDF piece by piece, stream is empty and so is bytes.
    if (status == CAIRO_STATUS_SUCCESS) bytes = std::move(m.stream);
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    bytes.clear();
    m.error = std::string("cairo: ") + cairo_status_to_string(status);
    return m.error;
  }
  m.error = "the page is already finished";
  return std::nullopt;
}

}  // namespace radix::canvas
