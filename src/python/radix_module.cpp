// The Python module radix: one chart from a record line (the name and the
// data, as radix-tool chart takes it; UTF-8 text or CP866 bytes) or from a
// moment (Julian centuries from JD 2415020.0) and a place, computed as
// radix-tool batch computes a row: the default marks, the objects a row
// holds, the twelve cusps, each object's daily motion.
//
//   import radix
//   c = radix.chart("NonName 2.4.1963.1:3000(55.0000,37.0000)")
//   c.positions["Sun"], c.speeds["Moon"], c.cusps[0], c.to_dict()
//
// to_dict() is the row radix-tool batch --format jsonl --speeds writes
// (without its file and line). A chart that cannot be had raises
// radix.Error, whose `code` names the problem ("bad_record", ...), with its
// `field` and `value`, and the English words of radix-tool as its message.
// The tables (chiron.dat, pl.dat) are looked for in the current folder,
// RADIX_DATA, share/radix beside the interpreter, then share/radix beside
// the module's folder or one of the folders above it (the build tree's
// link, prefix/share/radix of an installed module).
#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "base/cp866.h"
#include "base/data_files.h"
#include "base/result.h"
#include "chart/catalogue.h"
#include "chart/chart_record.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/table_files.h"
#include "events/motion.h"
#include "events/position_source.h"
#include "front/problem_words.h"
#include "front/rows.h"
#include "jobs/chart_source.h"
#include "jobs/job.h"

namespace py = pybind11;

namespace radix {
namespace {

// The name of each problem code, as radix.Error's `code`.
const char* ProblemCodeName(ProblemCode code) {
  switch (code) {
    case ProblemCode::kCannotOpen: return "cannot_open";
    case ProblemCode::kCannotRead: return "cannot_read";
    case ProblemCode::kCannotWrite: return "cannot_write";
    case ProblemCode::kCannotFlush: return "cannot_flush";
    case ProblemCode::kCannotReplace: return "cannot_replace";
    case ProblemCode::kCannotClose: return "cannot_close";
    case ProblemCode::kCannotCreateFolder: return "cannot_create_folder";
    case ProblemCode::kNotAFolder: return "not_a_folder";
    case ProblemCode::kNotRegularFile: return "not_regular_file";
    case ProblemCode::kSymbolicLink: return "symbolic_link";
    case ProblemCode::kFileExists: return "file_exists";
    case ProblemCode::kFileTooLarge: return "file_too_large";
    case ProblemCode::kFileMissing: return "file_missing";
    case ProblemCode::kFileDamaged: return "file_damaged";
    case ProblemCode::kOutOfMemory: return "out_of_memory";
    case ProblemCode::kUnknownOption: return "unknown_option";
    case ProblemCode::kMissingValue: return "missing_value";
    case ProblemCode::kRepeatedOption: return "repeated_option";
    case ProblemCode::kBadValue: return "bad_value";
    case ProblemCode::kOutOfRange: return "out_of_range";
    case ProblemCode::kMissingArgument: return "missing_argument";
    case ProblemCode::kExtraArgument: return "extra_argument";
    case ProblemCode::kConflictingOptions: return "conflicting_options";
    case ProblemCode::kBadRecord: return "bad_record";
    case ProblemCode::kRecordEmpty: return "record_empty";
    case ProblemCode::kRecordWithoutDate: return "record_without_date";
    case ProblemCode::kRecordCharacters: return "record_characters";
    case ProblemCode::kRecordTooLong: return "record_too_long";
    case ProblemCode::kRecordOutsideCalendar: return "record_outside_calendar";
    case ProblemCode::kRecordBeyondTheories: return "record_beyond_theories";
    case ProblemCode::kTableNotLoaded: return "table_not_loaded";
    case ProblemCode::kNoHousesAtPole: return "no_houses_at_pole";
    case ProblemCode::kOppositePlaces: return "opposite_places";
  }
  return "unknown";
}

// A problem carried out of the computation to be raised as radix.Error.
struct ProblemRaised {
  Problem problem;
};

Problem ArgumentProblem(ProblemCode code, std::string field, std::string value = {}) {
  Problem problem;
  problem.code = code;
  problem.field = std::move(field);
  problem.value = std::move(value);
  return problem;
}

// The folders the tables are looked for in (see the top of this file).
std::vector<std::filesystem::path> ModuleDataDirectories() {
  std::vector<std::filesystem::path> directories = ProgramDataDirectories();
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&ModuleDataDirectories), &info) == 0 || !info.dli_fname) return directories;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(info.dli_fname, ec).parent_path();
  for (int up = 0; up < 5 && !folder.empty(); ++up) {
    const std::filesystem::path shared = folder / "share" / "radix";
    if (std::filesystem::is_directory(shared, ec)) {
      directories.push_back(shared);
      break;
    }
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return directories;
}

