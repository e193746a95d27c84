// Arbitrary bytes as a Pluto and as a Chiron table: taken in by the checks
// the program loads its tables with (straight from memory, and once through
// a file in a scratch directory), then read through the lookups at moments
// spread over and around their ranges. An accepted table gives longitudes
// only inside its range, and only in [0, 360) for Chiron.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "ephemeris/table_files.h"
#include "ephemeris/tables.h"
#include "sphere/calendar.h"
#include "fuzz_require.h"

namespace {

const std::filesystem::path& ScratchDirectory() {
  static const std::filesystem::path directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "radix-tables-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return directory;
}

void Write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace radix;
  const std::span<const unsigned char> bytes(data, size);
  PlutoTable pluto;
  const bool pluto_accepted = !ParsePlutoTable(bytes, pluto).has_value();
  Require(pluto_accepted == pluto.Loaded());
  ChironTable chiron;
  const bool chiron_accepted = !ParseChironTable(bytes, chiron).has_value();
  Require(chiron_accepted == chiron.Loaded());

  // The same bytes through the files give the same verdicts.
  const std::filesystem::path& directory = ScratchDirectory();
  Write(directory / std::string(kPlutoFileName), data, size);
  Write(directory / std::string(kChironFileName), data, size);
  const EphemerisTables tables = LoadEphemerisTables(std::span(&directory, 1));
  Require(tables.pluto.Loaded() == pluto_accepted && tables.pluto_problem.has_value() != pluto_accepted);
  Require(tables.chiron.Loaded() == chiron_accepted && tables.chiron_problem.has_value() != chiron_accepted);

  // A moment from the file's first bytes, NaN and infinities included.
  double extra = 0.0;
  if (size >= sizeof extra) std::memcpy(&extra, data, sizeof extra);

  for (double t : {kPlutoFirstMoment, kPlutoLastMoment, 0.5, -0.3, 0.98, extra}) {
    const TableReading reading = ReadPlutoFile(pluto, t);
    if (reading.status == TableStatus::kFound) {
      Require(t >= kPlutoFirstMoment && t <= kPlutoLastMoment);
      Require(std::isfinite(reading.longitude));
    }
  }

  const int first_year = size >= 2 ? data[0] | (data[1] << 8) : 0;
  for (double t : {MomentFromDate(first_year, 1, 1, 0.0), MomentFromDate(first_year, 3, 15, 6.0),
                   MomentFromDate(first_year + 1, 7, 1, 0.0), MomentFromDate(first_year + 40, 12, 31, 23.0),
                   0.0, extra}) {
    const TableReading reading = ReadChironTable(chiron, t);
    if (reading.status == TableStatus::kFound) {
      Require(chiron_accepted);
      Require(reading.longitude >= 0.0 && reading.longitude < 360.0);
    }
  }
  return 0;
}
