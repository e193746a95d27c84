#include "wheel/object_glyphs.h"

#include <array>
#include <cmath>

namespace radix::wheel {

namespace {

using canvas::Path;

// A crescent opening to the right: the outer arc round the left, the inner
// arc back.
Path& Crescent(Path& p, double cy) {
  p.MoveTo(0.06, cy - 0.3).Arc(0.06, cy, 0.3, 1.5 * M_PI, 0.5 * M_PI);
  p.Arc(0.25, cy, 0.25, 0.5 * M_PI + 0.75, 1.5 * M_PI - 0.75);
  return p.Close();
}

Path& Cross(Path& p, double top, double bottom, double bar_y, double half) {
  p.MoveTo(0, top).LineTo(0, bottom);
  return p.MoveTo(-half, bar_y).LineTo(half, bar_y);
}

// Kept apart from MoonCross because the crescent is filled and the cross is stroked; GlyphOf
// returns the two together.
Path BlackMoon() {
  Path p;
  Crescent(p, -0.18);
  return p;
}

Path MoonCross() {
  Path p;
  return Cross(p, 0.1, 0.45, 0.28, 0.14);
}

Path WhiteMoon() {
  Path p;
  Crescent(p, -0.18);
  return Cross(p, 0.1, 0.45, 0.28, 0.14);
}

Path Chiron() {
  Path p;
  p.Circle(0, 0.3, 0.14);
  p.MoveTo(0, 0.16).LineTo(0, -0.45);
  p.MoveTo(0.24, -0.42).LineTo(0, -0.17).LineTo(0.24, 0.04);
  return p;
}

// Proserpina's pomegranate: a round fruit under its crown of three
// points (not the circle over a crescent over a cross that is a form of
// Pluto's glyph).
Path Proserpina() {
  Path p;
  p.Circle(0, 0.13, 0.27);
  p.MoveTo(-0.17, -0.08).LineTo(-0.22, -0.42).LineTo(-0.08, -0.25).LineTo(0, -0.45).LineTo(0.08, -0.25);
  return p.LineTo(0.22, -0.42).LineTo(0.17, -0.08);
}

Path PartOfFortune() {
  Path p;
  p.Circle(0, 0, 0.36);
  const double d = 0.36 * std::sqrt(0.5);
  p.MoveTo(-d, -d).LineTo(d, d);
  return p.MoveTo(d, -d).LineTo(-d, d);
}

Path PointOfSaturn() {
  Path p;
  p.Circle(0, 0, 0.4);
  // A small Saturn inside: a cross whose stem turns into the sickle.
  p.MoveTo(-0.06, -0.28).LineTo(-0.06, 0.08);
  p.MoveTo(-0.2, -0.17).LineTo(0.08, -0.17);
  p.MoveTo(-0.06, -0.02).CurveTo(0.04, -0.12, 0.2, -0.08, 0.18, 0.04).CurveTo(0.16, 0.12, 0.08, 0.16, 0.1, 0.26);
  return p;
}

Path PlanetNode() {
  Path p;
  // An arch on two small rings, a dot under it: the node of a planet.
  p.MoveTo(-0.24, 0.18).Arc(0, -0.06, 0.24, M_PI, 2 * M_PI).LineTo(0.24, 0.18);
  p.Circle(-0.24, 0.28, 0.09);
  p.Circle(0.24, 0.28, 0.09);
  p.Circle(0, 0.02, 0.035);
  return p;
}

struct Paths {
  Path black_moon = BlackMoon();
  Path moon_cross = MoonCross();
  Path white_moon = WhiteMoon();
  Path chiron = Chiron();
  Path proserpina = Proserpina();
  Path fortune = PartOfFortune();
  Path saturn_point = PointOfSaturn();
  Path planet_node = PlanetNode();
};

const Paths& ThePaths() {
  static const Paths paths;
  return paths;
}

// Indexed by object number, so the order must follow ObjectId. The empty entries belong to objects
// that the switch in GlyphOf answers first.
constexpr std::array<std::string_view, kObjectCount> kTexts = {
    "☉", "☽", "☿", "♀", "♂", "♃", "♄", "♅", "♆", "♇",   // 0..9
    "Asc", "Dsc", "IC", "MC", "☊", "☋",                // 10..15
    "II", "III", "V", "VI", "VIII", "IX", "XI", "XII",  // cusps 2..12
    "", "", "", "", "", "", "",                         // 24..30: paths
};

constexpr std::array<std::string_view, 12> kSigns = {"♈", "♉", "♊", "♋", "♌", "♍",
                                                     "♎", "♏", "♐", "♑", "♒", "♓"};

}  // namespace

ObjectGlyph GlyphOf(ObjectId object) {
  const Paths& p = ThePaths();
  switch (object) {
    case kWhiteMoon: return {{}, nullptr, &p.white_moon};
    case kBlackMoon: return {{}, &p.black_moon, &p.moon_cross};
    case kProserpina: return {{}, nullptr, &p.proserpina};
    case kChiron: return {{}, nullptr, &p.chiron};
    case kPartOfFortune: return {{}, nullptr, &p.fortune};
    case kPointOfSaturn: return {{}, nullptr, &p.saturn_point};
    case kPlanetNode: return {{}, nullptr, &p.planet_node};
    default: break;
  }
  // An object outside the table gets no text and two null pointers, which DrawGlyph draws as
  // nothing.
  if (!IsObjectIndex(Index(object))) return {};
  return {kTexts[static_cast<std::size_t>(Index(object))], nullptr, nullptr};
}

std::string_view SignGlyph(int sign) {
  if (sign < 1 || sign > 12) return {};
  return kSigns[static_cast<std::size_t>(sign - 1)];
}

}  // namespace radix::wheel