// One chart as the module gives it: the row's objects, the computed chart,
// their motions and the notes.
struct PythonChart {
  std::vector<ObjectId> objects;
  Chart chart;
  ObjectArray<double> motions{};
  std::vector<std::string> notes;
  BatchColumns columns;
};

// The objects of radix-tool batch's rows by default (standard set 1).
std::vector<ObjectId> RowObjects() { return DefaultObjects(StandardObjectSet(1), ChartOptions{}); }

// Computes the chart of a source (its marks those of the rows) with the
// default chart options, as radix-tool batch's rows; a source that does not
// read gives its problem.
Result<PythonChart> ComputePythonChart(const ChartSource& source) {
  JobRequest request;
  request.natal = source;
  std::vector<std::string> source_notes;
  ChartRecord record;
  if (Status read = ReadChartSource(request.natal, record, source_notes); !read) return read.problem();
  const TableChoice choice = JobTables(request);
  const EphemerisTables tables =
      choice.any() ? LoadEphemerisTables(ModuleDataDirectories(), choice) : EphemerisTables{};
  const JobResult job = RunChartJob(request, tables);
  if (job.refused) return *job.refused;
  PythonChart chart{RowObjects(), *job.natal, {}, job.source_notes, {}};
  for (const std::string& line : ChartNoteLines(job.notes))
    chart.notes.push_back(line.starts_with("note: ") ? line.substr(6) : line);
  chart.motions =
      ChartDailyMotions(chart.chart.positions, chart.chart.input.moment(), TheorySource(request.options, tables));
  chart.columns.format = BatchFormat::kJsonl;
  chart.columns.objects = chart.objects;
  chart.columns.cusp_orb = request.options.cusp_orb;
  chart.columns.origin = false;
  chart.columns.speeds = true;
  chart.columns.settings = NamesSettings(request.options);
  return chart;
}

py::object LongitudeValue(Longitude longitude) {
  return longitude.computed() ? py::object(py::float_(longitude.degrees())) : py::object(py::none());
}

// The source radix.chart's arguments give, or the problem with them.
Result<ChartSource> SourceOfArguments(const std::optional<std::string>& line, std::optional<double> moment,
                                      std::optional<double> lat, std::optional<double> lon) {
  const ObjectMarks marks = ComputedMarks(StandardObjectSet(1), RowObjects());
  if (line && moment) return ArgumentProblem(ProblemCode::kConflictingOptions, "line", "moment");
  if (line && (lat || lon)) return ArgumentProblem(ProblemCode::kConflictingOptions, "line", lat ? "lat" : "lon");
  if (line) return ChartSource::RecordLine(*line, marks);
  if (!moment) return ArgumentProblem(ProblemCode::kMissingArgument, "line");
  if (!std::isfinite(*moment) || std::fabs(*moment) > kToolMomentLimit)
    return ArgumentProblem(ProblemCode::kOutOfRange, "moment", std::to_string(*moment));
  const double latitude = lat.value_or(0.0);
  const double longitude = lon.value_or(0.0);
  if (!(latitude >= -90.0 && latitude <= 90.0))
    return ArgumentProblem(ProblemCode::kOutOfRange, "lat", std::to_string(latitude));
  if (!(longitude >= -180.0 && longitude <= 180.0))
    return ArgumentProblem(ProblemCode::kOutOfRange, "lon", std::to_string(longitude));
  ChartRecord fields;
  fields.name = "NonName";
  SetChartMoment(fields, *moment);
  fields.geo_latitude = latitude;
  fields.geo_longitude = longitude;
  return ChartSource::Fields(fields, marks);
}

