/*
 * Turns drawing calls into SVG markup gathered in one string. Drawing calls append their elements
 * to body_ in call order, so later shapes cover earlier ones, and they use the colour and dashes
 * in force at that moment. Most outlines are first built as path data by the helpers below, which
 * write their numbers through Append, and are then wrapped by PathData. Coordinates stay in user
 * units throughout; Document puts the root element round the body and leaves the scaling to its
 * viewBox.
 */
#include "canvas/svg_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace radix::canvas {

namespace {

// A number to a thousandth, without a trailing zero or point.
void Append(std::string& out, double v) {
  // SVG has no way to write infinity or NaN as a number, so both become 0.
  if (!std::isfinite(v)) v = 0;
  const double rounded = std::round(v * 1000) / 1000;
  char buffer[32];
  // Rounding a small negative value such as -0.0002 leaves a negative zero, which would print with
  // its sign; the comparison replaces it with plain zero.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded,
                                    std::chars_format::fixed, 3);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // Three decimals are printed and then cut back: 12.5 goes from "12.500" to "12.5", and 3 from
  // "3.000" through "3." to "3". Zeros are cut only behind a point, so that those of a whole
  // number survive.
  if (text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  out += text;
}

std::string Number(double v) {
  std::string s;
  Append(s, v);
  return s;
}

void AppendPoint(std::string& out, Point p) {
  Append(out, p.x);
  out += ' ';
  Append(out, p.y);
}

std::string ColourText(Colour c) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "#";
  for (double level : {c.red, c.green, c.blue}) {
    // Clamping keeps v within 0..255, so both hex digits lie inside the table. A level of 0.5
    // gives 127.5, rounds to 128 and is written as 80.
    const int v = static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * 255));
    text += kHex[v / 16];
    text += kHex[v % 16];
  }
  return text;
}

Point OnCircle(Point centre, double radius, double angle) {
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// An arc of the circle from one angle to another as path commands, the
// current point at its start; a whole turn in two halves.
void AppendArc(std::string& d, Point centre, double radius, double from, double to) {
  const double sweep = to - from;
  // SVG draws nothing for an arc whose two ends coincide, so a whole turn is split: 0 to 2 pi
  // becomes 0 to pi and pi to 2 pi. The small tolerance also catches a turn that rounding left
  // just short of whole.
  if (std::fabs(sweep) >= 2 * M_PI - 1e-9) {
    AppendArc(d, centre, radius, from, from + sweep / 2);
    AppendArc(d, centre, radius, from + sweep / 2, to);
    return;
  }
  d += " A ";
  Append(d, radius);
  d += ' ';
  Append(d, radius);
  // The zero axis rotation comes first, then the large-arc flag, set beyond half a turn. The
  // direction flag that follows is 1 for growing angles, clockwise on the page.
  d += std::fabs(sweep) > M_PI ? " 0 1 " : " 0 0 ";
  d += sweep >= 0 ? "1 " : "0 ";
  AppendPoint(d, OnCircle(centre, radius, to));
}

void StartArc(std::string& d, Point centre, double radius, double from, double to) {
  d += "M ";
  AppendPoint(d, OnCircle(centre, radius, from));
  AppendArc(d, centre, radius, from, to);
}

// Path data of lines through the points, one after another.
std::string LinesThrough(std::span<const Point> points) {
  // The first point is read without a check, so callers must return early on an empty span.
  std::string d = "M ";
  AppendPoint(d, points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) {
    d += " L ";
    AppendPoint(d, points[i]);
  }
  return d;
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // The cast matters where char is signed: the bytes of multi-byte UTF-8 characters would
        // otherwise count as negative and be dropped.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;  // no control characters in XML
    }
  }
}

}  // namespace

SvgPage::SvgPage(double width, double height, double units_per_inch)
    : width_(width), height_(height), units_per_inch_(units_per_inch) {}

void SvgPage::SetDashes(std::span<const double> dashes) {
  dashes_.clear();
  for (double d : dashes) {
    if (!dashes_.empty()) dashes_ += ' ';
    Append(dashes_, d);
  }
}

