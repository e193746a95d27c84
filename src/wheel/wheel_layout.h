// Where everything of a chart wheel goes, in millimetres on the page, found
// before anything is drawn (and tested as it is): the rings' radii, the
// angle of each longitude (the Ascendant at the left, longitudes growing
// against the clock), glyphs spread along their ring so that none touches
// another, and the aspect lines between the objects' true places.
#pragma once

#include <span>
#include <vector>

#include "aspects/aspect_catalogue.h"
#include "canvas/canvas.h"
#include "wheel/wheel.h"

namespace radix::wheel {

using canvas::Point;

inline constexpr double kPageWidth = 210;  // A4, millimetres
inline constexpr double kPageHeight = 297;

// The radii of one wheel, outermost first; a single wheel has no transit
// ring (transit_outer == zodiac_outer).
struct Radii {
  double transit_outer;
  double transit_glyph;
  double transit_degree;
  double transit_minute;
  double zodiac_outer;
  double zodiac_inner;
  double natal_glyph;
  double natal_degree;
  double natal_minute;
  double house_ring;   // the ring of house numbers lies between this and aspect_circle
  double aspect_circle;
  double glyph_size;   // em of an object glyph
  double label_size;   // em of its degree and minute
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

struct PlacedGlyph {
  ObjectId object;
  bool transit;           // on the transit ring
  double longitude;       // its true place
  double shown_longitude; // where its glyph stands
  Point glyph;            // centre of the glyph
  // The centres of the degree and the minute labels, one above the other
  // (the degree first), or, on the wheel's left and right where the ring
  // runs up and down, of one label of both (`one_label`, at `degree`).
  Point degree;
  Point minute;
  bool one_label;
  Point mark;             // the tick at its true place on the zodiac ring's edge
  Point leader_end;       // the leader runs from the mark to here
  double glyph_size;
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

WheelLayout LayOutWheel(const WheelRequest& request);

}  // namespace radix::wheel