PythonChart ChartOfArguments(const std::optional<std::string>& line, std::optional<double> moment,
                             std::optional<double> lat, std::optional<double> lon) {
  Result<ChartSource> source = SourceOfArguments(line, moment, lat, lon);
  if (!source) throw ProblemRaised{source.problem()};
  std::optional<Result<PythonChart>> chart;
  {
    py::gil_scoped_release unlocked;
    chart.emplace(ComputePythonChart(*source));
  }
  if (!*chart) throw ProblemRaised{chart->problem()};
  return std::move(**chart);
}

// name -> value for each of the row's objects.
template <class Value>
py::dict ByObject(const PythonChart& chart, Value value) {
  py::dict out;
  for (const ObjectId object : chart.objects) out[py::str(std::string(ObjectRecordOf(object).name))] = value(object);
  return out;
}

}  // namespace
}  // namespace radix

PYBIND11_MODULE(radix, m) {
  using namespace radix;
  m.doc() = "Charts of the Radix engine: radix.chart(line) or radix.chart(moment=T, lat=X, lon=Y)";
  py::object error = py::exception<ProblemRaised>(m, "Error", PyExc_ValueError);
  py::register_exception_translator([](std::exception_ptr raised) {
    try {
      if (raised) std::rethrow_exception(raised);
    } catch (const ProblemRaised& e) {
      const py::object type = py::module_::import("radix").attr("Error");
      py::object instance = type(py::str(ProblemText(e.problem)));
      instance.attr("code") = ProblemCodeName(e.problem.code);
      instance.attr("field") = py::str(e.problem.field);
      instance.attr("value") = py::bytes(e.problem.value).attr("decode")("utf-8", "backslashreplace");
      PyErr_SetObject(type.ptr(), instance.ptr());
    }
  });

  py::class_<PythonChart>(m, "Chart")
      .def_property_readonly("name", [](const PythonChart& c) { return Cp866ToUtf8(c.chart.record().name); })
      .def_property_readonly("moment", [](const PythonChart& c) { return c.chart.input.moment(); })
      .def_property_readonly("latitude", [](const PythonChart& c) { return c.chart.input.geo_latitude(); })
      .def_property_readonly("longitude", [](const PythonChart& c) { return c.chart.input.geo_longitude(); })
      .def_property_readonly("positions",
                             [](const PythonChart& c) {
                               return ByObject(c, [&](ObjectId o) { return LongitudeValue(c.chart.positions[o]); });
                             })
      .def_property_readonly("speeds",
                             [](const PythonChart& c) {
                               return ByObject(c, [&](ObjectId o) {
                                 const double v = c.motions[o];
                                 return std::isfinite(v) ? py::object(py::float_(v)) : py::object(py::none());
                               });
                             })
      .def_property_readonly("signs",
                             [](const PythonChart& c) {
                               return ByObject(c, [&](ObjectId o) { return ShownSign(c.chart.positions[o]); });
                             })
      .def_property_readonly("houses",
                             [](const PythonChart& c) {
                               return ByObject(c, [&](ObjectId o) {
                                 return HouseOf(c.chart, c.chart.positions[o], c.columns.cusp_orb);
                               });
                             })
      .def_property_readonly("cusps",
                             [](const PythonChart& c) {
                               py::list cusps;
                               for (int k = 1; k <= 12; ++k) cusps.append(LongitudeValue(c.chart.positions.cusp(k)));
                               return cusps;
                             })
      .def_property_readonly("notes", [](const PythonChart& c) { return c.notes; })
      .def("to_dict",
           [](const PythonChart& c) {
             std::string row;
             AppendBatchRow(c.columns, {}, 0, c.chart, row, &c.motions);
             return py::module_::import("json").attr("loads")(py::str(row));
           })
      .def("__repr__", [](const PythonChart& c) {
        return "<radix.Chart " + Cp866ToUtf8(c.chart.record().name) + " moment " + std::to_string(c.chart.input.moment()) + ">";
      });

  m.def("chart", &ChartOfArguments, py::arg("line") = py::none(), py::kw_only(), py::arg("moment") = py::none(),
        py::arg("lat") = py::none(), py::arg("lon") = py::none(),
        "The chart of a record line \"NAME D.M.Y.H:MMSS(LAT,LON)\", or of a moment (Julian centuries from "
        "JD 2415020.0) at latitude lat and longitude lon (degrees, default 0)");
  (void)error;
}
