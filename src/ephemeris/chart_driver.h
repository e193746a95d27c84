// The chart function: a chart's input (a record and the objects wanted),
// with the chart options and the loaded tables, gives the chart as a value:
// its input, the positions of the objects, the cusps and the house system
// they come from, and the notes of the computation. It keeps nothing
// between calls.
//
//   const Chart chart = ComputeChart(ChartInput::OfRecord(record, marks), options, tables);
//   if (chart.positions[kMoon].computed()) ... chart.positions[kMoon].degrees() ...
//
// The theories run in a fixed order, each only when an object wanted needs
// it (the Sun and the mean elements always): Sun, Moon group, Mercury to
// Pluto and the chosen planet's node, Chiron, Pluto from its table,
// Proserpina, the houses, the Part of Fortune and the Point of Saturn. Later
// objects are built from earlier ones. Every longitude is reduced into
// [0, 360).
//
// The engine draws nothing: the notes say what the caller has to show.
#pragma once

#include <optional>
#include <string_view>

#include "base/cp866.h"

#include "chart/chart_input.h"
#include "chart/chart_options.h"
#include "chart/chart_slot.h"
#include "chart/positions.h"
#include "ephemeris/planet_theory.h"
#include "ephemeris/table_files.h"
#include "sphere/house_system.h"

namespace radix {

// Pluto is neither computed nor shown before this moment (centuries): its
// eccentricity polynomial nears 1 not far beyond it.
inline constexpr double kPlutoLimit = -34.0;

// The precise ephemeris was chosen for a moment outside its years.
inline constexpr std::string_view kPreciseOutOfRangeMessage =
    "Точные эфемериды - только на 1800-2399 годы; взята теория"_cp;

// What a computation met that the program has to tell or act on. The
// engine changes no setting and shows nothing.
struct ChartNotes {
  // Pluto was asked for from its table (pluto_from_file on, Pluto wanted,
  // the moment inside the table's range) and no table is loaded: why. The
  // theory's Pluto stays; the workstation says so and switches
  // pluto_from_file off, so that it is said once.
  std::optional<TableProblem> pluto_table_problem;
  // Chiron was wanted and no table is loaded: why. Chiron left the chart.
  std::optional<TableProblem> chiron_table_problem;
  // The houses were computed and the chosen system has no cusps at this
  // latitude: Topocentric cusps were used; show kHouseFallbackMessage.
  bool house_fallback = false;
  // The houses were asked for at a pole (latitude +-90), where there are
  // none: the twelve cusps, the Part of Fortune and the Point of Saturn are
  // not computed; show kHousesAtPoleMessage.
  bool houses_at_pole = false;
  // The precise ephemeris was chosen and its file is not loaded: why. The
  // theory gave the chart.
  std::optional<TableProblem> precise_problem;
  // The precise ephemeris was chosen and the moment lies outside its years
  // (1800 January 1 to 2399 December 31): the theory gave the chart.
  bool precise_out_of_range = false;
  // The precise ephemeris gave the chart, with this TT - UT in seconds
  // (Espenak and Meeus): a comparison in one time scale needs it.
  std::optional<double> delta_t_seconds;
  bool empty() const {
    return !pluto_table_problem && !chiron_table_problem && !house_fallback && !houses_at_pole && !precise_problem &&
           !precise_out_of_range && !delta_t_seconds;
  }
};

// One computed chart. Its positions hold a longitude for every object it
// computed, the cusps (cusp(k)), the house system used and the marks the
// chart kept: those of the input, less Pluto before its limit and Chiron
// without a table for the moment.
struct Chart {
  ChartInput input;
  ChartPositions positions;
  ChartNotes notes;

  Longitude operator[](ObjectId object) const { return positions[object]; }
  const ObjectMarks& marks() const { return positions.marks; }
  const ChartRecord& record() const { return input.record(); }
};

Chart ComputeChart(const ChartInput& input, const ChartOptions& options, const EphemerisTables& tables);

// The objects a chart of these marks computes wherever it can: those marked,
// and those the theories give with them (the Sun always; the Moon, its nodes
// and the Black and White Moon together; Mars and Saturn for the Point of
// Saturn; the chosen planet and its node together; every cusp with any house object).
// A chart may still leave some out at its moment (Pluto before its limit,
// Chiron without a table, the houses at a pole).
ObjectArray<bool> ComputedObjects(const ObjectMarks& marks, const ChartOptions& options);

// The same with the working state (mean elements, the Sun's values) left in
// `state` for inspection.
Chart ComputeChart(const ChartInput& input, const ChartOptions& options, const EphemerisTables& tables,
                   EphemerisState& state);

// A working slot's chart: its positions from its record and marks, its
// marks those the chart kept (Pluto off before kPlutoLimit, Chiron off
// without a table for the moment). Returns the notes.
ChartNotes ComputeSlotChart(ChartSlot& slot, const ChartOptions& options, const EphemerisTables& tables);

// The chart a computed working slot holds: its record, its marks, its
// positions (no notes).
Chart ChartOfSlot(const ChartSlot& slot);

// Adds what `more` reports to `notes`, keeping the first of each kind: a
// report computes many charts and tells of each problem once.
void MergeChartNotes(ChartNotes& notes, const ChartNotes& more);

// The longitude of one object at a moment (centuries) on the tier the
// options choose, computing only what that object needs: the Sun, the
// Moon, Mercury to Pluto, Chiron, the nodes, the Black and the White Moon
// (an object that needs a place, such as a cusp, is computed at latitude
// and longitude 0). None where the chart has none (Chiron without its
// table, Pluto before its limit).
std::optional<double> ObjectLongitudeAt(ObjectId object, double moment, const ChartOptions& options,
                                        const EphemerisTables& tables);

}  // namespace radix
