// The chart wheel as the workstation asks for it: what it is drawn from and
// who draws it. Only the rendering program links the drawing library, so
// the workstation's writer (filled in by src/app) starts that program.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "aspects/aspect_set.h"
#include "chart/chart_options.h"
#include "chart/chart_slot.h"
#include "sphere/calendar.h"

namespace radix {

// What the wheel of the view is drawn from: the chart as a record line, the
// transit chart's when the view shows it (a bi-wheel), the objects, the
// chart options and the aspects the view used, and the file.
struct WheelJob {
  std::string natal_line;                  // CP866 "NAME D.M.Y.H:MMSS(LAT,LON)"
  std::optional<std::string> transit_line;
  ObjectMarks marks{};
  ChartOptions options;
  AspectSet aspects;
  std::string chart_zone;  // the natal chart's time zone for the local time, when known ("Asia/Kolkata")
  double greenwich_correction = kStartGreenwichCorrection;  // else local = Greenwich + this many hours
  std::string file;  // CP866; the file system's name is its UTF-8 form
};

// Draws the job's wheel into its file (by starting the program that draws
// wheels); nullopt when the file is written, otherwise why not (UTF-8).
using WheelWriter = std::function<std::optional<std::string>(const WheelJob& job)>;

}  // namespace radix
