// Everything the workstation keeps for the whole run, in one plain record:
// the three chart slots, the chart list, the settings, the replaceable
// object name, the ephemeris tables (loaded once by the main, before the
// start-up), the database line last picked, the report F5 chose to print
// once the main screen has returned, and the printer. The main owns one and
// passes it down by reference.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "atlas/atlas.h"

#include "chart/catalogue.h"
#include "chart/chart_list.h"
#include "chart/chart_slot.h"
#include "ephemeris/table_files.h"
#include "kit/printer_device.h"
#include "reports/report_table.h"
#include "shell/settings.h"

namespace radix {

// A place chosen from the atlas on the natal form: its zone is a chart's
// zone while the chart stands at that place.
struct ChosenPlace {
  std::string zone;  // "Asia/Kolkata"
  std::string name;  // CP866, as the atlas shows it
  double latitude = 0.0;   // degrees, as the slot keeps them
  double longitude = 0.0;
};

// The atlas of birth places, read at its first use (F4 on the natal form,
// the chart view's local time), and looked for again at every use until it
// is read.
struct AtlasState {
  bool tried = false;  // a read was tried
  std::optional<Atlas> atlas;
  std::string problem;  // CP866: why there is none
  std::optional<ChosenPlace> natal_place;
};

struct ProgramState {
  Charts charts;
  ChartList chart_list;
  Settings settings;  // settings.database_file is the file of F7 and Alt-F7
  ObjectNames object_names;
  EphemerisTables tables;
  bool chiron_problem_shown = false;  // why there is no Chiron table is said once a run
  bool precise_note_shown = false;    // why the theory stood in for the precise ephemeris, once a run
  int database_file_line = 1;  // the line of the database file last picked with F7
  // F5's choice of a report the main loop prints (the transit graph); none
  // once it has been printed.
  std::optional<ReportParameters> pending_report;
  std::unique_ptr<kit::PrinterDevice> printer;  // none: nothing can be printed
  AtlasState atlas;
};

}  // namespace radix
