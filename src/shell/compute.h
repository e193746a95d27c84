// Computing a working chart from the shell: the slot's longitudes are reset,
// the chart is computed, and whatever the ephemeris asks to be shown (a
// missing or bad table file, the fallback of the house system) is shown in
// a message box.
#pragma once

#include "ephemeris/chart_driver.h"
#include "shell/services.h"
#include "kit/console.h"
#include "shell/program_state.h"

namespace radix {

// Message boxes for what a computation reports, one after the other.
void ShowChartResult(kit::Console& console, const ChartResult& result);
// ResetLongitudes and ComputeChart of slot (1..3), then ShowChartResult.
ChartResult ComputeSlot(kit::Console& console, ProgramState& state, int slot);

}  // namespace radix
