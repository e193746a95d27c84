// The run-time options: one plain record, every field at its start value
// when constructed. Nothing is read from or saved to a file; every run
// starts from these values.
#pragma once

#include <cstdint>
#include <string>

#include "aspects/aspect_set.h"

namespace radix {

struct Settings {
  std::string buffer_directory;           // prefix of the state-matrix file; CP866, up to 79
  bool pluto_from_file = false;           // Pluto from "pl.dat" where the moment lies in its range
  std::string database_file = "FAST.ddd"; // the chart database text file; up to 79
  double cusp_orb = 5.0;                  // degrees before a cusp that count in its house
  double spread_angle = 0.0;              // offered on the setup screen only
  std::uint8_t transit_aspect_mode = 0;   // 0..3, setup screen only
  std::uint8_t print_mode = 0;            // 0..2, setup screen only
  std::uint8_t house_system = 0;           // a HouseSystem 0..5, 0 Topocentric
  bool spherical_geometry = false;        // setup screen only
  std::uint8_t cycle_count = 5;           // 1..9, setup screen only
  bool directions_in_info_file = true;    // setup screen only
  bool progressive_format = false;        // setup screen only
  bool printer_check = true;              // test the printer's status before printing
  double greenwich_correction = 3.0;      // local = Greenwich + this many hours (5.5: 5 h 30 min), -24..24
  std::uint8_t node_planet = 0;           // ObjectId 2..9 whose node is object 30, 0 none
  AspectSet current_aspects{1, 2, 3, 4, 5};
  std::int32_t column_label_extra = 0;    // extra width of the transit graph's column labels
};

}  // namespace radix
