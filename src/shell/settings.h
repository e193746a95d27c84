// The workstation's run-time options: one plain record, every field at its
// start value when constructed. Every run starts from these values unless the
// user has saved preferences (shell/preferences.h). The chart options are the
// engine's own record; the rest belong to the workstation's screens, files
// and printer.
#pragma once

#include <cstdint>
#include <string>

#include "aspects/aspect_set.h"
#include "chart/chart_options.h"
#include "sphere/calendar.h"

namespace radix {

struct Settings {
  ChartOptions chart;                     // house system, cusp orb, node planet, Pluto from its table
  std::string buffer_directory;           // prefix of the state-matrix file; CP866, up to 79
  std::string database_file = "FAST.ddd"; // the chart database text file; up to 79
  double spread_angle = 0.0;              // offered on the setup screen only
  std::uint8_t transit_aspect_mode = 0;   // 0..3, setup screen only
  std::uint8_t print_mode = 0;            // 0..2, setup screen only
  bool spherical_geometry = false;        // setup screen only
  std::uint8_t cycle_count = 5;           // 1..9, setup screen only
  bool directions_in_info_file = true;    // setup screen only
  bool progressive_format = false;        // setup screen only
  bool printer_check = true;              // test the printer's status before printing
  double greenwich_correction = kStartGreenwichCorrection;  // local = Greenwich + this (5.5: 5 h 30 min), -24..24
  AspectSet current_aspects = kStartAspects;
  std::int32_t column_label_extra = 0;    // extra width of the transit graph's column labels
};

}  // namespace radix
