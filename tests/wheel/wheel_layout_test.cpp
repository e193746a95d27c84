#include "wheel/wheel_draw.h"
#include "wheel/wheel_layout.h"

#include "aspects/chart_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace radix::wheel {
namespace {

// A chart of the given positions, every object marked counted.
Chart ChartWith(std::initializer_list<std::pair<ObjectId, double>> positions, double ascendant = 100) {
  ObjectMarks marks;
  marks.fill(kMarkCounted);
  Chart chart{ChartInput::AtMoment(0.0, 0.0, 0.0, marks), {}, {}};
  chart.positions.marks = marks;
  chart.positions[kAscendant] = Longitude::Of(ascendant);
  for (const auto& [object, longitude] : positions) chart.positions[object] = Longitude::Of(longitude);
  return chart;
}

// The angle of a page point about the centre, as the longitude it stands
// for when `reference` is at the left.
double LongitudeAt(const WheelLayout& l, Point p) {
  // Page y grows downwards, so it is negated to get the usual mathematical angle. The left gives
  // 180, the bottom -90.
  const double a = std::atan2(-(p.y - l.centre.y), p.x - l.centre.x) * 180 / M_PI;  // against the clock from +x
  // The left is the reference, hence the -180; the added 720 keeps the sum positive, because fmod
  // keeps the sign of its argument. With reference 100, a point at the bottom gives -90 - 180 +
  // 100 + 720 = 550, which reduces to 190.
  return std::fmod(a - 180 + l.reference + 720, 360.0);
}

TEST(WheelAngles, TheAscendantStandsAtTheLeftAndLongitudesGrowAgainstTheClock) {
  const Point c{100, 100};
  const struct {
    double longitude, reference;
    Point expected;
  } cases[] = {
      {100, 100, {90, 100}},   // the Ascendant: left
      {190, 100, {100, 110}},  // 90 degrees on: at the bottom (the lower houses come first)
      {280, 100, {110, 100}},  // the Descendant: right
      {10, 100, {100, 90}},    // 90 degrees before: at the top
      {0, 0, {90, 100}},
  };
  for (const auto& k : cases) {
    const Point p = PointAt(c, k.longitude, k.reference, 10);
    EXPECT_NEAR(p.x, k.expected.x, 1e-9) << k.longitude;
    EXPECT_NEAR(p.y, k.expected.y, 1e-9) << k.longitude;
  }
}

TEST(WheelAngles, EveryGlyphAloneStandsAtItsOwnLongitude) {
  WheelRequest request{ChartWith({{kSun, 15.5}, {kMars, 200.25}, {kPluto, 300}}, 123.4)};
  const WheelLayout l = LayOutOnPage(request);
  ASSERT_EQ(l.reference, 123.4);
  ASSERT_EQ(l.objects.size(), 3u);
  for (const PlacedGlyph& o : l.objects) {
    EXPECT_NEAR(LongitudeAt(l, o.glyph), o.longitude, 1e-9) << Index(o.object);
    EXPECT_NEAR(LongitudeAt(l, o.mark), o.longitude, 1e-9) << Index(o.object);
    EXPECT_NEAR(std::hypot(o.glyph.x - l.centre.x, o.glyph.y - l.centre.y), l.radii.natal_glyph, 1e-9);
  }
}

TEST(WheelAngles, WithoutAnAscendantAriesIsAtTheLeft) {
  WheelRequest request{ChartWith({{kSun, 15}})};
  request.natal.positions[kAscendant] = Longitude{};
  EXPECT_EQ(LayOutOnPage(request).reference, 0);
}

// Neighbours around the circle at least `gap` apart.
void ExpectApart(const std::vector<double>& shown, double gap) {
  std::vector<double> sorted = shown;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    // The last glyph is compared with the first one a turn later, so a crowd across 0 is checked
    // too. A single glyph is 360 from itself and passes any gap up to a full turn.
    const double next = k + 1 < sorted.size() ? sorted[k + 1] : sorted[0] + 360;
    EXPECT_GE(next - sorted[k], gap - 1e-9) << "at " << sorted[k];
  }
}

