// An SVG page written straight from the canvas's drawing calls: each call
// one element with its numbers to a thousandth of a user unit, texts as
// text in the DejaVu families (cairo's SVG surface drew every glyph of
// every size as an outline and printed each number in full, most of the
// time the wheel took).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "canvas/canvas.h"

namespace radix::canvas {

class SvgPage {
 public:
  // A page `width` x `height` user units, shown at `units_per_inch`.
  SvgPage(double width, double height, double units_per_inch);

  void SetColour(Colour colour) { colour_ = colour; }
  void SetDashes(std::span<const double> dashes);

  void Paint(Colour colour);
  // Open or closed lines; separate segments (points in pairs).
  void Polyline(std::span<const Point> points, bool closed, double width);
  void Segments(std::span<const Point> ends, double width);
  // Angles in radians, clockwise; a whole turn or more is a circle.
  void Arc(Point centre, double radius, double from, double to, double width);
  void FillCircle(Point centre, double radius);
  void FillPolygon(std::span<const Point> points);
  void FillRectangle(Point top_left, double width, double height);
  void FillRing(Point centre, double inner, double outer);
  void FillSector(Point centre, double inner, double outer, double from, double to);
  // An arc stroked `width` wide with butt ends and the dashes given.
  void DashedArc(Point centre, double radius, double from, double to, double width, std::span<const double> dashes);
  void Dots(std::span<const Point> centres, double diameter);
  // UTF-8 text with its anchor (start, middle, end) at `at` on its
  // baseline, `size_x` / `size_y` the face's sizes.
  void Text(Point at, std::string_view utf8, const FaceSpec& face, Align align);
  // Path data in user units ("M 1 2 L ..."), filled or stroked.
  void PathData(const std::string& data, double width);

  // Appends the coordinates of a path's steps placed at `origin` and
  // `scale` to `data`.
  static void AppendSteps(const Path& path, Point origin, double scale, std::string& data);

  // The document, whole.
  std::string Document() const;

 private:
  std::string Fill() const;
  std::string Stroke(double width) const;

  double width_, height_, units_per_inch_;
  Colour colour_;
  std::string dashes_;  // stroke-dasharray, empty for solid lines
  std::string body_;
};

}  // namespace radix::canvas
