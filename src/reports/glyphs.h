// The printer glyphs of the reports: bit images of 9 dot columns by 8 dots
// for the objects 0..23, the twelve signs and the aspects 1..18 (the
// antiscia have none). Each byte is one column, bit 7 the top dot. The
// transit graph sends a glyph as its own bit-image command (GlyphImage)
// followed by the spacer; the progression table copies the column bytes into
// its bit-image lines.
//
// Also here: TransitObjectSet, the marks the reports give every transit
// chart they compute.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "chart/object_id.h"
#include "escp/commands.h"

namespace radix {

inline constexpr int kGlyphWidth = 9;
using Glyph = std::array<std::uint8_t, kGlyphWidth>;

// The glyph of an object (Sun to the cusp of house 12; nullptr for the
// objects after it), of a sign 1..12, of an aspect 1..18 (nullptr for any
// other number).
const Glyph* ObjectGlyph(ObjectId object);
const Glyph* SignGlyph(int sign);
const Glyph* AspectGlyph(int aspect);

// ESC "K" 9 0 and the glyph's nine column bytes: 13 bytes.
std::string GlyphImage(const Glyph& glyph);

// Three blank dot columns, sent after each glyph: ESC "K" 3 0 and three
// zero bytes.
inline constexpr auto kGlyphSpacerBytes = escp::Join(escp::SingleDensityImage(3), escp::BlankColumns<3>());
inline constexpr std::string_view kGlyphSpacer = kGlyphSpacerBytes;

// Sun to Pluto and the ascending node switched on, everything else off.
inline constexpr ObjectMarks TransitObjectSet = [] {
  ObjectMarks marks{};
  for (int object = Index(kSun); object <= Index(kPluto); ++object) marks[ObjectAt(object)] = kMarkCounted;
  marks[kAscendingNode] = kMarkCounted;
  return marks;
}();

}  // namespace radix
