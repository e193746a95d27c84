// Drawing the chart wheel from its layout: the rings, the houses, the
// objects and the aspects (the header and the legend: wheel_header.cpp).
#include <cmath>

#include "wheel/object_glyphs.h"
#include "wheel/wheel_draw.h"
#include "wheel/wheel_text.h"

namespace radix::wheel {

namespace {

using canvas::Align;
using canvas::Baseline;
using canvas::Colour;

// Radians in one degree; the canvas takes its angles in radians, as PageAngle gives them.
constexpr double kDegree = M_PI / 180;

// Fire, earth, air, water: a tint for the ring, a colour for the glyph.
constexpr Colour kElementTint[4] = {{0.99, 0.90, 0.87}, {0.91, 0.95, 0.87}, {0.99, 0.97, 0.86}, {0.87, 0.92, 0.98}};
// Both tables are read at (sign - 1) % 4, so signs 1, 5 and 9 share entry 0, and the order of the
// entries must stay the same in both.
constexpr Colour kElementInk[4] = {{0.75, 0.20, 0.15}, {0.30, 0.48, 0.13}, {0.62, 0.48, 0.00}, {0.15, 0.38, 0.70}};

void DrawZodiac(WheelPainter& p, const WheelLayout& l) {
  canvas::Canvas& c = p.canvas;
  const Radii& r = l.radii;
  for (int sign = 1; sign <= 12; ++sign) {
    c.SetColour(kElementTint[(sign - 1) % 4]);
    c.FillSector(l.centre, r.zodiac_inner, r.zodiac_outer, PageAngle((sign - 1) * 30.0, l.reference),
                 PageAngle(sign * 30.0, l.reference));
  }
  // The degree ticks from the inner edge: every degree, longer at 5 and 10;
  // in each sign from its first degree, so that no error runs on round the
  // circle.
  const double scale = (r.zodiac_outer - r.zodiac_inner) / 12;
  const double degree = -kDegree;  // longitudes grow against the clock
  c.SetColour(kInk);
  for (int sign = 0; sign < 12; ++sign) {
    const double start = PageAngle(sign * 30.0, l.reference);
    // Ticks at degrees 1 to 29 of the sign; degree 0 is left to the sign boundaries drawn below.
    c.RadialTicks(l.centre, r.zodiac_inner, r.zodiac_inner + 1.0 * scale, start + degree, degree, 29, 5, 0.12);
    // Degrees 5, 15 and 25; the next call draws 10 and 20, longer still.
    c.RadialTicks(l.centre, r.zodiac_inner, r.zodiac_inner + 1.9 * scale, start + 5 * degree, 10 * degree, 3, 0, 0.18);
    c.RadialTicks(l.centre, r.zodiac_inner, r.zodiac_inner + 2.8 * scale, start + 10 * degree, 10 * degree, 2, 0, 0.18);
  }
  // Segments takes its points in pairs, so each boundary adds its inner end and then its outer
  // end: 24 points for 12 lines.
  std::vector<Point> bounds;
  for (int sign = 0; sign < 12; ++sign) {
    bounds.push_back(PointAt(l.centre, sign * 30.0, l.reference, r.zodiac_inner));
    bounds.push_back(PointAt(l.centre, sign * 30.0, l.reference, r.zodiac_outer));
  }
  c.Segments(bounds, 0.25);
  c.Circle(l.centre, r.zodiac_outer, 0.35);
  c.Circle(l.centre, r.zodiac_inner, 0.3);
  // The glyphs sit 6.7 twelfths of the way across the ring rather than at 6, because the longest
  // ticks take up the inner 2.8 twelfths.
  const double middle = (r.zodiac_inner + r.zodiac_outer) / 2 + scale * 0.7;
  for (int sign = 1; sign <= 12; ++sign) {
    c.SetColour(kElementInk[(sign - 1) % 4]);
    c.Text(p.sign_face, PointAt(l.centre, sign * 30.0 - 15, l.reference, middle), SignGlyph(sign), Align::kCentre,
           Baseline::kMiddle);
  }
}

// Lays the grounds that everything else is drawn over, so it has to run first. Each circle is
// stroked after the fill it borders, or the fill would cover half of its line.
void DrawRings(WheelPainter& p, const WheelLayout& l, bool bi_wheel) {
  canvas::Canvas& c = p.canvas;
  const Radii& r = l.radii;
  c.SetColour(kInk);
  if (bi_wheel) {
    c.SetColour(kTransitGround);
    c.FillRing(l.centre, r.zodiac_outer, r.transit_outer);
    c.SetColour(kInk);
    c.Circle(l.centre, r.transit_outer, 0.35);
  }
  c.SetColour(Colour{0.97, 0.97, 0.97});
  c.FillRing(l.centre, r.aspect_circle, r.house_ring);
  c.SetColour(kInk);
  c.Circle(l.centre, r.house_ring, 0.2);
  c.Circle(l.centre, r.aspect_circle, 0.3);
}

// The angle's name and position outside the wheel, set off from its line.
void LabelAngle(WheelPainter& p, const WheelLayout& l, double longitude, std::string_view name) {
  // Page y grows downwards, so a negative sine means the upper half of the page.
  const double a = PageAngle(longitude, l.reference);
  const double radius = l.radii.transit_outer + 4.2;
  const Point at = {l.centre.x + radius * std::cos(a), l.centre.y + radius * std::sin(a)};
  const double cx = std::cos(a), sy = std::sin(a);
  // Text at the left ends at its point and text at the right starts there, so both grow away from
  // the wheel. Within about 20 degrees of the vertical (|cos| up to 0.35) it is centred.
  const Align align = cx < -0.35 ? Align::kRight : cx > 0.35 ? Align::kLeft : Align::kCentre;
  // Beside a line that runs across: the name above it and the position
  // below; at the top or the bottom both on the outer side.
  const double line = 3.6;
  double first = at.y - 0.6, second = at.y + line - 0.6;
  if (align == Align::kCentre) {
    // At the top the name stands 3.6 above the position; at the bottom the two are 2.88 and 6.48
    // below the point, which keeps them clear of the angle's line.
    if (sy < 0) first = at.y - line, second = at.y;
    else first = at.y + line * 0.8, second = at.y + line * 1.8;
  } else {
    first = at.y - 1.1;
    second = at.y + line - 0.2;
  }
  p.canvas.SetColour(kInk);
  p.canvas.Text(p.angle_face, {at.x, first}, name, align);
  p.canvas.Text(p.label_face, {at.x, second}, PositionText(longitude), align);
}

// A cusp that was not computed stays empty in the local array, and each step below skips whatever
// depends on it: its line, its label and the numbers of the two houses it bounds.
void DrawHouses(WheelPainter& p, const WheelLayout& l, const Chart& natal) {
  canvas::Canvas& c = p.canvas;
  const Radii& r = l.radii;
  std::array<std::optional<double>, 13> cusp{};
  for (int k = 1; k <= 12; ++k) {
    const Longitude v = natal.positions.cusp(k);
    if (v.computed()) cusp[static_cast<std::size_t>(k)] = v.degrees();
  }
  std::vector<Point> thin;
  for (int k = 1; k <= 12; ++k) {
    // k % 3 == 1 picks cusps 1, 4, 7 and 10, the angles, which get their own heavier lines below.
    if (!cusp[static_cast<std::size_t>(k)] || k % 3 == 1) continue;
    thin.push_back(PointAt(l.centre, *cusp[static_cast<std::size_t>(k)], l.reference, r.aspect_circle));
    thin.push_back(PointAt(l.centre, *cusp[static_cast<std::size_t>(k)], l.reference, r.zodiac_inner));
  }
  c.SetColour(canvas::Grey(0.45));
  c.Segments(thin, 0.2);
  // The four angles across the whole wheel and out beyond it.
  static constexpr std::string_view kAngleNames[] = {"Асц", "Надир", "Дсц", "Зенит"};
  for (int k = 1; k <= 10; k += 3) {
    if (!cusp[static_cast<std::size_t>(k)]) continue;
    const double lon = *cusp[static_cast<std::size_t>(k)];
    c.SetColour(kInk);
    // The line ends 2.5 beyond the outermost ring and LabelAngle writes at 4.2, so the two do not
    // touch.
    c.Line(PointAt(l.centre, lon, l.reference, r.aspect_circle), PointAt(l.centre, lon, l.reference, r.transit_outer + 2.5),
           k == 1 || k == 10 ? 0.7 : 0.45);
    // (k - 1) / 3 turns cusps 1, 4, 7, 10 into 0..3, the order of kAngleNames.
    LabelAngle(p, l, lon, kAngleNames[(k - 1) / 3]);
  }
  // The numbers in the middle of each house.
  c.SetColour(canvas::Grey(0.35));
  const double number_radius = (r.house_ring + r.aspect_circle) / 2;
  for (int k = 1; k <= 12; ++k) {
    const auto& from = cusp[static_cast<std::size_t>(k)];
    // House 12 ends at cusp 1: 12 % 12 + 1 = 1.
    const auto& to = cusp[static_cast<std::size_t>(k % 12 + 1)];
    if (!from || !to) continue;
    // fmod keeps the sign of its dividend, so 720 is added first to keep the width positive across
    // 0 degrees. From 350 to 20: -330 + 720 = 390, which gives 30, and the number goes to 350 + 15
    // = 365, that is 5 degrees.
    double span = std::fmod(*to - *from + 720, 360.0);
    c.Text(p.number_face, PointAt(l.centre, *from + span / 2, l.reference, number_radius), std::to_string(k),
           Align::kCentre, Baseline::kMiddle);
  }
}

// A glyph may have several parts: the Black Moon is a filled crescent with a stroked cross. The
// stroke width grows with the size, so the proportions hold at every scale.
void DrawGlyph(WheelPainter& p, ObjectId object, Point at, double size) {
  const ObjectGlyph g = GlyphOf(object);
  if (g.filled) p.canvas.DrawPath(*g.filled, at, size, 0);
  if (g.stroked) p.canvas.DrawPath(*g.stroked, at, size, size * kGlyphStroke);
  if (!g.text.empty()) p.canvas.Text(p.FaceForGlyph(size), at, g.text, Align::kCentre, Baseline::kMiddle);
}

void DrawObjects(WheelPainter& p, const WheelLayout& l) {
  canvas::Canvas& c = p.canvas;
  std::vector<Point> marks, leaders;
  for (const PlacedGlyph& o : l.objects) {
    const double edge = o.transit ? l.radii.zodiac_outer : l.radii.zodiac_inner;
    // The tick starts from the zodiac edge on the object's own side, at its true longitude,
    // however far the glyph itself was moved.
    marks.push_back(PointAt(l.centre, o.longitude, l.reference, edge));
    marks.push_back(o.mark);
    leaders.push_back(o.leader.from);
    leaders.push_back(o.leader.to);
  }
  c.SetColour(kInk);
  c.Segments(marks, 0.35);
  c.SetColour(canvas::Grey(0.55));
  c.Segments(leaders, 0.15);
  // Each glyph and label on a patch of the ring's own ground, so that the
  // cusp lines under them never cross them; all patches first, so that no
  // patch covers a neighbour's label.
  for (const PlacedGlyph& o : l.objects) {
    // These must be the colours of the ground beneath, kTransitGround being the one DrawRings
    // fills with, or the patches would show.
    c.SetColour(o.transit ? kTransitGround : canvas::Grey(1));
    c.FillCircle(o.glyph, o.glyph_size * 0.5);
    for (const PlacedGlyph::LabelPart& part : o.label)
      c.FillRectangle({part.box.left, part.box.top}, part.box.right - part.box.left, part.box.bottom - part.box.top);
  }
  const canvas::FaceId label_face = p.FaceForGlyph(l.radii.label_size);
  for (const PlacedGlyph& o : l.objects) {
    c.SetColour(o.transit ? kTransitInk : kInk);
    DrawGlyph(p, o.object, o.glyph, o.glyph_size);
    for (const PlacedGlyph::LabelPart& part : o.label)
      c.Text(label_face, part.at, part.text, Align::kCentre, Baseline::kMiddle);
  }
}

void DrawAspects(WheelPainter& p, const WheelLayout& l) {
  canvas::Canvas& c = p.canvas;
  for (const AspectLine& a : l.aspects) {
    if (std::hypot(a.to.x - a.from.x, a.to.y - a.from.y) < 0.8) continue;  // a conjunction has no line
    // Aspects 1 to 5 get solid, thicker lines and the others thin dashed ones; the colour depends
    // on the kind alone.
    const bool major = a.aspect >= 1 && a.aspect <= 5;
    c.SetColour(AspectColour(a.kind));
    static constexpr double kDashes[] = {1.2, 0.8};
    c.SetDashes(major ? std::span<const double>() : std::span<const double>(kDashes));
    c.Line(a.from, a.to, major ? 0.32 : 0.22);
  }
  // The dash pattern stays set on the canvas, so it is cleared before the objects' outlines are
  // stroked.
  c.SetDashes({});
  // The ends of the lines: a dot at each object's true place.
  std::vector<Point> ends;
  // Runs over all aspects, including those too short for a line above, so the objects of a
  // conjunction still get their dots.
  for (const AspectLine& a : l.aspects) ends.push_back(a.from), ends.push_back(a.to);
  c.SetColour(kInk);
  c.Dots(ends, 0.7);
}

}  // namespace

// The neutral kind leaves the switch and takes the green below, as would a value outside the
// enumeration.
Colour AspectColour(AspectKind kind) {
  switch (kind) {
    case AspectKind::kTense: return {0.80, 0.12, 0.12};
    case AspectKind::kHarmonious: return {0.12, 0.32, 0.80};
    case AspectKind::kNeutral: break;
  }
  return {0.15, 0.55, 0.22};
}

WheelPainter::WheelPainter(canvas::Canvas& c) : canvas(c) {
  const auto face = [&c](double size, bool bold = false) {
    canvas::FaceSpec spec;
    spec.size_x = spec.size_y = size;
    spec.bold = bold;
    return c.Face(spec);
  };
  sign_face = face(6.2);
  angle_face = face(3.0, true);
  label_face = face(2.6);
  small_face = face(2.2);
  number_face = face(2.6);
  text_face = face(3.1);
  title_face = face(5.5, true);
}

canvas::FaceId WheelPainter::FaceForGlyph(double size) { return FaceOfSize(size, false); }

// Opens a face once for each size and weight and finds it again by a linear search. Sizes are
// compared exactly, so a size computed with a rounding difference would open another face.
canvas::FaceId WheelPainter::FaceOfSize(double size, bool bold) {
  for (const SizedFace& f : faces)
    if (f.size == size && f.bold == bold) return f.face;
  canvas::FaceSpec spec;
  spec.size_x = spec.size_y = size;
  spec.bold = bold;
  faces.push_back({size, bold, canvas.Face(spec)});
  return faces.back().face;
}

// The returned function holds a pointer to this painter and must not be called after the painter
// is gone.
LabelWidth WheelPainter::LabelWidthOf(double size) {
  const canvas::FaceId face = FaceForGlyph(size);
  return [this, face](std::string_view text) { return canvas.TextWidth(face, text); };
}

// Text widths are needed before the real page exists, so they are measured on a throwaway canvas
// on which nothing is drawn. Its units are millimetres (25.4 to the inch), and 10 pixels per inch
// keeps the bitmap small.
WheelLayout LayOutOnPage(const WheelRequest& request) {
  canvas::PageSpec spec;
  spec.format = canvas::PageFormat::kPng;
  spec.width = kPageWidth;
  spec.height = kPageHeight;
  spec.units_per_inch = 25.4;
  spec.pixels_per_inch = 10;
  canvas::Canvas c(spec);
  WheelPainter painter(c);
  return LayOutWheel(request, painter.LabelWidthOf(RadiiOf(request.transit.has_value()).label_size));
}

// The order matters: grounds first, then lines, and the objects last, since their patches must
// cover the cusp lines already drawn.
void DrawWheelPicture(WheelPainter& p, const WheelLayout& l, const WheelRequest& request) {
  DrawRings(p, l, request.transit.has_value());
  DrawZodiac(p, l);
  DrawHouses(p, l, request.natal);
  DrawAspects(p, l);
  DrawObjects(p, l);
}

// Gives code outside this unit the same glyph drawing as the wheel's, DrawGlyph being local to it.
void DrawLegendGlyph(WheelPainter& p, ObjectId object, Point at, double size) { DrawGlyph(p, object, at, size); }

}  // namespace radix::wheel
