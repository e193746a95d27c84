// Where everything of a chart wheel goes, in millimetres on the page, found
// before anything is drawn (and tested as it is): the rings' radii, the
// angle of each longitude (the Ascendant at the left, longitudes growing
// against the clock), glyphs spread along their ring so that none touches
// another, and the aspect lines between the objects' true places.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "aspects/aspect_catalogue.h"
#include "canvas/canvas.h"
#include "wheel/wheel.h"

namespace radix::wheel {

using canvas::Point;

inline constexpr double kPageWidth = 210;  // A4, millimetres
inline constexpr double kPageHeight = 297;

// The radii of one wheel, outermost first; a single wheel has no transit
// ring (transit_outer == zodiac_outer). On each ring of objects the glyphs
// stand nearest the zodiac and their labels beyond them, away from it.
struct Radii {
  double transit_outer;
  double transit_glyph;
  double zodiac_outer;
  double zodiac_inner;
  double natal_glyph;
  double house_ring;   // the ring of house numbers lies between this and aspect_circle
  double aspect_circle;
  double glyph_size;   // em of an object glyph
  double label_size;   // em of its label
};

Radii RadiiOf(bool bi_wheel);

// The angle on the page (radians, growing clockwise as cairo's do, so
// against the clock is negative) at which a longitude stands when
// `reference` (the Ascendant) is at the left.
double PageAngle(double longitude, double reference);
Point PointAt(Point centre, double longitude, double reference, double radius);

// Longitudes moved apart, as little as they can be, so that neighbours on
// the circle are at least `gap` degrees apart (less when that many do not
// fit: 360 / count); the order around the circle is kept. Same order as the
// input; every result in [0, 360). A value that is no number counts as 0.
std::vector<double> SpreadLongitudes(std::span<const double> longitudes, double gap);

// The circular distance of two longitudes, 0..180.
double Separation(double a, double b);

// A rectangle on the page, millimetres, y down.
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
Box BoxAround(Point centre, double width, double height);
bool Overlap(const Box& a, const Box& b);
// Whether the segment from `a` to `b` passes through the box.
bool Crosses(const Box& box, Point a, Point b);

struct Segment {
  Point from;
  Point to;
};

struct PlacedGlyph {
  ObjectId object;
  bool transit;           // on the transit ring
  double longitude;       // its true place
  double shown_longitude; // where its glyph stands
  Point glyph;            // centre of the glyph
  double glyph_size;
  Box glyph_box;
  // Its label: the degree, the sign's glyph and the minute ("15°", "♌",
  // "07'"), and "℞" when the object is retrograde, one after another along
  // the glyph's radius away from the zodiac, each centred on the radius.
  struct LabelPart {
    std::string text;
    Point at;  // its centre
    Box box;
  };
  std::vector<LabelPart> label;
  Point mark;             // the tick at its true place on the zodiac ring's edge
  Segment leader;         // from the mark's end to the glyph
};

struct AspectLine {
  ObjectId first;   // natal (or the first of two natal objects)
  ObjectId second;  // natal, or transit in a bi-wheel
  bool second_transit;
  AspectNumber aspect;
  AspectKind kind;
  Point from;
  Point to;
};

struct WheelLayout {
  Point centre;
  double reference;  // the longitude at the left: the Ascendant, or 0 without houses
  Radii radii;
  std::vector<PlacedGlyph> objects;
  std::vector<AspectLine> aspects;
  std::vector<Segment> axes;  // the lines of the four angles across the wheel
};

// The objects that stand on the rings as bodies (everything but the cusps).
bool IsBody(ObjectId object);

// The aspects between the charts' objects, the very cells of the chart
// view's aspect grid: its objects (AspectedObjects: the computed bodies and
// the four angles), its search within the catalogue's orbs, each object
// taking the aspects its mark allows (AspectsTaken). In one chart each pair
// once; in a bi-wheel every natal object against every transit one.
struct FoundAspect {
  ObjectId first;
  ObjectId second;
  AspectNumber aspect;
};
std::vector<FoundAspect> FindAspects(const Chart& first, const Chart* second, const AspectSet& aspects);

// The width in millimetres of an object's label as the page sets it, in
// the font of label_size.
using LabelWidth = std::function<double(std::string_view utf8)>;

// The parts of an object's label: "15°", "♌", "07'", and "℞" for a
// retrograde object.
std::vector<std::string> LabelTexts(double longitude, bool retrograde);

// The objects of one chart on their ring: glyphs and labels spread along it
// so that no box touches another, an axis or another object's leader.
// `retrograde` marks the objects whose labels take "℞".
void PlaceRing(const Chart& chart, const ObjectArray<bool>& retrograde, bool transit, const LabelWidth& width,
               WheelLayout& layout);

WheelLayout LayOutWheel(const WheelRequest& request, const LabelWidth& width);

}  // namespace radix::wheel
