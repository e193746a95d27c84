// The objects of a chart on their ring of the wheel: each a glyph nearest
// the zodiac and its label beyond it on the same radius, a tick at its true
// place and a leader from the tick to the glyph. Glyphs and labels are
// boxes; the boxes are spread along the ring (wheel_spread) by what each
// needs there, the four axes kept clear, and the spread is widened where
// the boxes as placed still touch.
#include <algorithm>
#include <cmath>

#include "wheel/wheel_layout.h"
#include "wheel/wheel_spread.h"
#include "wheel/object_glyphs.h"
#include "wheel/wheel_text.h"

namespace radix::wheel {

namespace {

constexpr double kDegree = M_PI / 180;
constexpr double kMarkLength = 1.6;
constexpr double kGlyphBox = 0.9;      // a glyph's box, in its em
constexpr double kLabelHeight = 0.95;  // a label's box height, in its em
constexpr double kLabelPad = 0.25;     // millimetres added to a label part's width
constexpr double kGap = 0.5;           // between a glyph's box and its label's
constexpr double kPartGap = 0.1;       // between the parts of a label
constexpr double kSpacing = 0.35;      // millimetres kept between neighbours
constexpr double kLeaderClear = 0.7;   // the leader ends this many em from the glyph's centre
constexpr double kAxisClear = 0.9;     // millimetres kept from an axis line's middle
constexpr int kRounds = 16;

double Reduce(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360;
  return r >= 360 ? 0 : r;
}

struct Body {
  ObjectId object;
  double longitude;
  std::vector<std::string> label;
  std::vector<double> widths;  // of each part's box
};

// The glyph and the label of a body whose glyph stands at `shown`.
PlacedGlyph Placed(const WheelLayout& layout, const Body& b, bool transit, double shown) {
  const Radii& r = layout.radii;
  const double glyph_radius = transit ? r.transit_glyph : r.natal_glyph;
  const double outward = transit ? 1 : -1;  // away from the zodiac
  PlacedGlyph p;
  p.object = b.object;
  p.transit = transit;
  p.longitude = b.longitude;
  p.shown_longitude = shown;
  p.glyph_size = r.glyph_size;
  p.glyph = PointAt(layout.centre, shown, layout.reference, glyph_radius);
  p.glyph_box = BoxAround(p.glyph, r.glyph_size * kGlyphBox, r.glyph_size * kGlyphBox);
  // Each part of the label a gap beyond the box before it, along the
  // radius: its reach along the radius is what its box spans that way.
  const double a = PageAngle(shown, layout.reference);
  const double height = r.label_size * kLabelHeight;
  double at = glyph_radius + outward * (r.glyph_size * kGlyphBox / 2 + kGap);
  for (std::size_t k = 0; k < b.label.size(); ++k) {
    const double reach = b.widths[k] * std::fabs(std::cos(a)) + height * std::fabs(std::sin(a));
    const Point centre = PointAt(layout.centre, shown, layout.reference, at + outward * reach / 2);
    p.label.push_back({b.label[k], centre, BoxAround(centre, b.widths[k], height)});
    at += outward * (reach + kPartGap);
  }
  const double edge = transit ? r.zodiac_outer : r.zodiac_inner;
  p.mark = PointAt(layout.centre, b.longitude, layout.reference, edge - outward * kMarkLength);
  p.leader = {p.mark, PointAt(layout.centre, shown, layout.reference, glyph_radius - outward * kLeaderClear * r.glyph_size)};
  return p;
}

// Degrees on either side that a body's glyph and label need at `shown`.
double Half(const WheelLayout& layout, const Body& b, bool transit, double shown) {
  const PlacedGlyph p = Placed(layout, b, transit, shown);
  const double a = PageAngle(shown, layout.reference);
  const auto radius = [&layout](Point at) { return std::hypot(at.x - layout.centre.x, at.y - layout.centre.y); };
  double half = (p.glyph_size * kGlyphBox / 2 + kSpacing) / radius(p.glyph);
  for (const PlacedGlyph::LabelPart& part : p.label) {
    const double across = (part.box.right - part.box.left) * std::fabs(std::sin(a)) +
                          (part.box.bottom - part.box.top) * std::fabs(std::cos(a));
    half = std::max(half, (across / 2 + kSpacing) / radius(part.at));
  }
  return half / kDegree;
}

// The boxes of a placed object: its glyph's and its label parts'.
std::vector<Box> BoxesOf(const PlacedGlyph& p) {
  std::vector<Box> boxes = {p.glyph_box};
  for (const PlacedGlyph::LabelPart& part : p.label) boxes.push_back(part.box);
  return boxes;
}

bool BoxesTouch(const PlacedGlyph& a, const PlacedGlyph& b) {
  const std::vector<Box> boxes_b = BoxesOf(b);
  for (const Box& x : BoxesOf(a))
    for (const Box& y : boxes_b)
      if (Overlap(x, y)) return true;
  return false;
}

bool TouchesAxis(const PlacedGlyph& p, const std::vector<Segment>& axes) {
  for (const Box& box : BoxesOf(p))
    for (const Segment& s : axes)
      if (Crosses(box, s.from, s.to)) return true;
  return false;
}

}  // namespace

Box BoxAround(Point centre, double width, double height) {
  return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2};
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Crosses(const Box& box, Point a, Point b) {
  // Clip the segment to the box (Liang-Barsky).
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] <= 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 >= t1) return false;
  }
  return true;
}

