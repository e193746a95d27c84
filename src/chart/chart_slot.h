// ChartSlot: one chart's record (Greenwich date and time, moment, place,
// name), the objects switched on for it, and the positions last computed for
// it. Charts: the three working slots, indexed from 1 (1 natal, 2 transit,
// 3 buffer and row date).
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "chart/object_id.h"
#include "chart/positions.h"

namespace radix {

// The moment and the date fields are set together with SetChartDate or
// SetChartMoment (below), never one without the other.
struct ChartSlot {
  double moment = 0.0;         // Julian centuries from JD 2415020.0, Greenwich
  double geo_longitude = 0.0;  // degrees, east positive
  double geo_latitude = 0.0;   // degrees, north positive
  double time_of_day = 0.0;    // Greenwich decimal hours
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::string name;  // CP866, no spaces
  ObjectMarks marks{};
  ChartPositions positions;  // the last computation's, of this record and these marks
};

// A slot's date fields and its moment change together, through these two
// only, so that they always agree.
// Sets Year, Month, Day and TimeOfDay as given and the Moment they give.
void SetChartDate(ChartSlot& slot, std::int32_t year, std::int32_t month, std::int32_t day, double hour);
// Sets the Moment and the Greenwich date and hour it falls on.
void SetChartMoment(ChartSlot& slot, double moment);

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
