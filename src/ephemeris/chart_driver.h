// The chart computation driver: turns one ChartSlot's moment, place and
// marks into the longitudes of its 31 objects. Callers reset the slot's
// longitudes, set its data and marks, then compute:
//
//   ResetLongitudes(slot);  ...set moment, place, marks...;
//   ChartResult r = ComputeChart(slot, settings, tables);
//
// The theories run in a fixed order, each only when a mark asks for it (the
// Sun and the mean elements always): Sun, Moon group, Mercury to Pluto and
// the chosen planet's node, Chiron, Pluto from its table, Proserpina, the
// houses, the Part of Fortune and the Point of Saturn. Later objects are
// built from earlier ones. Every stored longitude is reduced into [0, 360).
//
// The engine draws nothing: the result says what the caller has to show.
#pragma once

#include <optional>

#include "chart/chart_slot.h"
#include "ephemeris/planet_theory.h"
#include "ephemeris/table_files.h"
#include "settings/settings.h"
#include "sphere/house_system.h"

namespace radix {

// Pluto is neither computed nor shown before this moment (centuries): its
// eccentricity polynomial nears 1 not far beyond it.
inline constexpr double kPlutoLimit = -34.0;

// What a computation met that the program has to tell or act on. The
// engine changes no setting and shows nothing.
struct ChartResult {
  // Pluto was asked for from its table (pluto_from_file on, Pluto marked,
  // the moment inside the table's range) and no table is loaded: why. The
  // theory's Pluto stays; the program says so and switches pluto_from_file
  // off, so that it is said once.
  std::optional<TableProblem> pluto_table_problem;
  // Chiron was marked and no table is loaded: why. Chiron left the chart.
  std::optional<TableProblem> chiron_table_problem;
  // The houses were computed and the chosen system has no cusps at this
  // latitude: Topocentric cusps were used; show kHouseFallbackMessage.
  bool house_fallback = false;
  // The houses were asked for at a pole (latitude +-90), where there are
  // none: the twelve cusps, the Part of Fortune and the Point of Saturn stay
  // kNotComputed; show kHousesAtPoleMessage.
  bool houses_at_pole = false;
  HouseSystem house_system_used = kTopocentric;  // meaningful when the houses were computed
};

// Sets all 31 longitudes of the slot to kNotComputed; nothing else changes.
void ResetLongitudes(ChartSlot& slot);

// Fills slot.longitudes for slot.moment, the place and slot.marks. Reads
// settings.pluto_from_file, node_planet, house_system and cusp_orb, and the
// loaded tables. May clear slot.marks[kPluto]
// (moments before kPlutoLimit) and slot.marks[kChiron] (no Chiron table for
// the moment). The Moon group, the planets and the houses are computed only
// when their entry is still kNotComputed, so a second call without
// ResetLongitudes keeps them and recomputes the rest.
ChartResult ComputeChart(ChartSlot& slot, const Settings& settings, const EphemerisTables& tables);

// The same with the working state (mean elements, the Sun's values) left in
// `state` for inspection.
ChartResult ComputeChart(ChartSlot& slot, const Settings& settings, const EphemerisTables& tables,
                         EphemerisState& state);

}  // namespace radix
