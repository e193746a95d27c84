// The chart function: which groups the marks pull in, the fixed order (the
// Sun's values for the planets, the houses before the Parts), the Pluto
// limit and the node of Pluto before it, the tables through the driver and
// what the result tells the caller, and the whole 1990 chart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "base/real6.h"
#include "ephemeris/chart_driver.h"
#include "sphere/angles.h"
#include "sphere/calendar.h"
#include "sphere/houses.h"
#include "aspects/placement.h"
#include "sphere/special_points.h"
#include "sphere/sun_moon.h"

namespace radix {
namespace {

namespace fs = std::filesystem;

constexpr double k1990 = 0.9045385581;  // 1990 June 15, 18h30 Greenwich

ChartSlot MakeSlot(double t, double lon, double lat, double hour) {
  ChartSlot slot;
  slot.moment = t;
  slot.geo_longitude = lon;
  slot.geo_latitude = lat;
  slot.time_of_day = hour;
  return slot;
}

// The degrees of a computed object of the slot's positions; NaN otherwise.
double L(const ChartSlot& slot, ObjectId object) { return slot.positions[object].degrees(); }
bool Computed(const ChartSlot& slot, ObjectId object) { return slot.positions[object].computed(); }

ChartSlot Moscow1990() { return MakeSlot(k1990, 37.6167, 55.75, 18.5); }

// No table loaded and nothing said about it.
EphemerisTables NoTables() { return EphemerisTables{}; }

std::set<ObjectId> ComputedObjects(const ChartSlot& slot) {
  std::set<ObjectId> out;
  for (ObjectId k : kAllObjects) {
    if (Computed(slot, k)) out.insert(k);
  }
  return out;
}

const std::set<ObjectId> kMoonGroup = {kMoon, kAscendingNode, kDescendingNode, kWhiteMoon, kBlackMoon};
const std::set<ObjectId> kHousesGroup = {kAscendant, kDescendant, kNadir,  kZenith, kCusp2,  kCusp3,
                                         kCusp5,     kCusp6,      kCusp8,  kCusp9,  kCusp11, kCusp12};

std::set<ObjectId> Union(std::initializer_list<std::set<ObjectId>> sets) {
  std::set<ObjectId> out;
  for (const auto& s : sets) out.insert(s.begin(), s.end());
  return out;
}

std::optional<ObjectId> NodePlanet(ObjectId planet) { return planet; }

TEST(ComputeChart, TheMarksPullInTheGroupsTheirObjectsAreBuiltFrom) {
  struct Case {
    const char* what;
    std::vector<ObjectId> marked;
    std::optional<ObjectId> node_planet;
    std::set<ObjectId> computed;
  };
  const std::vector<Case> cases = {
      {"nothing marked: the Sun only", {}, {}, {kSun}},
      {"the Moon", {kMoon}, {}, Union({{kSun}, kMoonGroup})},
      {"the White Moon", {kWhiteMoon}, {}, Union({{kSun}, kMoonGroup})},
      {"the Part of Fortune", {kPartOfFortune}, {}, Union({{kSun, kPartOfFortune}, kMoonGroup, kHousesGroup})},
      {"the Point of Saturn", {kPointOfSaturn}, {}, Union({{kSun, kMars, kSaturn, kPointOfSaturn}, kHousesGroup})},
      {"the Zenith", {kZenith}, {}, Union({{kSun}, kHousesGroup})},
      {"the cusp of house 9", {kCusp9}, {}, Union({{kSun}, kHousesGroup})},
      {"Venus", {kVenus}, {}, {kSun, kVenus}},
      {"node of Saturn", {kPlanetNode}, kSaturn, {kSun, kSaturn, kPlanetNode}},
      {"node with no planet chosen", {kPlanetNode}, {}, {kSun}},
      {"node of Mercury with Mercury", {kMercury, kPlanetNode}, kMercury, {kSun, kMercury, kPlanetNode}},
      // The chosen planet's node comes with the planet even when unmarked.
      {"Pluto's node chosen, node off", {kPluto}, kPluto, {kSun, kPluto, kPlanetNode}},
      {"Proserpina", {kProserpina}, {}, {kSun, kProserpina}},
      {"Chiron without a table", {kChiron}, {}, {kSun}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChartSlot slot = Moscow1990();
    for (ObjectId k : c.marked) slot.marks[k] = 1;
    ChartOptions settings;
    settings.node_planet = c.node_planet;
    EphemerisTables tables = NoTables();
    ComputeSlotChart(slot, settings, tables);
    EXPECT_EQ(ComputedObjects(slot), c.computed);
    // Marks are never switched on by the driver.
    for (ObjectId k : kAllObjects) {
      const bool was_marked = std::find(c.marked.begin(), c.marked.end(), k) != c.marked.end();
      if (!was_marked) {
        EXPECT_EQ(slot.marks[k], 0) << Index(k);
      }
    }
    for (Longitude l : slot.positions.longitudes) {
      if (!l.computed()) continue;
      EXPECT_GE(l.degrees(), 0.0);
      EXPECT_LT(l.degrees(), 360.0);
    }
  }
}

TEST(ComputeChart, TheSunIsAlwaysComputedFirstAndFeedsThePlanets) {
  ChartSlot slot = Moscow1990();
  slot.marks[kJupiter] = 1;
  slot.positions[kSun] = Longitude::Of(17.0);  // a stale value is replaced
  ChartOptions settings;
  EphemerisTables tables = NoTables();
  EphemerisState state;
  slot.positions = ComputeChart(ChartInput::OfRecord(slot, slot.marks), settings, tables, state).positions;
  const SunPosition sun = ComputeSun(k1990);
  EXPECT_EQ(L(slot, kSun), Reduce360(sun.longitude));
  EXPECT_EQ(state.sun_longitude, sun.longitude);
  EXPECT_EQ(state.sun_radius, sun.radius);
  EphemerisState alone;
  ComputeMeanElements(k1990, alone);
  alone.sun_longitude = sun.longitude;
  alone.sun_radius = sun.radius;
  EXPECT_EQ(L(slot, kJupiter), Reduce360(PlanetPosition(kTheoryJupiter, k1990, alone)->longitude));
}

TEST(ComputeChart, PlanetsAreComputedInOrderOnOneElementTable) {
  // With every planet on, Mars comes after Venus and reads its perturbed
  // anomaly: the same as evaluating the planets one after another.
  ChartSlot slot = Moscow1990();
  for (int k = Index(kMercury); k <= Index(kPluto); ++k) slot.marks[ObjectAt(k)] = 1;
  ChartOptions settings;
  EphemerisTables tables = NoTables();
  ComputeSlotChart(slot, settings, tables);
  EphemerisState state;
  ComputeMeanElements(k1990, state);
  const SunPosition sun = ComputeSun(k1990);
  state.sun_longitude = sun.longitude;
  state.sun_radius = sun.radius;
  const int theory[] = {0, 1, 3, 4, 5, 6, 7, 8};
  for (int k = Index(kMercury); k <= Index(kPluto); ++k) {
    SCOPED_TRACE(k);
    const double expected = Reduce360(PlanetPosition(theory[k - Index(kMercury)], k1990, state)->longitude);
    EXPECT_EQ(L(slot, ObjectAt(k)), expected);
  }
}

TEST(ComputeChart, OppositePointsOfTheMoonGroup) {
  for (double t : {-20.0, 0.0, k1990, 1.0, 3.3}) {
    SCOPED_TRACE(t);
    ChartSlot slot = MakeSlot(t, 0, 0, 0);
    slot.marks[kDescendingNode] = 1;
    ChartOptions settings;
    EphemerisTables tables = NoTables();
    ComputeSlotChart(slot, settings, tables);
    EXPECT_NEAR(Separation(L(slot, kDescendingNode) - L(slot, kAscendingNode)), 180.0, 1e-9);
    EXPECT_NEAR(Separation(L(slot, kWhiteMoon) - L(slot, kBlackMoon)), 180.0, 1e-9);
    const MoonPosition moon = ComputeMoon(t);
    EXPECT_EQ(L(slot, kBlackMoon), Reduce360(moon.black_moon));
    EXPECT_EQ(L(slot, kWhiteMoon), Reduce360(moon.black_moon + 180.0));
    EXPECT_EQ(L(slot, kDescendingNode), Reduce360(Reduce360(moon.ascending_node) + 180.0));
  }
}

TEST(ComputeChart, PlutoLimit) {
  struct Case {
    double t;
    bool pluto;
  };
  const Case cases[] = {{-34.5, false}, {-34.0000001, false}, {-34.0, true}, {-33.9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ChartSlot slot = MakeSlot(c.t, 37, 55, 3);
    slot.marks[kPluto] = 1;
    ChartOptions settings;
    EphemerisTables tables = NoTables();
    ComputeSlotChart(slot, settings, tables);
    EXPECT_EQ(slot.marks[kPluto], c.pluto ? 1 : 0);
    EXPECT_EQ(Computed(slot, kPluto), c.pluto);
  }
}

TEST(ComputeChart, BeforeThePlutoLimitThePlanetNodeOfPlutoStaysNotComputed) {
  // Year -2500 with every object on and the node of Pluto chosen: Pluto's
  // eccentricity has passed 1 there; the chart is computed without it.
  const double t = MomentFromDate(-2500, 3, 21, 12.0);
  ASSERT_LT(t, -36.5);
  ChartSlot slot = MakeSlot(t, 37, 55, 12.0);
  slot.marks.fill(1);
  ChartOptions settings;
  settings.node_planet = NodePlanet(kPluto);
  EphemerisTables tables = NoTables();
  ComputeSlotChart(slot, settings, tables);
  EXPECT_FALSE(Computed(slot, kPluto));
  EXPECT_FALSE(Computed(slot, kPlanetNode));
  EXPECT_EQ(slot.marks[kPluto], 0);
  EXPECT_EQ(slot.marks[kPlanetNode], 1);
  for (ObjectId k : {kSun, kMoon, kMercury, kNeptune, kAscendant, kPartOfFortune, kPointOfSaturn}) {
    EXPECT_TRUE(Computed(slot, k)) << Index(k);
  }
  // The node of another planet is still there.
  ChartSlot saturn = MakeSlot(t, 37, 55, 12.0);
  saturn.marks[kPlanetNode] = 1;
  settings.node_planet = NodePlanet(kSaturn);
  ComputeSlotChart(saturn, settings, tables);
  EXPECT_TRUE(Computed(saturn, kPlanetNode));
}

TEST(ComputeChart, PartsFollowTheDayOrNightOfThisChart) {
  ChartSlot slot = Moscow1990();
  slot.marks[kPartOfFortune] = 1;
  slot.marks[kPointOfSaturn] = 1;
  ChartOptions settings;
  EphemerisTables tables = NoTables();
  ComputeSlotChart(slot, settings, tables);
  const auto l = [&slot](ObjectId k) { return L(slot, k); };
  const bool day = IsDayChart(slot.positions, settings.cusp_orb);
  EXPECT_FALSE(day);  // 21h30 in Moscow in June: the Sun is below the horizon
  EXPECT_NEAR(l(kPartOfFortune), Reduce360(l(kAscendant) - l(kMoon) + l(kSun)), 1e-9);
  EXPECT_NEAR(l(kPointOfSaturn), Reduce360(l(kAscendant) - l(kMars) + l(kSaturn)), 1e-9);
  // Noon the same day is a day chart.
  ChartSlot noon = MakeSlot(MomentFromDate(1990, 6, 15, 9.0), 37.6167, 55.75, 9.0);
  noon.marks[kPartOfFortune] = 1;
  ComputeSlotChart(noon, settings, tables);
  ASSERT_TRUE(IsDayChart(noon.positions, settings.cusp_orb));
  const auto n = [&noon](ObjectId k) { return L(noon, k); };
  EXPECT_NEAR(n(kPartOfFortune), Reduce360(n(kAscendant) + n(kMoon) - n(kSun)), 1e-9);
}

// The chart function keeps nothing between calls: the same request gives
// the same positions whatever was computed before, and a slot's positions
// are replaced whole, none of an earlier chart's left in them.
TEST(ComputeChart, KeepsNothingBetweenCalls) {
  ObjectMarks all;
  all.fill(1);
  const ChartInput every = ChartInput::OfRecord(Moscow1990(), all);
  ChartOptions options;
  options.node_planet = NodePlanet(kMars);
  const EphemerisTables tables = NoTables();
  const Chart first = ComputeChart(every, options, tables);
  ComputeChart(ChartInput::AtMoment(0.3, -33.0, every.geo_longitude(), all), options, tables);
  const Chart again = ComputeChart(every, options, tables);
  EXPECT_EQ(again.positions.longitudes, first.positions.longitudes);
  EXPECT_EQ(again.positions.marks, first.positions.marks);

  ChartSlot slot = Moscow1990();
  slot.marks.fill(1);
  ComputeSlotChart(slot, options, tables);
  ASSERT_TRUE(Computed(slot, kAscendant));
  slot.marks = ObjectMarks{};
  slot.marks[kVenus] = 1;
  ComputeSlotChart(slot, options, tables);
  EXPECT_EQ(ComputedObjects(slot), (std::set<ObjectId>{kSun, kVenus}));
  EXPECT_FALSE(slot.positions.houses_computed());
}

// No number stands for "not computed": an object left out has no degrees
// that could pass for a longitude.
TEST(ComputeChart, AnObjectNotComputedHasNoLongitude) {
  ObjectMarks moon{};
  moon[kMoon] = 1;
  const Chart chart = ComputeChart(ChartInput::OfRecord(Moscow1990(), moon), ChartOptions{}, NoTables());
  EXPECT_TRUE(chart.positions[kMoon].computed());
  EXPECT_FALSE(chart.positions[kMars].computed());
  EXPECT_TRUE(std::isnan(chart.positions[kMars].degrees()));
  EXPECT_FALSE(chart.positions.houses_computed());
  EXPECT_FALSE(chart.positions.cusp(1).computed());
  EXPECT_TRUE(chart.notes.empty());
}

TEST(ComputeChart, TheWhole1990Chart) {
  ChartSlot slot = Moscow1990();
  slot.marks.fill(1);
  ChartOptions settings;
  settings.node_planet = NodePlanet(kNeptune);
  EphemerisTables tables = NoTables();
  const ChartNotes r = ComputeSlotChart(slot, settings, tables);
  EXPECT_FALSE(r.house_fallback);
  EXPECT_FALSE(r.pluto_table_problem.has_value());  // Pluto from the theory: no table asked for
  EXPECT_TRUE(r.chiron_table_problem.has_value());  // no Chiron table loaded
  struct Expect {
    ObjectId object;
    double longitude;
    double tolerance;
  };
  const Expect expected[] = {
      {kSun, 84.387, 0.001},          {kMoon, 348.977, 0.001},        {kAscendingNode, 308.080, 0.001},
      {kDescendingNode, 128.080, 0.001}, {kBlackMoon, 234.919, 0.001}, {kWhiteMoon, 54.919, 0.001},
      {kProserpina, 212.693, 0.001},
      // Topocentric cusps 1 to 12.
      {kAscendant, 269.68, 0.01},     {kCusp2, 322.48, 0.01},         {kCusp3, 12.23, 0.01},
      {kNadir, 41.32, 0.01},          {kCusp5, 60.68, 0.01},          {kCusp6, 76.07, 0.01},
      {kDescendant, 89.68, 0.01},     {kCusp8, 142.48, 0.01},         {kCusp9, 192.23, 0.01},
      {kZenith, 221.32, 0.01},        {kCusp11, 240.68, 0.01},        {kCusp12, 256.07, 0.01},
      // The planets as this engine gives them.
      {kMercury, 66.161332, 1e-6},    {kVenus, 49.098995, 1e-6},      {kMars, 11.236838, 1e-6},
      {kJupiter, 105.951722, 1e-6},   {kSaturn, 294.013061, 1e-6},    {kUranus, 278.148501, 1e-6},
      {kNeptune, 283.707666, 1e-6},   {kPluto, 225.614557, 1e-6},     {kPlanetNode, 131.675619030, 1e-6},
  };
  for (const Expect& e : expected) {
    EXPECT_NEAR(L(slot, e.object), e.longitude, e.tolerance) << Index(e.object);
  }
  // No table: Chiron leaves the chart.
  EXPECT_FALSE(Computed(slot, kChiron));
  EXPECT_EQ(slot.marks[kChiron], 0);
  EXPECT_EQ(slot.positions.house_system, kTopocentric);

  // Placidus for the same chart.
  ChartSlot placidus = Moscow1990();
  placidus.marks[kZenith] = 1;
  settings.house_system = kPlacidus;
  const ChartNotes rp = ComputeSlotChart(placidus, settings, tables);
  EXPECT_FALSE(rp.house_fallback);
  EXPECT_EQ(placidus.positions.house_system, kPlacidus);
  const double cusps[] = {269.68, 322.18, 12.24, 41.32, 60.24, 75.20, 89.68, 142.18, 192.24, 221.32, 240.24, 255.20};
  for (int k = 1; k <= 12; ++k) {
    EXPECT_NEAR(placidus.positions.cusp(k).degrees(), cusps[k - 1], 0.01) << k;
  }
}

// A chart built from a moment alone has the houses of that instant: the
// hour the houses read is the moment's, the same as a record of that date
// and time gives, and the chart carries the input it was computed from.
TEST(ComputeChart, AChartAtAMomentHasTheHousesOfThatInstant) {
  ObjectMarks houses{};
  houses[kAscendant] = kMarkCounted;
  houses[kZenith] = kMarkCounted;
  ChartRecord record;
  SetChartDate(record, 1990, 6, 15, 18.5);
  record.geo_latitude = 55.75;
  record.geo_longitude = 37.6167;
  const EphemerisTables tables = NoTables();
  const Chart typed = ComputeChart(ChartInput::OfRecord(record, houses), ChartOptions{}, tables);
  const Chart at_moment =
      ComputeChart(ChartInput::AtMoment(record.moment, 55.75, 37.6167, houses), ChartOptions{}, tables);
  EXPECT_NEAR(at_moment[kAscendant].degrees(), typed[kAscendant].degrees(), 1e-6);
  EXPECT_NEAR(at_moment[kZenith].degrees(), typed[kZenith].degrees(), 1e-6);
  EXPECT_EQ(at_moment.input.moment(), record.moment);
  EXPECT_EQ(typed.record().year, 1990);
  // Six hours later the Zenith has moved on by about 90 degrees.
  const Chart later = ComputeChart(ChartInput::AtMoment(record.moment + 0.25 / 36525, 55.75, 37.6167, houses),
                                   ChartOptions{}, tables);
  EXPECT_NEAR(Reduce360(later[kZenith].degrees() - typed[kZenith].degrees()), 90.0, 6.0);
}

TEST(ComputeChart, PolarLatitudeFallsBackToTopocentricAndSaysSo) {
  for (HouseSystem system : {kPlacidus, kKoch}) {
    SCOPED_TRACE(static_cast<int>(system));
    ChartSlot polar = MakeSlot(1.0, 0.0, 80.0, 12.0);
    polar.marks[kAscendant] = 1;
    ChartOptions settings;
    settings.house_system = system;
    EphemerisTables tables = NoTables();
    const ChartNotes r = ComputeSlotChart(polar, settings, tables);
    EXPECT_TRUE(r.house_fallback);
    EXPECT_EQ(polar.positions.house_system, kTopocentric);
    ChartSlot topocentric = MakeSlot(1.0, 0.0, 80.0, 12.0);
    topocentric.marks[kAscendant] = 1;
    settings.house_system = kTopocentric;
    EXPECT_FALSE(ComputeSlotChart(topocentric, settings, tables).house_fallback);
    EXPECT_EQ(polar.positions.longitudes, topocentric.positions.longitudes);
  }
}

// At a pole the houses are not computed in any system: the twelve cusps and
// the two Parts (built on the Ascendant) stay out of the chart, with the
// note; every other object is as in the chart that asked for no houses.
TEST(ComputeChart, AtAPoleTheHousesAndThePartsAreNotComputed) {
  for (double latitude : {90.0, -90.0}) {
    for (const HouseSystemRecord& system : HouseSystems()) {
      SCOPED_TRACE(testing::Message() << latitude << " " << int{system.id});
      ChartOptions settings;
      settings.house_system = system.id;
      EphemerisTables tables = NoTables();
      ChartSlot pole = MakeSlot(0.9, 37.6, latitude, 7.25);
      pole.marks.fill(1);
      const ChartNotes r = ComputeSlotChart(pole, settings, tables);
      EXPECT_TRUE(r.houses_at_pole);
      EXPECT_FALSE(r.house_fallback);
      EXPECT_FALSE(pole.positions.houses_computed());
      ChartSlot without_houses = MakeSlot(0.9, 37.6, latitude, 7.25);
      without_houses.marks.fill(1);
      for (ObjectId k : {kAscendant, kDescendant, kNadir, kZenith, kPartOfFortune, kPointOfSaturn}) without_houses.marks[k] = 0;
      for (int k = Index(kCusp2); k <= Index(kCusp12); ++k) without_houses.marks[ObjectAt(k)] = 0;
      EXPECT_FALSE(ComputeSlotChart(without_houses, settings, tables).houses_at_pole);
      EXPECT_EQ(pole.positions.longitudes, without_houses.positions.longitudes);
      EXPECT_FALSE(Computed(pole, kAscendant));
      EXPECT_FALSE(Computed(pole, kPartOfFortune));
    }
  }
  ChartSlot near = MakeSlot(0.9, 37.6, 89.9999, 7.25);
  near.marks.fill(1);
  ChartOptions settings;
  EphemerisTables tables = NoTables();
  EXPECT_FALSE(ComputeSlotChart(near, settings, tables).houses_at_pole);
  EXPECT_TRUE(Computed(near, kPartOfFortune));
}

// Every object and every house system at moments from -100 to 100 centuries
// (the dates radix-tool accepts) and at the poles: each computed longitude
// is a number in [0, 360); only Pluto (its eccentricity polynomial leaves
// the ellipse beyond about +-36.5), its node and Chiron (no table here) may
// be missing, and at the poles the houses and the Parts.
TEST(ComputeChart, EveryObjectIsAReducedNumberFromMinusToPlusOneHundredCenturies) {
  for (double t = -100.0; t <= 100.0; t += 3.7) {
    for (double latitude : {-90.0, -66.6, 0.0, 55.75, 90.0}) {
      for (std::uint8_t system = 0; system < kHouseSystemCount; ++system) {
        SCOPED_TRACE(testing::Message() << "t " << t << " latitude " << latitude << " system " << int{system});
        ChartSlot slot = MakeSlot(t, 37.6, latitude, 7.25);
        slot.marks.fill(1);
        ChartOptions settings;
        settings.house_system = static_cast<HouseSystem>(system);
        settings.node_planet = NodePlanet(kPluto);
        EphemerisTables tables = NoTables();
        ComputeSlotChart(slot, settings, tables);
        for (ObjectId k : kAllObjects) {
          const double l = L(slot, k);
          if (!Computed(slot, k)) {
            const bool house_part = k == kAscendant || k == kDescendant || k == kNadir || k == kZenith ||
                                    (k >= kCusp2 && k <= kCusp12) || k == kPartOfFortune || k == kPointOfSaturn;
            EXPECT_TRUE(k == kPluto || k == kPlanetNode || k == kChiron || (house_part && std::fabs(latitude) == 90))
                << Index(k);
            continue;
          }
          EXPECT_TRUE(l >= 0.0 && l < 360.0) << Index(k) << " " << l;
        }
      }
    }
  }
}

// Far outside any calendar the theories give up (eccentricities leave the
// ellipse, the Sun's comes out NaN) but the computation still ends, with
// no undefined behaviour (the sanitizer build runs this too): each entry is
// not computed or a longitude in [0, 360).
TEST(ComputeChart, EndsForAnyFiniteMoment) {
  for (double t : {1e6, -1e6, 1e300, -1e300, 5e-324, -1e-300}) {
    for (double latitude : {-90.0, 0.0, 66.56, 90.0}) {
      for (std::uint8_t system = 0; system < kHouseSystemCount; ++system) {
        SCOPED_TRACE(testing::Message() << "t " << t << " latitude " << latitude << " system " << int{system});
        ChartSlot slot = MakeSlot(t, -122.4, latitude, 23.9);
        slot.marks.fill(1);
        ChartOptions settings;
        settings.house_system = static_cast<HouseSystem>(system);
        settings.node_planet = NodePlanet(kMars);
        settings.pluto_from_file = true;
        EphemerisTables tables = NoTables();
        ComputeSlotChart(slot, settings, tables);
        for (Longitude l : slot.positions.longitudes)
          EXPECT_TRUE(!l.computed() || (l.degrees() >= 0.0 && l.degrees() < 360.0)) << l.degrees();
      }
    }
  }
}

// ------------------------------------------------------------ tables through the driver

class DriverTables : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / (std::string("radix_driver_") + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  EphemerisTables Load() const { return LoadEphemerisTables(std::span(&dir_, 1)); }
  void WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WritePluto(double value, std::size_t records = kPlutoRecordsNeeded) {
    std::vector<unsigned char> bytes;
    for (std::size_t r = 0; r < records; ++r) {
      const Real6Bytes b = *EncodeReal6(value);
      bytes.insert(bytes.end(), b.begin(), b.end());
    }
    WriteFile("pl.dat", bytes);
  }
  fs::path dir_;
};

TEST_F(DriverTables, PlutoFromItsTableWhereTheMomentLiesInIt) {
  WritePluto(123.5);
  const EphemerisTables tables = Load();
  ChartOptions settings;
  settings.pluto_from_file = true;
  ChartSlot in_range = Moscow1990();
  in_range.marks[kPluto] = 1;
  ChartNotes r = ComputeSlotChart(in_range, settings, tables);
  EXPECT_EQ(L(in_range, kPluto), 123.5);
  EXPECT_FALSE(r.pluto_table_problem.has_value());
  // Outside the table the theory's value stays.
  ChartSlot outside = MakeSlot(1.2, 37, 55, 0);
  outside.marks[kPluto] = 1;
  r = ComputeSlotChart(outside, settings, tables);
  EXPECT_TRUE(Computed(outside, kPluto));
  EXPECT_NE(L(outside, kPluto), 123.5);
  EXPECT_FALSE(r.pluto_table_problem.has_value());
  // With the setting off the table is not used.
  settings.pluto_from_file = false;
  ChartSlot off = Moscow1990();
  off.marks[kPluto] = 1;
  ComputeSlotChart(off, settings, tables);
  EXPECT_NEAR(L(off, kPluto), 225.614557, 1e-6);
}

TEST_F(DriverTables, AMissingPlutoTableIsReportedWhereItWouldHaveBeenUsed) {
  const EphemerisTables tables = Load();
  ASSERT_TRUE(tables.pluto_problem.has_value());
  ChartOptions settings;
  settings.pluto_from_file = true;
  ChartSlot slot = Moscow1990();
  slot.marks[kPluto] = 1;
  ChartNotes r = ComputeSlotChart(slot, settings, tables);
  ASSERT_TRUE(r.pluto_table_problem.has_value());
  EXPECT_EQ(r.pluto_table_problem->kind, TableProblemKind::kMissing);
  EXPECT_TRUE(settings.pluto_from_file);  // the engine changes no setting
  EXPECT_NEAR(L(slot, kPluto), 225.614557, 1e-6);
  // Outside the table's years, with Pluto unmarked, or with the setting
  // off, the table is not asked for.
  ChartSlot outside = MakeSlot(1.2, 37, 55, 0);
  outside.marks[kPluto] = 1;
  EXPECT_FALSE(ComputeSlotChart(outside, settings, tables).pluto_table_problem.has_value());
  ChartSlot unmarked = Moscow1990();
  EXPECT_FALSE(ComputeSlotChart(unmarked, settings, tables).pluto_table_problem.has_value());
  settings.pluto_from_file = false;
  ChartSlot off = Moscow1990();
  off.marks[kPluto] = 1;
  EXPECT_FALSE(ComputeSlotChart(off, settings, tables).pluto_table_problem.has_value());
  // Tables nobody loaded count as missing.
  settings.pluto_from_file = true;
  ChartSlot unloaded = Moscow1990();
  unloaded.marks.fill(1);
  r = ComputeSlotChart(unloaded, settings, NoTables());
  ASSERT_TRUE(r.pluto_table_problem && r.chiron_table_problem);
  EXPECT_EQ(r.pluto_table_problem->kind, TableProblemKind::kMissing);
  EXPECT_EQ(r.chiron_table_problem->file_name, "chiron.dat");
}

TEST_F(DriverTables, RefusedTableFilesAreReportedAndTheChartGoesOn) {
  WritePluto(123.5, 100);  // far shorter than its range
  WriteFile("chiron.dat", {});
  const EphemerisTables tables = Load();
  ChartOptions settings;
  settings.pluto_from_file = true;
  ChartSlot slot = Moscow1990();
  slot.marks.fill(1);
  const ChartNotes r = ComputeSlotChart(slot, settings, tables);
  ASSERT_TRUE(r.pluto_table_problem.has_value());
  ASSERT_TRUE(r.chiron_table_problem.has_value());
  EXPECT_EQ(r.pluto_table_problem->kind, TableProblemKind::kBadFile);
  EXPECT_EQ(r.pluto_table_problem->path, dir_ / "pl.dat");
  EXPECT_EQ(r.chiron_table_problem->kind, TableProblemKind::kBadFile);
  EXPECT_EQ(r.chiron_table_problem->path, dir_ / "chiron.dat");
  EXPECT_NEAR(L(slot, kPluto), 225.614557, 1e-6);  // the theory's value
  EXPECT_FALSE(Computed(slot, kChiron));
  EXPECT_EQ(slot.marks[kChiron], 0);
  EXPECT_NEAR(L(slot, kSun), 84.387, 0.001);
}

TEST_F(DriverTables, ChironFromItsTable) {
  std::vector<unsigned char> bytes = {0x6C, 0x07};  // 1900
  for (int k = 0; k < 1200; ++k) {
    const int w = 170 * 100;  // 100 degrees every month
    bytes.push_back(static_cast<unsigned char>(w & 0xFF));
    bytes.push_back(static_cast<unsigned char>(w >> 8));
  }
  WriteFile("chiron.dat", bytes);
  const EphemerisTables tables = Load();
  ChartOptions settings;
  ChartSlot slot = Moscow1990();
  slot.marks[kChiron] = 1;
  const ChartNotes r = ComputeSlotChart(slot, settings, tables);
  EXPECT_FALSE(r.chiron_table_problem.has_value());
  EXPECT_NEAR(L(slot, kChiron), 100.0, 1e-9);
  EXPECT_EQ(slot.marks[kChiron], 1);
  // Outside the table (2000 and later) Chiron leaves the chart silently.
  ChartSlot later = MakeSlot(1.1, 37, 55, 0);
  later.marks[kChiron] = 1;
  EXPECT_FALSE(ComputeSlotChart(later, settings, tables).chiron_table_problem.has_value());
  EXPECT_EQ(later.marks[kChiron], 0);
  EXPECT_FALSE(Computed(later, kChiron));
}

}  // namespace
}  // namespace radix
