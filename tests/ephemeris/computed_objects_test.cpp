// The objects a chart of some marks computes, as front ends list them
// before any chart is made (batch's default columns), against what the
// chart function really computes.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>

#include "chart/catalogue.h"
#include "ephemeris/chart_driver.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

// Checks that ComputedObjects, given only marks and options, names the same objects that
// ComputeChart fills in. A case's marks and options go to both functions, and the two answers are
// compared object by object over kAllObjects. The tables come from the data directory on the first
// call of Tables() and stay in a function-local static, so later cases reuse them through the
// reference.
const EphemerisTables& Tables() {
  static const EphemerisTables tables = [] {
    const std::filesystem::path data = std::filesystem::path(RADIX_SOURCE_DIR) / "data";
    return LoadEphemerisTables(std::span(&data, 1));
  }();
  return tables;
}

// Objects not named keep the value-initialised mark, the same one they have in the case that marks
// nothing.
ObjectMarks Only(std::initializer_list<ObjectId> objects, ObjectMark mark = kMarkCounted) {
  ObjectMarks marks{};
  for (ObjectId object : objects) marks[object] = mark;
  return marks;
}

struct MarksCase {
  const char* why;
  ObjectMarks marks;
  // When false, options.node_planet keeps its default, which the cases treat as no planet chosen.
  bool node_planet;
};

TEST(ComputedObjects, AreThoseTheChartFunctionComputes) {
  ObjectMarks all{};
  all.fill(kMarkCounted);
  const MarksCase cases[] = {
      {"standard set 1", StandardObjectSet(1), false},
      {"standard set 3", StandardObjectSet(3), true},
      {"standard set 5", StandardObjectSet(5), false},
      {"every object", all, true},
      {"every object, no planet chosen for the node", all, false},
      {"nothing: the Sun all the same", ObjectMarks{}, false},
      {"the Black Moon alone brings the Moon group", Only({kBlackMoon}, kMarkNotAspected), false},
      {"the Part of Fortune: the Moon group and the houses", Only({kPartOfFortune}), false},
      {"the Point of Saturn: Mars, Saturn and the houses", Only({kPointOfSaturn}, kMarkConjunctionsOnly), false},
      {"one cusp: all of them", Only({kCusp8}), false},
      {"the planet's node: the planet too", Only({kPlanetNode}), true},
  };
  for (const MarksCase& c : cases) {
    SCOPED_TRACE(c.why);
    ChartOptions options;
    if (c.node_planet) options.node_planet = kJupiter;
    const ObjectArray<bool> listed = ComputedObjects(c.marks, options);
    const Chart chart =
        ComputeChart(ChartInput::AtMoment(MomentFromDate(1985, 7, 1, 12.0), 55.75, 37.62, c.marks), options, Tables());
    // Equality works in both directions: an object listed but not computed fails just like one
    // computed but not listed.
    for (ObjectId object : kAllObjects) EXPECT_EQ(listed[object], chart[object].computed()) << Index(object);
  }
}

}  // namespace
}  // namespace radix
