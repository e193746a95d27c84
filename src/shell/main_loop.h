// The workstation's outermost loop: the main screen, and between its visits
// the print run of the transit graph. Ends only with Alt-X on the main
// screen.
#pragma once

#include "kit/console.h"
#include "shell/program_state.h"

namespace radix {

// Runs the main screen until Alt-X; returns the exit code (0).
int RunWorkstation(kit::Console& console, ProgramState& state);

// The print run of the transit graph for graph_moment and graph_type: the
// printer is tested, the screen is saved, the rows are drawn and printed
// band by band (End stops the run) and the screen comes back.
void PrintTransitGraph(kit::Console& console, ProgramState& state);

}  // namespace radix
