// The natal chart the workstation starts with, for the tests and benchmarks
// of the computation half: "NonName", 2 April 1963 at 1.5 h Greenwich, 55 N
// 37 E, standard object set 1, nothing computed yet.
#pragma once

#include "chart/catalogue.h"
#include "chart/chart_input.h"

namespace radix::testing {

inline ChartRecord StartUpNatalRecord() {
  ChartRecord natal;
  natal.name = "NonName";
  SetChartDate(natal, 1963, 4, 2, 1.5);
  natal.geo_latitude = 55.0;
  natal.geo_longitude = 37.0;
  return natal;
}

// Its record with standard object set 1.
inline ChartInput StartUpNatalInput() { return ChartInput::OfRecord(StartUpNatalRecord(), StandardObjectSet(1)); }

}  // namespace radix::testing
