/*
 * Turns a wheel job into a command line and has a separate program draw it. The words are built
 * first, without starting anything; the launching step then puts the program's path in front,
 * starts the child, waits a limited time and turns the way it ended into either nothing or a
 * one-line reason. The record lines and the file name are held in CP866 and converted to UTF-8 on
 * the way out. Success is read from the child's status alone.
 */
#include "app/wheel_launcher.h"

#include <cmath>
#include <cstring>

#include "aspects/aspect_catalogue.h"
#include "base/child_process.h"
#include "base/cp866.h"
#include "base/text.h"

namespace radix {

namespace {

constexpr int kWaitMilliseconds = 20000;

// Every object is listed whatever its mark, as its position in the ObjectAt order, "=" and the
// mark, with commas between.
std::string MarkList(const ObjectMarks& marks) {
  std::string list;
  for (int k = 0; k < kObjectCount; ++k) {
    if (k > 0) list += ',';
    list += std::to_string(k) + "=" + std::to_string(marks[ObjectAt(k)]);
  }
  return list;
}

std::string AspectList(const AspectSet& aspects) {
  std::string list;
  // Stops at 18 because catalogue rows 19 and 20 hold markers instead of angles.
  for (AspectNumber k = 1; k <= 18; ++k) {
    if (!aspects.Contains(k)) continue;
    if (!list.empty()) list += ',';
    list += std::to_string(k);
  }
  return list;
}

}  // namespace

std::vector<std::string> WheelToolArguments(const WheelJob& job) {
  std::vector<std::string> words = {"wheel", Cp866ToUtf8(job.natal_line)};
  if (job.transit_line) {
    words.push_back("--transit");
    words.push_back(Cp866ToUtf8(*job.transit_line));
  }
  const ChartOptions& options = job.options;
  words.insert(words.end(), {"--marks", MarkList(job.marks), "--houses",
                             std::to_string(static_cast<int>(options.house_system)), "--cusp-orb",
                             FormatFixed(options.cusp_orb, 0, 4), "--node-planet",
                             std::to_string(options.node_planet ? Index(*options.node_planet) : 0)});
  if (options.pluto_from_file) words.push_back("--pluto-table");
  if (options.ephemeris == EphemerisTier::kPrecise) words.insert(words.end(), {"--ephemeris", "precise"});
  if (options.house_latitude) {
    words.push_back("--house-latitude");
    words.push_back(*options.house_latitude == HouseLatitude::kGeographic ? "geographic" : "geocentric");
  }
  // The header's local time: the chart's zone, else the correction in hours
  // and minutes (5:30 for India).
  if (!job.chart_zone.empty()) {
    words.push_back("--chart-zone");
    words.push_back(job.chart_zone);
  } else {
    words.push_back("--correction");
    // Rounded to whole minutes before the split, so that a carry reaches the hours: 5.999 gives
    // 360 minutes and "6", never "5:60". -5.5 gives 330 and "-5:30", and a negative value that
    // rounds to 0 gets no minus sign.
    const long minutes = std::lround(std::fabs(job.greenwich_correction) * 60.0);
    std::string hours = (job.greenwich_correction < 0 && minutes > 0 ? "-" : "") + std::to_string(minutes / 60);
    if (minutes % 60 != 0) hours += (minutes % 60 < 10 ? ":0" : ":") + std::to_string(minutes % 60);
    words.push_back(hours);
  }
  // An empty set has no list: the wheel then draws the default aspects.
  if (const std::string aspects = AspectList(job.aspects); !aspects.empty()) {
    words.push_back("--aspects");
    words.push_back(aspects);
  }
  words.push_back("-o");
  words.push_back(Cp866ToUtf8(job.file));
  return words;
}

std::optional<std::string> WriteWheelWith(const std::filesystem::path& tool, const WheelJob& job) {
  const std::string program = tool.string();
  std::vector<std::string> argv = WheelToolArguments(job);
  // WheelToolArguments leaves out the program itself, which has to come first in an argv.
  argv.insert(argv.begin(), program);
  ChildProcess child;
  if (const int error = child.Start(argv, ChildInput::kNothing))
    return "cannot start " + program + ": " + std::strerror(error);
  const ChildEnd end = child.Wait([](int waited_ms) { return waited_ms < kWaitMilliseconds; });
  if (!end.ended) {
    child.Kill();
    return program + " gave no answer within " + std::to_string(kWaitMilliseconds / 1000) + " s";
  }
  const std::optional<std::string> failure = ChildFailure(end.status);
  if (!failure) return std::nullopt;
  // What the tool wrote on stderr says more than its status, so the status wording is used only
  // when stderr stayed empty.
  if (!child.ErrorText().empty()) return FirstReasonLine(child.ErrorText());
  return program + " " + *failure;
}

std::optional<std::string> WriteWheelWithTool(const WheelJob& job) {
  std::error_code error;
  // On Linux this link names the running executable, so the tool is found whatever the working
  // directory or PATH.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "cannot find the running program: " + error.message();
  return WriteWheelWith(self.parent_path() / "radix-tool", job);
}

}  // namespace radix
