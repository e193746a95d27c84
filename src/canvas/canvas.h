// A small drawing canvas over cairo: one page or a run of pages of dots,
// lines, arcs, filled shapes, text and outlined glyphs, written as a PDF, a
// PNG or an SVG. The caller picks the user unit (units_per_inch) and draws
// in it with y growing downwards; a PNG is one page at pixels_per_inch.
//
//   Canvas canvas({.format = PageFormat::kPng, .width = 210, .height = 297,
//                  .units_per_inch = 25.4, .pixels_per_inch = 120});
//   canvas.SetColour(Grey(0.1));
//   canvas.Line({10, 10}, {200, 10}, 0.3);
//   if (auto error = canvas.Finish(bytes)) ...
//   // then WriteFileAtomically (base/atomic_output) puts the bytes in place.
//
// Dots (filled discs, all of one diameter) go out as a glyph string of a
// face with one round glyph on PDF and SVG pages, so that a row of dots is
// one string and its spacings; on a PNG page they are stamped into the
// pixels from coverage masks (DiscStamps), far faster than filling circles.
// A grey PNG is an 8-bit grey image; colours on it are drawn as their grey.
// An SVG page is written by the canvas itself (svg_page): texts as text,
// numbers to a thousandth; cairo only measures its texts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace radix::canvas {

enum class PageFormat { kPdf, kPng, kSvg };

// The format a file's name asks for by its ending (.pdf, .png, .svg, in
// any case); nothing for another name.
std::optional<PageFormat> FormatOfName(std::string_view name);

enum class PixelKind { kGrey, kColour };

struct PageSpec {
  PageFormat format = PageFormat::kPdf;
  double width = 0;  // user units
  double height = 0;
  double units_per_inch = 72;
  double pixels_per_inch = 150;  // PNG only
  PixelKind pixels = PixelKind::kColour;  // PNG only
  std::string creator;  // PDF metadata
  // When set, a PDF's bytes go here as cairo makes them, so that a long
  // document is never held whole (an SVG's, at Finish; Finish then gives
  // back no bytes); false stops the drawing, and Finish fails.
  std::function<bool(std::string_view bytes)> output;
};

// The largest side of a PNG page in pixels.
inline constexpr double kMaximumPixels = 32767;

struct Point {
  double x = 0;
  double y = 0;
};

struct Colour {
  double red = 0;
  double green = 0;
  double blue = 0;
};
constexpr Colour Grey(double level) { return {level, level, level}; }

enum class Align { kLeft, kCentre, kRight };
enum class Baseline { kAlphabetic, kMiddle };

// A face of a font family at a size (user units; stretched when size_x and
// size_y differ), made once by Canvas::Face and used by index.
struct FaceSpec {
  std::string family = "DejaVu Sans";
  double size_x = 12;
  double size_y = 12;
  bool bold = false;
};
using FaceId = int;

struct FaceMetrics {
  double ascent = 0;
  double descent = 0;
  double max_advance = 0;
};

// An outline in its own units (a glyph drawn as a path), placed by
// Canvas::DrawPath at an origin and a scale.
class Path {
 public:
  enum class Op { kMove, kLine, kCurve, kArc, kClose };
  struct Step {
    Op op;
    double a[6];
  };
  Path& MoveTo(double x, double y);
  Path& LineTo(double x, double y);
  Path& CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  // A circular arc from angle `from` to `to` (radians, growing clockwise on
  // the page as y grows downwards; against the clock when `to` is the
  // smaller), joined to the current point by a line.
  Path& Arc(double cx, double cy, double radius, double from, double to);
  // A new closed circle.
  Path& Circle(double cx, double cy, double radius);
  Path& Close();
  std::span<const Step> Steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
};

class Canvas {
 public:
  explicit Canvas(const PageSpec& page);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  const PageSpec& Spec() const { return page_; }

  // The page all in one colour (white paper: Paint(Grey(1))).
  void Paint(Colour colour);
  void SetColour(Colour colour);
  // Dashes in user units, on and off; empty for a solid line.
  void SetDashes(std::span<const double> dashes);

  void Line(Point from, Point to, double width);
  void Polyline(std::span<const Point> points, bool closed, double width);
  // Separate segments, points taken in pairs, stroked as one path.
  void Segments(std::span<const Point> ends, double width);
  // Angles in radians, growing clockwise on the page.
  void Arc(Point centre, double radius, double from, double to, double width);
  void Circle(Point centre, double radius, double width);
  void FillCircle(Point centre, double radius);
  void FillPolygon(std::span<const Point> points);
  void FillRectangle(Point top_left, double width, double height);
  // The ring between two circles, filled.
  void FillRing(Point centre, double inner, double outer);
  // The part of that ring between two angles (radians, clockwise).
  void FillSector(Point centre, double inner, double outer, double from, double to);
  // Radial ticks `width` wide from radius `inner` out to `outer`, at the
  // angles first + k * step (radians, clockwise; step may be negative) for
  // k = 0 .. count - 1, less every k with (k + 1) a multiple of
  // `skip_every` (0: none left out). Drawn as one dashed arc, so that a
  // ring of ticks is a handful of numbers in a PDF or an SVG.
  void RadialTicks(Point centre, double inner, double outer, double first, double step, int count, int skip_every,
                   double width);

  // Filled discs of one diameter.
  void Dots(std::span<const Point> centres, double diameter);

  FaceId Face(const FaceSpec& wanted);
  FaceMetrics Metrics(FaceId face);
  // Whether the face's font has a glyph for the character.
  bool HasGlyph(FaceId face, char32_t c);
  double TextWidth(FaceId face, std::string_view utf8);
  // UTF-8 text at `at`, aligned as asked; `outline` fills the glyphs'
  // outlines instead of placing text (the page then holds no copyable text).
  void Text(FaceId face, Point at, std::string_view utf8, Align align = Align::kLeft,
            Baseline baseline = Baseline::kAlphabetic, bool outline = false);

  // The path at `origin`, each of its units `scale` user units; filled, or
  // stroked with `width` (user units) when width > 0.
  void DrawPath(const Path& path, Point origin, double scale, double width);

  // Ends the page and starts the next (PDF; an SVG or PNG has one page).
  void NextPage();
  // Ends the drawing: the file's bytes, or the reason it failed.
  std::optional<std::string> Finish(std::string& bytes);

 private:
  struct Impl;
  PageSpec page_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace radix::canvas
