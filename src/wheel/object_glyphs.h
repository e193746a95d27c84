// The glyph of every object and sign on the chart wheel: a character of
// the text font, or an outline drawn as a path where fonts commonly have
// none (Chiron, Proserpina's pomegranate, the Black and the White Moon, the Part of
// Fortune, the Point of Saturn, the node of a planet). Paths are in em
// units centred on the origin, y down, about 0.9 em across.
#pragma once

#include <string_view>

#include "canvas/canvas.h"
#include "chart/chart_slot.h"

namespace radix::wheel {

struct ObjectGlyph {
  std::string_view text;                // UTF-8; empty when drawn as paths
  const canvas::Path* filled = nullptr;  // filled outline
  const canvas::Path* stroked = nullptr; // lines, kGlyphStroke wide
};

// Every object 0..30 has one (cusp objects: their Latin abbreviation).
ObjectGlyph GlyphOf(ObjectId object);

// "♈" .. "♓", sign 1..12 (empty otherwise).
std::string_view SignGlyph(int sign);

// The stroke of a path glyph, in em.
inline constexpr double kGlyphStroke = 0.075;

}  // namespace radix::wheel
