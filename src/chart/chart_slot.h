// ChartSlot: one chart's record, the objects switched on for it, and the
// positions last computed for it. Charts: the three working slots, indexed
// from 1 (1 natal, 2 transit, 3 buffer and row date).
#pragma once

#include <array>
#include <cstddef>

#include "chart/chart_record.h"
#include "chart/object_id.h"
#include "chart/positions.h"

namespace radix {

struct ChartSlot : ChartRecord {
  ObjectMarks marks{};
  ChartPositions positions;  // the last computation's, of this record and these marks
};

inline constexpr int kChartSlotCount = 3;
inline constexpr int kNatalSlot = 1;
inline constexpr int kTransitSlot = 2;
inline constexpr int kBufferSlot = 3;

struct Charts {
  std::array<ChartSlot, kChartSlotCount> slots;
  ChartSlot& operator[](int index) { return slots.at(static_cast<std::size_t>(index - 1)); }
  const ChartSlot& operator[](int index) const { return slots.at(static_cast<std::size_t>(index - 1)); }
};

}  // namespace radix