std::string SvgPage::Fill() const { return " fill=\"" + ColourText(colour_) + "\""; }

std::string SvgPage::Stroke(double width) const {
  // SVG fills shapes black unless told otherwise, hence the explicit "none".
  std::string s = " fill=\"none\" stroke=\"" + ColourText(colour_) + "\" stroke-width=\"" + Number(width) + "\"";
  if (!dashes_.empty()) s += " stroke-dasharray=\"" + dashes_ + "\"";
  return s;
}

void SvgPage::Paint(Colour colour) {
  body_ += "<rect width=\"" + Number(width_) + "\" height=\"" + Number(height_) + "\" fill=\"" +
           ColourText(colour) + "\"/>\n";
}

void SvgPage::Polyline(std::span<const Point> points, bool closed, double width) {
  if (points.empty()) return;
  PathData(LinesThrough(points) + (closed ? " Z" : ""), width);
}

void SvgPage::Segments(std::span<const Point> ends, double width) {
  std::string d;
  // The bound i + 1 leaves out an unpaired last point.
  for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
    d += d.empty() ? "M " : " M ";
    AppendPoint(d, ends[i]);
    d += " L ";
    AppendPoint(d, ends[i + 1]);
  }
  if (!d.empty()) PathData(d, width);
}

void SvgPage::Arc(Point centre, double radius, double from, double to, double width) {
  if (std::fabs(to - from) >= 2 * M_PI - 1e-9) {
    body_ += "<circle cx=\"" + Number(centre.x) + "\" cy=\"" + Number(centre.y) + "\" r=\"" + Number(radius) + "\"" +
             Stroke(width) + "/>\n";
    return;
  }
  std::string d;
  StartArc(d, centre, radius, from, to);
  PathData(d, width);
}

void SvgPage::FillCircle(Point centre, double radius) {
  body_ += "<circle cx=\"" + Number(centre.x) + "\" cy=\"" + Number(centre.y) + "\" r=\"" + Number(radius) + "\"" +
           Fill() + "/>\n";
}

void SvgPage::FillPolygon(std::span<const Point> points) {
  if (points.empty()) return;
  PathData(LinesThrough(points) + " Z", 0);
}

void SvgPage::FillRectangle(Point top_left, double width, double height) {
  body_ += "<rect x=\"" + Number(top_left.x) + "\" y=\"" + Number(top_left.y) + "\" width=\"" + Number(width) +
           "\" height=\"" + Number(height) + "\"" + Fill() + "/>\n";
}

void SvgPage::FillRing(Point centre, double inner, double outer) {
  std::string d;
  StartArc(d, centre, outer, 0, 2 * M_PI);
  d += " Z ";
  StartArc(d, centre, inner, 0, 2 * M_PI);
  d += " Z";
  // Both circles run the same way round, so the default nonzero rule would fill the hole as well;
  // even-odd leaves it open.
  body_ += "<path d=\"" + d + "\" fill-rule=\"evenodd\"" + Fill() + "/>\n";
}

void SvgPage::FillSector(Point centre, double inner, double outer, double from, double to) {
  std::string d;
  StartArc(d, centre, outer, from, to);
  d += " L ";
  AppendPoint(d, OnCircle(centre, inner, to));
  // The inner arc runs backwards, from `to` to `from`, so the outline is a single loop; the
  // closing Z draws the second straight edge.
  AppendArc(d, centre, inner, to, from);
  PathData(d + " Z", 0);
}

// The pattern comes from the argument and dashes_ is left alone. Butt ends override the round ones
// set on the root element, which would lengthen each dash by half the stroke width at both ends.
void SvgPage::DashedArc(Point centre, double radius, double from, double to, double width,
                        std::span<const double> dashes) {
  std::string d;
  StartArc(d, centre, radius, from, to);
  std::string pattern;
  for (double v : dashes) {
    if (!pattern.empty()) pattern += ' ';
    Append(pattern, v);
  }
  body_ += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + ColourText(colour_) + "\" stroke-width=\"" +
           Number(width) + "\" stroke-linecap=\"butt\" stroke-dasharray=\"" + pattern + "\"/>\n";
}