TEST(WheelSpread, CrowdedGlyphsMoveApartAroundTheirMiddleAndKeepTheirOrder) {
  const std::vector<double> in = {10, 11, 12, 100};
  const std::vector<double> out = SpreadLongitudes(in, 5);
  ExpectApart(out, 5);
  // The three have their middle at 11, and a gap of 5 puts them at 11 - 5, 11 and 11 + 5.
  EXPECT_NEAR(out[0], 6, 1e-9);
  EXPECT_NEAR(out[1], 11, 1e-9);
  EXPECT_NEAR(out[2], 16, 1e-9);
  EXPECT_NEAR(out[3], 100, 1e-9);  // a glyph with room stays put
}

TEST(WheelSpread, NeverOverlapsAcrossAriesNorWhenTheCrowdGoesAllTheWayRound) {
  const struct {
    std::vector<double> longitudes;
    double gap;
  } cases[] = {
      {{358, 359, 0, 1, 2}, 4},                    // across 0 Aries
      {{0, 0, 0, 0, 0, 0}, 6},                     // one place
      {{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330}, 31},  // more than fit: 360 / 12
      {{5, 6, 7, 8, 90, 91, 92, 93, 94, 95, 96, 180, 181, 182, 270, 271, 355, 356, 357}, 5.5},
      {{-725, 1e12, std::nan(""), std::numeric_limits<double>::infinity(), 0.5}, 3},  // reduced; no numbers at 0
  };
  for (const auto& k : cases) {
    const std::vector<double> out = SpreadLongitudes(k.longitudes, k.gap);
    ASSERT_EQ(out.size(), k.longitudes.size());
    // When the glyphs need more than the circle, the best possible is an even share: twelve at 31
    // degrees would take 372, so 30 is asked for instead.
    ExpectApart(out, std::min(k.gap, 360.0 / k.longitudes.size()));
    // The range is half open: a glyph pushed below 0 or up to 360 must come back folded. In the
    // last case -725 stands for 355 and 1e12 for 280.
    for (double v : out) {
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 360);
    }
  }
}

TEST(WheelSpread, GlyphsOnTheWheelNeverTouch) {
  // Twenty bodies in two tight crowds.
  WheelRequest request{ChartWith({{kSun, 10}, {kMoon, 10.5}, {kMercury, 11}, {kVenus, 11.2}, {kMars, 12}, {kJupiter, 13},
                             {kSaturn, 14}, {kUranus, 14.1}, {kNeptune, 200}, {kPluto, 200.2}, {kAscendingNode, 201},
                             {kDescendingNode, 21}, {kWhiteMoon, 202}, {kBlackMoon, 22}, {kProserpina, 203},
                             {kChiron, 203.5}, {kPartOfFortune, 204}, {kPointOfSaturn, 9}, {kPlanetNode, 8}})};
  request.transit = request.natal;
  const WheelLayout l = LayOutOnPage(request);
  ASSERT_EQ(l.objects.size(), 38u);
  for (std::size_t i = 0; i < l.objects.size(); ++i) {
    for (std::size_t j = i + 1; j < l.objects.size(); ++j) {
      const PlacedGlyph& a = l.objects[i];
      const PlacedGlyph& b = l.objects[j];
      if (a.transit != b.transit) continue;
      EXPECT_GE(std::hypot(a.glyph.x - b.glyph.x, a.glyph.y - b.glyph.y), a.glyph_size) << Index(a.object) << " " << Index(b.object);
    }
  }
}

TEST(WheelAspects, LinesJoinTheTruePlacesOfTheObjectsThatFormThem) {
  // Sun-Moon trine (2 degrees off), Sun-Mars square (6 off: within 7),
  // Moon-Mars 150 (quincunx) not in the set, Jupiter aspects nobody.
  WheelRequest request{ChartWith({{kSun, 10}, {kMoon, 132}, {kMars, 284}, {kJupiter, 55}}, 0)};
  request.natal.positions.marks[kAscendant] = kMarkNotAspected;
  const WheelLayout l = LayOutOnPage(request);
  ASSERT_EQ(l.aspects.size(), 2u);
  const AspectLine& trine = l.aspects[0];
  EXPECT_EQ(trine.first, kSun);
  EXPECT_EQ(trine.second, kMoon);
  EXPECT_EQ(trine.aspect, 4);
  EXPECT_EQ(trine.kind, AspectKind::kHarmonious);
  EXPECT_NEAR(LongitudeAt(l, trine.from), 10, 1e-9);
  EXPECT_NEAR(LongitudeAt(l, trine.to), 132, 1e-9);
  EXPECT_NEAR(std::hypot(trine.from.x - l.centre.x, trine.from.y - l.centre.y), l.radii.aspect_circle, 1e-9);
  const AspectLine& square = l.aspects[1];
  EXPECT_EQ(square.second, kMars);
  EXPECT_EQ(square.aspect, 3);
  EXPECT_EQ(square.kind, AspectKind::kTense);
  EXPECT_NEAR(LongitudeAt(l, square.to), 284, 1e-9);
}

