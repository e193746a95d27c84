#include "ephemeris/chart_driver.h"

#include "aspects/placement.h"
#include "sphere/angles.h"
#include "sphere/houses.h"
#include "sphere/special_points.h"
#include "sphere/sun_moon.h"

namespace radix {

namespace {

bool Marked(const ChartSlot& slot, int object) { return slot.marks[static_cast<std::size_t>(object)] != 0; }
bool Empty(const ChartSlot& slot, int object) {
  return slot.longitudes[static_cast<std::size_t>(object)] == kNotComputed;
}
double& At(ChartSlot& slot, int object) { return slot.longitudes[static_cast<std::size_t>(object)]; }

// The theory index of a planet object: Mercury and Venus k - 2, Mars to
// Pluto k - 1 (index 2 is the Earth's).
TheoryIndex TheoryIndexOf(int object) { return object <= kVenus ? object - 2 : object - 1; }

// Why a table the chart asked for is not there; a table nobody loaded
// counts as missing.
TableProblem AbsentTable(const std::optional<TableProblem>& problem, std::string_view name) {
  if (problem) return *problem;
  return TableProblem{TableProblemKind::kMissing, std::string(name), {}, std::string("таблица не загружена"_cp)};
}

}  // namespace

void ResetLongitudes(ChartSlot& slot) { slot.longitudes.fill(kNotComputed); }

ChartResult ComputeChart(ChartSlot& slot, const Settings& settings, const EphemerisTables& tables) {
  EphemerisState state;
  return ComputeChart(slot, settings, tables, state);
}

ChartResult ComputeChart(ChartSlot& slot, const Settings& settings, const EphemerisTables& tables,
                         EphemerisState& state) {
  ChartResult result;
  const double t = slot.moment;

  // 1. The mean elements of all nine theory planets, whatever the marks.
  ComputeMeanElements(t, state);

  // 2. No Pluto before the limit (the limit itself keeps it).
  const bool before_pluto_limit = t < kPlutoLimit;
  if (before_pluto_limit) slot.marks[kPluto] = 0;

  // 3. The Sun, always: its values are the planets' too.
  const SunPosition sun = ComputeSun(t);
  state.sun_longitude = sun.longitude;
  state.sun_radius = sun.radius;
  At(slot, kSun) = sun.longitude;
  At(slot, kSun) = Reduce360(At(slot, kSun));

  // 4. The Moon group: the Black Moon before the White Moon.
  if ((Marked(slot, kMoon) || Marked(slot, kAscendingNode) || Marked(slot, kDescendingNode) ||
       Marked(slot, kWhiteMoon) || Marked(slot, kBlackMoon) || Marked(slot, kPartOfFortune)) &&
      Empty(slot, kMoon)) {
    const MoonPosition moon = ComputeMoon(t);
    At(slot, kMoon) = moon.longitude;
    At(slot, kBlackMoon) = moon.black_moon;
    At(slot, kAscendingNode) = moon.ascending_node;
    At(slot, kWhiteMoon) = At(slot, kBlackMoon) + 180.0;
    At(slot, kMoon) = Reduce360(At(slot, kMoon));
    At(slot, kAscendingNode) = Reduce360(At(slot, kAscendingNode));
    At(slot, kWhiteMoon) = Reduce360(At(slot, kWhiteMoon));
    At(slot, kBlackMoon) = Reduce360(At(slot, kBlackMoon));
    At(slot, kDescendingNode) = At(slot, kAscendingNode) + 180.0;
    At(slot, kDescendingNode) = Reduce360(At(slot, kDescendingNode));
  }

  // 5. Mercury to Pluto in this order (a planet's series read the mean
  // anomalies the planets before it have perturbed), each before its node.
  const int node_planet = settings.node_planet;
  for (int k = kMercury; k <= kPluto; ++k) {
    if (!Empty(slot, k)) continue;
    const bool wanted = Marked(slot, k) || ((k == kMars || k == kSaturn) && Marked(slot, kPointOfSaturn)) ||
                        (k == node_planet && Marked(slot, kPlanetNode));
    if (!wanted) continue;
    // Before the limit Pluto is not computed for its node either: its
    // eccentricity would reach 1 soon after.
    if (k == kPluto && before_pluto_limit) continue;
    const std::optional<PlanetPlace> place = PlanetPosition(TheoryIndexOf(k), t, state);
    if (!place) continue;
    At(slot, k) = Reduce360(place->longitude);
    if (k == node_planet) At(slot, kPlanetNode) = Reduce360(place->node);
  }

  // 6. Chiron from its table; without one it leaves the chart.
  if (Marked(slot, kChiron)) {
    const TableReading chiron = ReadChironTable(tables.chiron, t);
    if (chiron.status == TableStatus::kFound) {
      At(slot, kChiron) = chiron.longitude;
    } else {
      if (chiron.status == TableStatus::kNoTable) {
        result.chiron_table_problem = AbsentTable(tables.chiron_problem, kChironFileName);
      }
      slot.marks[kChiron] = 0;
      At(slot, kChiron) = kNotComputed;
    }
  }

  // 7. Pluto from its table where the moment lies in it; otherwise the
  // theory's value stays.
  if (Marked(slot, kPluto) && settings.pluto_from_file) {
    const TableReading pluto = ReadPlutoFile(tables.pluto, t);
    if (pluto.status == TableStatus::kNoTable) {
      result.pluto_table_problem = AbsentTable(tables.pluto_problem, kPlutoFileName);
    } else if (pluto.status == TableStatus::kFound) {
      // A loaded table's values lie in [0, 360); the interpolation may step
      // a hair outside.
      At(slot, kPluto) = Reduce360(pluto.longitude);
    }
  }

  // 8. Proserpina.
  if (Marked(slot, kProserpina)) {
    At(slot, kProserpina) = Reduce360(ComputeProserpina(t));
  }

  // 9. The houses: cusp k into its object (1 Asc, 4 Nadir, 7 Des, 10 Zenith).
  bool houses_wanted = Marked(slot, kAscendant) || Marked(slot, kDescendant) || Marked(slot, kNadir) ||
                       Marked(slot, kZenith) || Marked(slot, kPartOfFortune) || Marked(slot, kPointOfSaturn);
  for (int k = kCusp2; k <= kCusp12; ++k) houses_wanted = houses_wanted || Marked(slot, k);
  if (houses_wanted && Empty(slot, kAscendant)) {
    const HouseCusps cusps = ComputeHouses(t, slot.geo_longitude, slot.geo_latitude, slot.time_of_day,
                                           static_cast<HouseSystem>(settings.house_system));
    if (cusps.at_pole) {
      result.houses_at_pole = true;
    } else {
      for (int k = 1; k <= 12; ++k) {
        At(slot, kCuspObject[static_cast<std::size_t>(k)]) = Reduce360(cusps.cusp[static_cast<std::size_t>(k)]);
      }
    }
    result.house_fallback = cusps.fell_back;
    result.house_system_used = cusps.system_used;
  }

  // 10, 11. The Parts, after the houses (the day-chart test places the Sun
  // in this chart's houses) and after the Moon, Mars and Saturn; without
  // houses (at a pole) neither exists.
  const bool houses_exist = !Empty(slot, kAscendant);
  if (Marked(slot, kPartOfFortune) && houses_exist) {
    At(slot, kPartOfFortune) = Reduce360(PartOfFortune(slot, settings.cusp_orb));
  }
  if (Marked(slot, kPointOfSaturn) && houses_exist) {
    At(slot, kPointOfSaturn) = Reduce360(PointOfSaturn(slot, settings.cusp_orb));
  }
  return result;
}

}  // namespace radix