std::vector<std::string> LabelTexts(double longitude, bool retrograde) {
  const ZodiacPlace p = ZodiacPlaceOf(longitude);
  std::vector<std::string> parts = {DegreeText(p.degree), std::string(SignGlyph(p.sign)), MinuteText(p.minute)};
  if (retrograde) parts.push_back("℞");
  return parts;
}

void PlaceRing(const Chart& chart, const ObjectArray<bool>& retrograde, bool transit, const LabelWidth& width,
               WheelLayout& layout) {
  std::vector<Body> bodies;
  for (ObjectId o : kAllObjects) {
    const Longitude position = chart[o];
    if (!position.computed() || !IsBody(o)) continue;
    const double at = Reduce(position.degrees());
    Body b{o, at, LabelTexts(at, retrograde[o]), {}};
    for (const std::string& part : b.label)
      b.widths.push_back((width ? width(part) : 0.62 * layout.radii.label_size * 3) + kLabelPad);
    bodies.push_back(std::move(b));
  }
  // The axes as fences, clear by their own half width at the inner edge of
  // the labels.
  const Radii& r = layout.radii;
  const double inner = transit ? r.zodiac_outer : r.house_ring;
  std::vector<Fence> fences;
  for (const Segment& axis : layout.axes) {
    const double a = std::atan2(axis.to.y - axis.from.y, axis.to.x - axis.from.x);
    fences.push_back({Reduce(layout.reference - (a + M_PI) / kDegree), kAxisClear / inner / kDegree});
  }
  std::vector<double> shown(bodies.size());
  std::vector<double> widen(bodies.size(), 1.0);
  for (std::size_t k = 0; k < bodies.size(); ++k) shown[k] = bodies[k].longitude;
  std::vector<PlacedGlyph> placed;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<SpreadItem> items;
    for (std::size_t k = 0; k < bodies.size(); ++k)
      items.push_back({bodies[k].longitude, Half(layout, bodies[k], transit, shown[k]) * widen[k]});
    shown = SpreadApart(items, fences);
    placed.clear();
    for (std::size_t k = 0; k < bodies.size(); ++k) placed.push_back(Placed(layout, bodies[k], transit, shown[k]));
    // Where boxes still touch, those bodies ask for more room. (A leader
    // that crosses a box is not helped by more room: the ring keeps a band
    // for the leaders between the glyphs and the zodiac.)
    bool clear = true;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      if (TouchesAxis(placed[i], layout.axes)) widen[i] *= 1.15, clear = false;
      for (std::size_t j = i + 1; j < placed.size(); ++j)
        if (BoxesTouch(placed[i], placed[j])) widen[i] *= 1.1, widen[j] *= 1.1, clear = false;
    }
    if (clear && round > 0) break;
  }
  layout.objects.insert(layout.objects.end(), placed.begin(), placed.end());
}

}  // namespace radix::wheel
