// The pages of the chart view (F4): the text of each page, made from a
// computed chart by the sign, house and aspect tests of src/aspects. The
// view (screens/chart_view.h) shows them and turns them.
//
// A page has a heading (row 3) and up to kChartPageLines lines (rows 4 to
// 24), each at most 78 characters (CP866). The positions pages come first:
// every computed object with its sign, degree and minute and its house,
// beside the twelve cusps, the house system and the aspects in use; then the
// aspect grid, ten objects of rows and fourteen of columns a page, each cell
// the aspect's short name over its orb.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aspects/aspect_set.h"
#include "atlas/chart_clock.h"
#include "chart/catalogue.h"
#include "chart/chart_options.h"
#include "ephemeris/chart_driver.h"

namespace radix {

inline constexpr int kChartPageLines = 21;
inline constexpr int kGridRowsPerPage = 10;
inline constexpr int kGridColumnsPerPage = 14;

// What the view shows: the chart under the list cursor and the transit
// chart, both computed, with what their tables need.
struct ChartViewCharts {
  Chart natal;    // the objects of the natal marks
  Chart transit;  // the same objects, at the transit chart's moment and place
  ObjectNames names;
  ChartOptions options;  // those both were computed with
  AspectSet aspects;
  // The daily motions of each chart's moving objects (events/motion.h),
  // for the marks "R" (retrograde) and "ст." (a station) after the house;
  // none: no marks.
  std::optional<ObjectArray<double>> natal_motion;
  std::optional<ObjectArray<double>> transit_motion;
  // The solar return of the transit chart's year and the first lunar return
  // from the transit moment on, at the natal place, with their motions:
  // S and L in the view put one in the transit chart's place.
  struct Return {
    Chart chart;
    ObjectArray<double> motion;
  };
  std::optional<Return> solar_return;
  std::optional<Return> lunar_return;
  // What the outer chart is called (CP866) when a return stands in the
  // transit chart's place; empty: "Транзит".
  std::string transit_label;
  // The clocks of the two charts' places (the zone of the nearest place of
  // the atlas, or the one chosen on the natal form), none without the
  // atlas; the place each was taken from when it lies near (CP866); the
  // correction the forms type times by.
  std::optional<ChartClock> natal_clock, transit_clock;
  std::string natal_place, transit_place;
  double form_correction = 3.0;
};

enum class ChartShown {
  kNatal,    // the chart, its houses, its aspects among its objects
  kTransit,  // the transit objects in the natal houses, their aspects to the natal objects
};

struct ChartPage {
  std::string name;  // "Положения", "Аспекты"
  std::string heading;
  std::vector<std::string> lines;
};

std::vector<ChartPage> ChartPages(const ChartViewCharts& charts, ChartShown shown);

// Row 1: which chart, whose and when: in the local time of its clock with
// the offset ("(Гр. +5 ч 30 мин)", "по местному ср. времени"), or without a
// clock in Greenwich time with the place.
std::string ChartHeader(const ChartViewCharts& charts, ChartShown shown);

// "23°45' Близнецы": degree, minute and sign, 15 characters; blanks for a
// place not computed.
std::string FormatZodiacPlace(int sign, int degree, int minute);

}  // namespace radix
