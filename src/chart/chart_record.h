// ChartRecord: what a chart's line of the database holds and the entry
// forms type: the Greenwich date and time, the moment they give, the place
// and the name.
#pragma once

#include <cstdint>
#include <string>

namespace radix {

// The moment and the date fields are set together with SetChartDate or
// SetChartMoment (below), never one without the other.
struct ChartRecord {
  double moment = 0.0;         // Julian centuries from JD 2415020.0, Greenwich
  double geo_longitude = 0.0;  // degrees, east positive
  double geo_latitude = 0.0;   // degrees, north positive
  double time_of_day = 0.0;    // Greenwich decimal hours
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::string name;  // CP866, no spaces
};

// A record's date fields and its moment change together, through these two
// only, so that they always agree.
// Sets Year, Month, Day and TimeOfDay as given and the Moment they give.
void SetChartDate(ChartRecord& record, std::int32_t year, std::int32_t month, std::int32_t day, double hour);
// Sets the Moment and the Greenwich date and hour it falls on.
void SetChartMoment(ChartRecord& record, double moment);

}  // namespace radix
