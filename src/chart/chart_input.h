// ChartInput: what one chart is computed from, always whole: a record (its
// moment, the Greenwich time of day the houses read, its place, its name
// and date) and the objects wanted (every object whose mark is not
// kMarkOff). It is built from a record, at the record's own time of day, or
// from a moment and a place, the date and the time of day taken from the
// moment; there is no way to set the moment without the hour.
//
//   const ChartInput natal = ChartInput::OfRecord(record, marks);
//   const ChartInput later = natal.MovedTo(natal.moment() + 1.0 / 36525);
#pragma once

#include "chart/chart_record.h"
#include "chart/object_id.h"

namespace radix {

class ChartInput {
 public:
  // The record as it stands, its own time of day included (a record read
  // from a line keeps the hour typed, which its moment rounds).
  static ChartInput OfRecord(const ChartRecord& record, const ObjectMarks& marks);
  // At `moment` (centuries) and the place (degrees, north and east
  // positive), with no name; the date and the hour are the moment's.
  static ChartInput AtMoment(double moment, double geo_latitude, double geo_longitude, const ObjectMarks& marks);

  // The same place, name and objects at another moment, its date and hour
  // the moment's.
  ChartInput MovedTo(double moment) const;
  // The same record with other objects wanted.
  ChartInput WithMarks(const ObjectMarks& marks) const;

  const ChartRecord& record() const { return record_; }
  const ObjectMarks& marks() const { return marks_; }
  double moment() const { return record_.moment; }
  double time_of_day() const { return record_.time_of_day; }  // Greenwich decimal hours
  double geo_latitude() const { return record_.geo_latitude; }
  double geo_longitude() const { return record_.geo_longitude; }

 private:
  ChartInput(const ChartRecord& record, const ObjectMarks& marks) : record_(record), marks_(marks) {}
  ChartRecord record_;
  ObjectMarks marks_;
};

}  // namespace radix