void SvgPage::Dots(std::span<const Point> centres, double diameter) {
  // One path of small circles.
  std::string d;
  const double r = diameter / 2;
  for (const Point& p : centres) {
    d += d.empty() ? "M " : " M ";
    // The leftmost point lies at angle pi, where the arc below starts.
    AppendPoint(d, {p.x - r, p.y});
    AppendArc(d, p, r, M_PI, 3 * M_PI);
  }
  if (!d.empty()) PathData(d, 0);
}

void SvgPage::Text(Point at, std::string_view utf8, const FaceSpec& face, Align align) {
  body_ += "<text";
  // Font size has one value in SVG, so size_y sets it and a matrix stretches the width: sizes 6
  // and 12 give a factor of 0.5. The matrix also carries the position, since x and y attributes
  // would be stretched with the glyphs.
  const bool stretched = face.size_x != face.size_y;
  if (stretched) {
    body_ += " transform=\"matrix(" + Number(face.size_x / face.size_y) + " 0 0 1 " + Number(at.x) + " " +
             Number(at.y) + ")\"";
  } else {
    body_ += " x=\"" + Number(at.x) + "\" y=\"" + Number(at.y) + "\"";
  }
  body_ += " font-family=\"";
  AppendEscaped(body_, face.family);
  body_ += ", sans-serif\" font-size=\"" + Number(face.size_y) + "\"";
  if (face.bold) body_ += " font-weight=\"bold\"";
  if (align == Align::kCentre) body_ += " text-anchor=\"middle\"";
  if (align == Align::kRight) body_ += " text-anchor=\"end\"";
  body_ += Fill() + ">";
  AppendEscaped(body_, utf8);
  body_ += "</text>\n";
}

void SvgPage::PathData(const std::string& data, double width) {
  // A width of zero or less selects filling, which is why the filling callers pass 0.
  body_ += "<path d=\"" + data + "\"" + (width > 0 ? Stroke(width) : Fill()) + "/>\n";
}

void SvgPage::AppendSteps(const Path& path, Point origin, double scale, std::string& d) {
  const auto at = [&](double x, double y) { return Point{origin.x + x * scale, origin.y + y * scale}; };
  bool has_point = false;
  for (const Path::Step& s : path.Steps()) {
    switch (s.op) {
      case Path::Op::kMove:
        d += " M ";
        AppendPoint(d, at(s.a[0], s.a[1]));
        has_point = true;
        break;
      case Path::Op::kLine:
        d += " L ";
        AppendPoint(d, at(s.a[0], s.a[1]));
        break;
      case Path::Op::kCurve:
        d += " C ";
        AppendPoint(d, at(s.a[0], s.a[1]));
        d += ' ';
        AppendPoint(d, at(s.a[2], s.a[3]));
        d += ' ';
        AppendPoint(d, at(s.a[4], s.a[5]));
        break;
      case Path::Op::kArc: {
        // Joined to the current point by a line, as cairo joins an arc.
        const Point centre = at(s.a[0], s.a[1]);
        const double r = s.a[2] * scale;
        // An arc that opens the path has no current point to be joined to, so it starts with a
        // move instead of a line.
        d += has_point ? " L " : " M ";
        AppendPoint(d, OnCircle(centre, r, s.a[3]));
        AppendArc(d, centre, r, s.a[3], s.a[4]);
        has_point = true;
        break;
      }
      case Path::Op::kClose: d += " Z"; break;
    }
  }
}

std::string SvgPage::Document() const {
  // Converts user units to points, 72 to the inch: a width of 210 at 25.4 units per inch is shown
  // as 595.276pt, while the viewBox still spans 210.
  const double points = 72 / units_per_inch_;
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         Number(width_ * points) + "pt\" height=\"" + Number(height_ * points) + "pt\" viewBox=\"0 0 " +
         Number(width_) + " " + Number(height_) +
         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n" + body_ + "</svg>\n";
}

}  // namespace radix::canvas
