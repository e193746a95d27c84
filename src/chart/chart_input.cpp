/*
 * Builds chart inputs from a record and object marks: taken as given, made for a moment and place,
 * or derived from an existing input, which stays unchanged because MovedTo alters a copy.
 */
#include "chart/chart_input.h"

namespace radix {

ChartInput ChartInput::OfRecord(const ChartRecord& record, const ObjectMarks& marks) { return {record, marks}; }

ChartInput ChartInput::AtMoment(double moment, double geo_latitude, double geo_longitude, const ObjectMarks& marks) {
  ChartRecord record;
  SetChartMoment(record, moment);
  record.geo_latitude = geo_latitude;
  record.geo_longitude = geo_longitude;
  return {record, marks};
}

ChartInput ChartInput::MovedTo(double moment) const {
  ChartRecord record = record_;
  SetChartMoment(record, moment);
  return {record, marks_};
}

ChartInput ChartInput::WithMarks(const ObjectMarks& marks) const { return {record_, marks}; }

}  // namespace radix
