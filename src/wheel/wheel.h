// The chart wheel: a natal chart drawn as astrologers draw it, or a natal
// chart inside its transit chart (a bi-wheel), on an A4 page as a PDF, a PNG
// or an SVG. The zodiac ring with its sign glyphs and degree ticks, the
// Ascendant at the left; the house cusps and their numbers, the four angles
// emphasised and labelled; every computed object at its longitude with its
// glyph, degree and minute (glyphs that would touch spread apart along the
// ring, each with a leader to its true place); the aspects of the chosen
// set as lines across the centre, by kind; a header and a legend in
// Russian. With a transit chart its objects stand on a ring outside the
// zodiac and the lines are its aspects to the natal objects.
//
// The wheel draws computed charts as they are: the positions, the cusps,
// the marks the charts kept (which objects take aspects) and the records
// (the header's name, date and place).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "aspects/aspect_set.h"
#include "canvas/canvas.h"
#include "ephemeris/chart_driver.h"
#include "sphere/calendar.h"

namespace radix::wheel {

// The clock a chart's place kept at its moment, for the header's local time.
struct WheelClock {
  int offset_seconds = 0;        // local time minus Greenwich time
  bool local_mean_time = false;  // the place's own mean time, before standard time
  std::string zone;              // the IANA zone it comes from, "Asia/Kolkata"
  std::string place;             // UTF-8 name of the place of the atlas it was taken from; may be empty
};

struct WheelRequest {
  Chart natal;
  std::optional<Chart> transit;
  // The outer chart is a second person's natal chart (a synastry bi-wheel),
  // not a transit: the header names both charts and both births.
  bool partner = false;
  // The local time of each chart's own place; without one the correction
  // gives the local time.
  std::optional<WheelClock> natal_clock;
  std::optional<WheelClock> transit_clock;
  // The objects of each chart moving backwards along the zodiac: their
  // labels take "℞" (none while the charts carry no speeds).
  ObjectArray<bool> natal_retrograde{};
  ObjectArray<bool> transit_retrograde{};
  AspectSet aspects = kStartAspects;
  // The header names the ephemeris and the houses' latitude (the options
  // are not the defaults).
  bool name_settings = false;
  double greenwich_correction = kStartGreenwichCorrection;  // local time = Greenwich + this many hours
  std::string planet_node_name;  // UTF-8 name of object 30; empty: the catalogue's
  std::vector<std::string> notes;  // UTF-8 lines printed under the wheel
  double cusp_orb = ChartOptions{}.cusp_orb;  // for the houses in the table
  // A positions table and an aspect grid right of the wheel, on a page
  // twice as wide (A3 across, which prints as A4 across at half the size).
  bool table = false;
  canvas::PageFormat format = canvas::PageFormat::kPdf;
  int png_width = 1000;  // pixels across the page
};

inline constexpr int kMinimumPngWidth = 300;
inline constexpr int kMaximumPngWidth = 4000;  // 90 MB of pixels at most

// The page as a file's bytes, or the reason it could not be drawn.
std::optional<std::string> DrawWheel(const WheelRequest& request, std::string& bytes);

}  // namespace radix::wheel
