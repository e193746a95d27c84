// The reports as the workstation's screens call them. The main loop and F5
// take these steps by reference; the program fills them in once at start-up
// (src/app), tests fill in their own. An empty step does nothing.
#pragma once

#include <functional>
#include <string_view>

#include "kit/console.h"
#include "shell/program_state.h"

namespace radix {

struct ReportSteps {
  // The transit graph's print run: the first aspect differences at the start
  // moment, the header line, and rows 0..700 (every 8th one goes to the
  // printer).
  std::function<void(ProgramState&, double moment)> compute_transit_step;
  std::function<void(ProgramState&, std::string_view header)> print_header;
  std::function<void(ProgramState&, int row)> graph_row;

  // F5 items 1 and 2, before the main loop prints the graph: the graph of
  // that type takes the natal marks.
  std::function<void(ProgramState&, int graph_type)> select_graph_type;
  // F5 item 3: the progression table, printed from inside the main screen.
  std::function<void(kit::Console&, ProgramState&)> print_progression_table;
  // F5 item 4: the state matrix to the printer, or to the named file.
  std::function<void(kit::Console&, ProgramState&, bool to_printer, std::string_view file_name)> build_state_matrix;
};

}  // namespace radix
