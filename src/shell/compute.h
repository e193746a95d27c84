// Computing a working chart from the shell: the slot's chart is computed, and whatever the ephemeris reports (no Pluto or
// Chiron table, the fallback of the house system) is shown in a message box;
// a Pluto table that is not there switches pluto_from_file off, so that it is
// said once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ephemeris/chart_driver.h"
#include "kit/console.h"
#include "shell/program_state.h"
#include "shell/services.h"

namespace radix {

// Where the messages of a computation stand: column 20, row 11, attributes
// 4Eh (and 43h for the title edge of the missing-Pluto box), no title.
inline constexpr int kChartMessageColumn = 20;
inline constexpr int kChartMessageRow = 11;
inline constexpr std::uint8_t kChartMessageAttribute = 0x4E;
inline constexpr std::uint8_t kPlutoMessageTitleAttribute = 0x43;

// The setting changes a result asks for: pluto_from_file off when the Pluto
// table was asked for and is not there. Returns the messages to show (CP866),
// one a box: the Pluto table's, then Chiron's (once per run), then the
// house-system fallback.
struct ChartMessage {
  std::string text;
  std::uint8_t title_attribute = kChartMessageAttribute;
};
std::vector<ChartMessage> ApplyChartResult(ProgramState& state, const ChartNotes& result);
// ApplyChartResult, then the message boxes one after the other.
void ShowChartResult(kit::Console& console, ProgramState& state, const ChartNotes& result);
// ComputeSlotChart of slot (1..3), then ShowChartResult.
ChartNotes ComputeSlot(kit::Console& console, ProgramState& state, int slot);

}  // namespace radix
