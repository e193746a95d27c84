// The labels of the wheel measured as boxes: on a stellium, a chart with
// every object, a bi-wheel and retrograde marks, no glyph's or label part's
// box overlaps another box, an axis line or another object's leader.
#include <gtest/gtest.h>

#include <sstream>

#include "wheel/wheel_draw.h"
#include "wheel/wheel_layout.h"
#include "wheel/wheel_spread.h"

namespace radix::wheel {
namespace {

// A body's longitude in degrees. ChartWith passes it on without reducing it, so entries are
// written within 0 to 360 already.
struct Placing {
  ObjectId object;
  double longitude;
};

// A chart with its twelve cusps `first` + 30 k (the Ascendant the first)
// and the bodies given.
Chart ChartWith(double ascendant, std::initializer_list<Placing> bodies, double midheaven_shift = 0) {
  // The same marks go into the chart's input and its positions, so the two agree on which objects
  // count.
  ObjectMarks marks;
  marks.fill(kMarkCounted);
  Chart chart{ChartInput::AtMoment(0.0, 0.0, 0.0, marks), {}, {}};
  chart.positions.marks = marks;
  for (int k = 1; k <= 12; ++k) {
    double cusp = ascendant + (k - 1) * 30;
    // The fourth and tenth cusps shift by the same amount, so that axis stays a straight line
    // through the centre.
    if (k == 4 || k == 10) cusp += midheaven_shift;
    // Adding 360 before fmod keeps a slightly negative cusp in range. With the Ascendant at 309.5
    // the third cusp is 369.5 and is stored as 9.5.
    chart.positions[kCuspObject[static_cast<std::size_t>(k)]] = Longitude::Of(std::fmod(cusp + 360, 360));
  }
  for (const Placing& b : bodies) chart.positions[b.object] = Longitude::Of(b.longitude);
  return chart;
}

// A stellium in Aquarius round the Midheaven, as on 4 February 1962.
Chart Stellium() {
  // Mercury and the descending node share 317.9 exactly, with Jupiter at 318.46, so the layout
  // must part glyphs that have no order of their own.
  return ChartWith(22.9, {{kSun, 315.0}, {kMoon, 313.7}, {kMercury, 317.9}, {kVenus, 316.8}, {kMars, 301.8},
                      {kJupiter, 318.46}, {kSaturn, 303.7}, {kUranus, 149.6}, {kNeptune, 223.5}, {kPluto, 129.1},
                      {kAscendingNode, 137.9}, {kDescendingNode, 317.9}, {kWhiteMoon, 10.9}, {kBlackMoon, 130.2},
                      {kProserpina, 200.1}, {kChiron, 310.4}, {kPartOfFortune, 11.7}},
               -38);
}

// Every body computed, two of them on the axes and crowds on both sides
// of the Ascendant, where the labels run across the ring.
Chart EveryObject() {
  // The Ascendant is at 309.5, with objects at 308.2 and 310.9, so labels crowd the axis from both
  // sides within 1.4 degrees.
  return ChartWith(309.5, {{kSun, 11.6},          {kMoon, 112.8},      {kMercury, 13.9},      {kVenus, 333.6},
                       {kMars, 126.9},        {kJupiter, 359.5},   {kSaturn, 320.1},      {kUranus, 151.7},
                       {kNeptune, 225.1},     {kPluto, 160.3},     {kAscendingNode, 116.7}, {kDescendingNode, 296.7},
                       {kWhiteMoon, 297.9},   {kBlackMoon, 207.9}, {kProserpina, 200.3},  {kChiron, 342.4},
                       {kPartOfFortune, 308.2}, {kPointOfSaturn, 142.8}, {kPlanetNode, 310.9}});
}

// Names an object in failure messages. A bi-wheel holds the same object twice, so the transit flag
// tells the two apart.
std::string Where(const PlacedGlyph& p) {
  std::ostringstream s;
  s << "object " << Index(p.object) << (p.transit ? " (transit)" : "") << " at " << p.longitude << " shown at "
    << p.shown_longitude;
  return s.str();
}

std::vector<Box> Boxes(const PlacedGlyph& p) {
  std::vector<Box> boxes = {p.glyph_box};
  for (const auto& part : p.label) boxes.push_back(part.box);
  return boxes;
}

// Checks each object against the axes and the other objects. An object's own leader and its own
// boxes among themselves are not compared.
void ExpectApart(const WheelLayout& l) {
  for (std::size_t i = 0; i < l.objects.size(); ++i) {
    const PlacedGlyph& a = l.objects[i];
    for (const Box& box : Boxes(a)) {
      for (const Segment& axis : l.axes) EXPECT_FALSE(Crosses(box, axis.from, axis.to)) << Where(a) << " on an axis";
      // Runs over all other objects, not just later ones, because box against leader is not
      // symmetric: a's box may miss b's leader while b's box hits a's.
      for (std::size_t j = 0; j < l.objects.size(); ++j) {
        if (j == i) continue;
        const PlacedGlyph& b = l.objects[j];
        EXPECT_FALSE(Crosses(box, b.leader.from, b.leader.to)) << Where(a) << " on the leader of " << Where(b);
        // Box against box is symmetric, so each pair is tested once, from its lower index.
        if (j < i) continue;
        for (const Box& other : Boxes(b)) EXPECT_FALSE(Overlap(box, other)) << Where(a) << " and " << Where(b);
      }
    }
  }
}

TEST(WheelLabels, NoBoxTouchesAnotherAnAxisOrALeader) {
  const struct {
    const char* what;
    Chart natal;
    std::optional<Chart> transit;
  } cases[] = {
      {"stellium at the Midheaven", Stellium(), std::nullopt},
      {"every object", EveryObject(), std::nullopt},
      {"bi-wheel of the two", EveryObject(), Stellium()},
      {"bi-wheel the other way round", Stellium(), EveryObject()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WheelRequest request{c.natal};
    request.transit = c.transit;
    const WheelLayout l = LayOutOnPage(request);
    // Without this an empty axis list would let the axis checks in ExpectApart pass with nothing
    // tested.
    ASSERT_EQ(l.axes.size(), 4u);
    ExpectApart(l);
    // Every object has its label of degree, sign and minute.
    for (const PlacedGlyph& p : l.objects) EXPECT_EQ(p.label.size(), 3u) << Where(p);
  }
}

TEST(WheelLabels, TheRetrogradeMarkTakesItsOwnRoom) {
  WheelRequest request{Stellium()};
  request.natal_retrograde.fill(true);
  request.transit = EveryObject();
  request.transit_retrograde.fill(true);
  const WheelLayout l = LayOutOnPage(request);
  for (const PlacedGlyph& p : l.objects) {
    // Must stop the test on failure, since the next line reads the fourth part.
    ASSERT_EQ(p.label.size(), 4u) << Where(p);
    EXPECT_EQ(p.label[3].text, "℞");
  }
  ExpectApart(l);
}

TEST(WheelLabels, ALabelReadsDegreeSignAndMinuteOfItsOwnObject) {
  WheelRequest request{Stellium()};
  const WheelLayout l = LayOutOnPage(request);
  for (const PlacedGlyph& p : l.objects) {
    // Aquarius starts at 300, leaving 18.46 degrees; 0.46 of a degree is 27.6 minutes, and the
    // label cuts this to 27 rather than rounding up.
    if (p.object == kJupiter) {  // 318.46: 18°27' Aquarius
      EXPECT_EQ(p.label[0].text, "18°");
      EXPECT_EQ(p.label[1].text, "♒");
      EXPECT_EQ(p.label[2].text, "27'");
    }
    // The parts stand on the glyph's own radius, away from the zodiac.
    const double glyph_r = std::hypot(p.glyph.x - l.centre.x, p.glyph.y - l.centre.y);
    // Starts at the glyph's radius and then follows each part, so the radii must fall strictly
    // from glyph to degree, sign and minute.
    double before = glyph_r;
    for (const auto& part : p.label) {
      const double r = std::hypot(part.at.x - l.centre.x, part.at.y - l.centre.y);
      EXPECT_LT(r, before) << Where(p);
      const double along = std::atan2(-(part.at.y - l.centre.y), part.at.x - l.centre.x) -
                           std::atan2(-(p.glyph.y - l.centre.y), p.glyph.x - l.centre.x);
      // Two nearly equal directions on either side of the atan2 cut at pi differ by about a full
      // turn; remainder folds that back to zero.
      EXPECT_NEAR(std::remainder(along, 2 * M_PI), 0, 1e-9) << Where(p);
      before = r;
    }
  }
}

}  // namespace
}  // namespace radix::wheel

namespace radix::wheel {
namespace {

double Apart(double a, double b) { return Separation(a, b); }

// Centres must keep the sum of their half widths. In the second case items of half width 4 fit
// between the fences at 90 and 120 only with centres from 95 to 115, which holds three at 8
// degrees apart, so at least three of the six must cross a fence.
TEST(WheelFences, ItemsKeepTheirRoomFromEachOtherAndFromEveryFence) {
  const struct {
    const char* what;
    std::vector<SpreadItem> items;
    std::vector<Fence> fences;
  } cases[] = {
      {"a crowd on a fence splits by side", {{89, 2}, {89.5, 2}, {90.5, 2}, {91, 2}}, {{90, 1}, {270, 1}}},
      {"a stretch too full sends its ends across",
       {{100, 4}, {101, 4}, {102, 4}, {103, 4}, {104, 4}, {105, 4}},
       {{90, 1}, {120, 1}, {200, 1}, {20, 1}}},
      {"round the first fence", {{358, 3}, {359, 3}, {1, 3}, {2, 3}}, {{0, 1}, {180, 1}}},
      {"one fence only", {{10, 5}, {12, 5}, {14, 5}}, {{12, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> shown = SpreadApart(c.items, c.fences);
    // Results are matched to items by index, so the sizes must agree before the loops below read
    // both.
    ASSERT_EQ(shown.size(), c.items.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_GE(shown[i], 0);
      // The range is half open: a place at a full turn has to come back as 0.
      EXPECT_LT(shown[i], 360);
      for (const Fence& f : c.fences)
        EXPECT_GE(Apart(shown[i], f.longitude), c.items[i].half + f.half - 1e-6) << i << " from " << f.longitude;
      for (std::size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_GE(Apart(shown[i], shown[j]), c.items[i].half + c.items[j].half - 1e-6) << i << " and " << j;
    }
  }
}

// Both items start too close to the fence at 90. Each needs 1 + 2 = 3 degrees from it, so they
// move to 87 and 93, which also leaves more than the 4 degrees they need from each other.
TEST(WheelFences, AnItemStaysOnItsOwnSideOfAFenceWhileThereIsRoom) {
  const std::vector<SpreadItem> items = {{89.5, 2}, {90.5, 2}};
  const std::vector<Fence> fences = {{90, 1}, {270, 1}};
  const std::vector<double> shown = SpreadApart(items, fences);
  EXPECT_NEAR(shown[0], 87, 1e-6);
  EXPECT_NEAR(shown[1], 93, 1e-6);
}

}  // namespace
}  // namespace radix::wheel
