#include "ephemeris/chart_driver.h"

#include "aspects/placement.h"
#include "precise/apparent_place.h"
#include "precise/delta_t.h"
#include "precise/precise_houses.h"
#include "sphere/angles.h"
#include "sphere/houses.h"
#include "sphere/special_points.h"
#include "sphere/sun_moon.h"

namespace radix {

namespace {

// The theory index of a planet object: Mercury and Venus k - 2, Mars to
// Pluto k - 1 (index 2 is the Earth's).
TheoryIndex TheoryIndexOf(ObjectId object) { return Index(object) <= Index(kVenus) ? Index(object) - 2 : Index(object) - 1; }

// Why a table the chart asked for is not there; a table nobody loaded
// counts as missing.
TableProblem AbsentTable(const std::optional<TableProblem>& problem, std::string_view name) {
  if (problem) return *problem;
  return TableProblem{TableProblemKind::kMissing, std::string(name), {}, std::string("таблица не загружена"_cp)};
}

// The Julian day of a moment: centuries of 36525 days from JD 2415020.0.
double JulianDayOf(double moment) { return 2415020.0 + moment * 36525.0; }

// The precise ephemeris's instant for the chart, when the options choose
// it, its file is loaded and the moment lies in its years; otherwise none,
// and the notes say why.
std::optional<precise::Instant> PreciseInstant(double moment, const ChartOptions& options,
                                               const EphemerisTables& tables, ChartNotes& notes) {
  if (options.ephemeris != EphemerisTier::kPrecise) return std::nullopt;
  if (!tables.precise.file.loaded()) {
    notes.precise_problem = AbsentTable(tables.precise_problem, kPreciseFileName);
    return std::nullopt;
  }
  const double jd_ut = JulianDayOf(moment);
  std::optional<precise::Instant> instant;
  if (jd_ut >= precise::kFirstJulianDay && jd_ut < precise::kLastJulianDay) {
    const double delta_t = precise::DeltaTSeconds(precise::DecimalYear(jd_ut));
    instant = precise::InstantAt(tables.precise.file, jd_ut, delta_t / 86400.0);
    if (instant) notes.delta_t_seconds = delta_t;
  }
  if (!instant) notes.precise_out_of_range = true;
  return instant;
}

// The precise ephemeris's body for a Sun, Moon, planet or Chiron object.
precise::PreciseBody PreciseBodyOf(ObjectId object) {
  if (object == kChiron) return precise::PreciseBody::kChiron;
  return static_cast<precise::PreciseBody>(Index(object));  // kSun 0 .. kPluto 9 in both
}

double PreciseLongitude(const EphemerisTables& tables, const precise::Instant& instant, ObjectId object) {
  // Inside the tier's years every body's segments reach: the file was
  // checked to cover them when it was loaded.
  return precise::ApparentPlace(tables.precise.file, instant, PreciseBodyOf(object))->longitude;
}

}  // namespace

Chart ComputeChart(const ChartInput& input, const ChartOptions& options, const EphemerisTables& tables) {
  EphemerisState state;
  return ComputeChart(input, options, tables, state);
}

ObjectArray<bool> ComputedObjects(const ObjectMarks& marks, const ChartOptions& options) {
  ObjectArray<bool> computed{};
  for (ObjectId object : kAllObjects) computed[object] = marks[object] != kMarkOff;
  computed[kSun] = true;
  constexpr ObjectId kMoonGroup[] = {kMoon, kAscendingNode, kDescendingNode, kWhiteMoon, kBlackMoon};
  bool moon_group = computed[kPartOfFortune];
  for (ObjectId object : kMoonGroup) moon_group = moon_group || computed[object];
  if (moon_group)
    for (ObjectId object : kMoonGroup) computed[object] = true;
  if (computed[kPointOfSaturn]) computed[kMars] = computed[kSaturn] = true;
  // The chosen planet and its node come together; without a planet chosen
  // there is no node.
  if (!options.node_planet) {
    computed[kPlanetNode] = false;
  } else if (computed[kPlanetNode] || computed[*options.node_planet]) {
    computed[kPlanetNode] = computed[*options.node_planet] = true;
  }
  bool houses = computed[kPartOfFortune] || computed[kPointOfSaturn];
  for (int k = 1; k <= 12; ++k) houses = houses || computed[kCuspObject[static_cast<std::size_t>(k)]];
  if (houses)
    for (int k = 1; k <= 12; ++k) computed[kCuspObject[static_cast<std::size_t>(k)]] = true;
  return computed;
}

ChartNotes ComputeSlotChart(ChartSlot& slot, const ChartOptions& options, const EphemerisTables& tables) {
  Chart chart = ComputeChart(ChartInput::OfRecord(slot, slot.marks), options, tables);
  slot.marks = chart.positions.marks;
  slot.positions = chart.positions;
  return chart.notes;
}

Chart ChartOfSlot(const ChartSlot& slot) { return {ChartInput::OfRecord(slot, slot.marks), slot.positions, {}}; }

void MergeChartNotes(ChartNotes& notes, const ChartNotes& more) {
  if (!notes.pluto_table_problem) notes.pluto_table_problem = more.pluto_table_problem;
  if (!notes.chiron_table_problem) notes.chiron_table_problem = more.chiron_table_problem;
  notes.house_fallback = notes.house_fallback || more.house_fallback;
  notes.houses_at_pole = notes.houses_at_pole || more.houses_at_pole;
  if (!notes.precise_problem) notes.precise_problem = more.precise_problem;
  notes.precise_out_of_range = notes.precise_out_of_range || more.precise_out_of_range;
  if (!notes.delta_t_seconds) notes.delta_t_seconds = more.delta_t_seconds;
}

Chart ComputeChart(const ChartInput& input, const ChartOptions& options, const EphemerisTables& tables,
                   EphemerisState& state) {
  Chart chart{input, {}, {}};
  ChartPositions& p = chart.positions;
  ObjectMarks& marks = p.marks;
  marks = input.marks();
  const auto marked = [&marks](ObjectId object) { return marks[object] != kMarkOff; };
  const auto set = [&p](ObjectId object, double degrees) { p[object] = Longitude::Of(Reduce360(degrees)); };
  const double t = input.moment();
  // The precise ephemeris, where chosen and at hand; the theory otherwise.
  const std::optional<precise::Instant> instant = PreciseInstant(t, options, tables, chart.notes);
  p.precise_delta_t = chart.notes.delta_t_seconds;

  // 1. The mean elements of all nine theory planets, whatever the marks.
  ComputeMeanElements(t, state);

  // 2. No Pluto before the limit (the limit itself keeps it).
  const bool before_pluto_limit = t < kPlutoLimit;
  if (before_pluto_limit) marks[kPluto] = kMarkOff;

  // 3. The Sun, always: its values are the planets' too.
  const SunPosition sun = ComputeSun(t);
  state.sun_longitude = sun.longitude;
  state.sun_radius = sun.radius;
  set(kSun, instant ? PreciseLongitude(tables, *instant, kSun) : sun.longitude);

  // 4. The Moon group: the Black Moon before the White Moon.
  if (marked(kMoon) || marked(kAscendingNode) || marked(kDescendingNode) || marked(kWhiteMoon) ||
      marked(kBlackMoon) || marked(kPartOfFortune)) {
    MoonPosition moon;
    if (instant) {
      moon.longitude = PreciseLongitude(tables, *instant, kMoon);
      moon.ascending_node = precise::TrueNode(*instant);
      moon.black_moon = precise::MeanApogee(*instant);
    } else {
      moon = ComputeMoon(t);
    }
    set(kMoon, moon.longitude);
    set(kBlackMoon, moon.black_moon);
    set(kAscendingNode, moon.ascending_node);
    set(kWhiteMoon, moon.black_moon + 180.0);
    set(kDescendingNode, p[kAscendingNode].degrees() + 180.0);
  }

  // 5. Mercury to Pluto in this order (a planet's series read the mean
  // anomalies the planets before it have perturbed), each before its node.
  const std::optional<ObjectId> node_planet = options.node_planet;
  for (int i = Index(kMercury); i <= Index(kPluto); ++i) {
    const ObjectId k = ObjectAt(i);
    const bool wanted = marked(k) || ((k == kMars || k == kSaturn) && marked(kPointOfSaturn)) ||
                        (k == node_planet && marked(kPlanetNode));
    if (!wanted) continue;
    // Before the limit Pluto is not computed for its node either: its
    // eccentricity would reach 1 soon after.
    if (k == kPluto && before_pluto_limit) continue;
    // The node of a planet is its mean orbit's, from the theory's elements
    // on either tier.
    if (instant) set(k, PreciseLongitude(tables, *instant, k));
    if (instant && k != node_planet) continue;
    const std::optional<PlanetPlace> place = PlanetPosition(TheoryIndexOf(k), t, state);
    if (!place) continue;
    if (!instant) set(k, place->longitude);
    if (k == node_planet) set(kPlanetNode, place->node);
  }

  // 6. Chiron from its table (the precise ephemeris has its own); without
  // one it leaves the chart.
  if (marked(kChiron) && instant) {
    set(kChiron, PreciseLongitude(tables, *instant, kChiron));
  } else if (marked(kChiron)) {
    const TableReading chiron = ReadChironTable(tables.chiron, t);
    if (chiron.status == TableStatus::kFound) {
      p[kChiron] = Longitude::Of(chiron.longitude);
    } else {
      if (chiron.status == TableStatus::kNoTable) {
        chart.notes.chiron_table_problem = AbsentTable(tables.chiron_problem, kChironFileName);
      }
      marks[kChiron] = kMarkOff;
    }
  }

  // 7. Pluto from its table where the moment lies in it; otherwise the
  // theory's value stays.
  if (marked(kPluto) && options.pluto_from_file && !instant) {
    const TableReading pluto = ReadPlutoFile(tables.pluto, t);
    if (pluto.status == TableStatus::kNoTable) {
      chart.notes.pluto_table_problem = AbsentTable(tables.pluto_problem, kPlutoFileName);
    } else if (pluto.status == TableStatus::kFound) {
      // A loaded table's values lie in [0, 360); the interpolation may step
      // a hair outside.
      set(kPluto, pluto.longitude);
    }
  }

  // 8. Proserpina.
  if (marked(kProserpina)) set(kProserpina, ComputeProserpina(t));

  // 9. The houses: cusp k into its object (1 Asc, 4 Nadir, 7 Des, 10 Zenith).
  bool houses_wanted = marked(kAscendant) || marked(kDescendant) || marked(kNadir) || marked(kZenith) ||
                       marked(kPartOfFortune) || marked(kPointOfSaturn);
  for (int i = Index(kCusp2); i <= Index(kCusp12); ++i) houses_wanted = houses_wanted || marked(ObjectAt(i));
  if (houses_wanted) {
    const HouseLatitude latitude = HouseLatitudeOf(options);
    const HouseCusps cusps =
        instant ? precise::HousesAt(*instant, input.geo_latitude(), input.geo_longitude(), options.house_system,
                                    latitude)
                      .cusps
                : ComputeHouses(t, input.geo_longitude(), input.geo_latitude(), input.time_of_day(),
                                options.house_system, latitude);
    if (cusps.at_pole) {
      chart.notes.houses_at_pole = true;
    } else {
      for (int k = 1; k <= 12; ++k)
        set(kCuspObject[static_cast<std::size_t>(k)], cusps.cusp[static_cast<std::size_t>(k)]);
      p.house_system = cusps.system_used;
      p.house_latitude = latitude;
    }
    chart.notes.house_fallback = cusps.fell_back;
  }

  // 10, 11. The Parts, after the houses (the day-chart test places the Sun
  // in this chart's houses) and after the Moon, Mars and Saturn; without
  // houses (at a pole) neither exists.
  if (marked(kPartOfFortune) && p.houses_computed()) set(kPartOfFortune, PartOfFortune(p, options.cusp_orb));
  if (marked(kPointOfSaturn) && p.houses_computed()) set(kPointOfSaturn, PointOfSaturn(p, options.cusp_orb));
  return chart;
}

std::optional<double> ObjectLongitudeAt(ObjectId object, double moment, const ChartOptions& options,
                                        const EphemerisTables& tables) {
  ChartNotes notes;
  const bool body = Index(object) <= Index(kPluto) || object == kChiron;
  if (body) {
    if (const std::optional<precise::Instant> instant = PreciseInstant(moment, options, tables, notes))
      return PreciseLongitude(tables, *instant, object);
  }
  ObjectMarks marks{};
  marks[object] = kMarkCounted;
  const Chart chart = ComputeChart(ChartInput::AtMoment(moment, 0.0, 0.0, marks), options, tables);
  if (!chart.positions[object].computed()) return std::nullopt;
  return chart.positions[object].degrees();
}

}  // namespace radix