TEST(WheelAspects, MarksDecideWhoTakesAspects) {
  WheelRequest request{ChartWith({{kSun, 10}, {kMoon, 12}, {kMars, 100}}, 0)};
  ObjectMarks& marks = request.natal.positions.marks;
  marks[kAscendant] = kMarkNotAspected;
  marks[kMars] = kMarkNotAspected;       // squares Sun: not drawn
  marks[kMoon] = kMarkConjunctionsOnly;  // conjunct Sun: drawn
  const WheelLayout l = LayOutOnPage(request);
  ASSERT_EQ(l.aspects.size(), 1u);
  EXPECT_EQ(l.aspects[0].aspect, 1);
}

TEST(WheelAspects, ABiWheelJoinsTransitObjectsToNatalOnes) {
  WheelRequest request{ChartWith({{kSun, 10}, {kMoon, 200}}, 0)};
  request.natal.positions.marks[kAscendant] = kMarkNotAspected;
  request.transit = ChartWith({{kSaturn, 190.5}}, 0);  // opposite the Sun, conjunct nobody
  request.transit->positions.marks[kAscendant] = kMarkNotAspected;
  const WheelLayout l = LayOutOnPage(request);
  ASSERT_EQ(l.aspects.size(), 1u);
  EXPECT_EQ(l.aspects[0].first, kSun);
  EXPECT_EQ(l.aspects[0].second, kSaturn);
  EXPECT_TRUE(l.aspects[0].second_transit);
  EXPECT_EQ(l.aspects[0].aspect, 5);
  EXPECT_NEAR(LongitudeAt(l, l.aspects[0].to), 190.5, 1e-9);
  // Transit glyphs stand outside the zodiac, natal ones inside.
  for (const PlacedGlyph& o : l.objects) {
    const double r = std::hypot(o.glyph.x - l.centre.x, o.glyph.y - l.centre.y);
    if (o.transit) EXPECT_GT(r, l.radii.zodiac_outer);
    else EXPECT_LT(r, l.radii.zodiac_inner);
  }
}

// The wheel draws the chart view's aspects: all four angles take them, the
// Descendant and the Nadir as well as the Ascendant and the Zenith, and the
// lines are the cells of the view's grid.
TEST(WheelAspects, TheFourAnglesTakeAspectsAsInTheChartViewsGrid) {
  // The Sun on the Nadir: conjunct it, opposite the Zenith, square the
  // Ascendant and the Descendant.
  WheelRequest request{ChartWith({{kSun, 190.5}}, 100)};
  Longitudes& at = request.natal.positions.longitudes;
  at[kNadir] = Longitude::Of(190);
  at[kDescendant] = Longitude::Of(280);
  at[kZenith] = Longitude::Of(10);
  const AspectSet aspects{1, 3, 5};
  request.aspects = aspects;
  const WheelLayout l = LayOutOnPage(request);
  std::set<std::pair<ObjectId, AspectNumber>> drawn;  // the Sun's lines
  for (const AspectLine& line : l.aspects)
    if (line.first == kSun || line.second == kSun) drawn.insert({line.first == kSun ? line.second : line.first, line.aspect});
  const std::set<std::pair<ObjectId, AspectNumber>> expected = {
      {kAscendant, 3}, {kDescendant, 3}, {kNadir, 1}, {kZenith, 5}};
  EXPECT_EQ(drawn, expected);

  const std::vector<ObjectId> objects = AspectedObjects(request.natal.positions);
  const AspectGrid grid = FindAspectGrid(request.natal.positions, objects, request.natal.positions, objects,
                                         aspects, true);
  std::size_t cells = 0;
  for (const AspectCell& cell : grid.cells) cells += cell.aspect != 0;
  EXPECT_EQ(l.aspects.size(), cells) << "a line for every aspect of the view's grid";
}

}  // namespace
}  // namespace radix::wheel
