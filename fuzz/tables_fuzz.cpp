// Arbitrary bytes as "pl.dat" and as "chiron.dat" in a scratch directory,
// read through the table lookups at moments spread over and around their
// ranges.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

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
  const std::filesystem::path& directory = ScratchDirectory();
  Write(directory / std::string(kPlutoFileName), data, size);
  Write(directory / std::string(kChironFileName), data, size);

  EphemerisTables tables;
  tables.directories = {directory};
  // A moment from the file's first bytes, NaN and infinities included.
  double extra = 0.0;
  if (size >= sizeof extra) std::memcpy(&extra, data, sizeof extra);

  for (double t : {kPlutoFirstMoment, kPlutoLastMoment, 0.5, -0.3, 0.98, extra}) {
    const TableReading pluto = ReadPlutoFile(tables, t);
    if (pluto.status == TableStatus::kFound) Require(t >= kPlutoFirstMoment && t <= kPlutoLastMoment);
  }

  const int first_year = size >= 2 ? data[0] | (data[1] << 8) : 0;
  for (double t : {MomentFromDate(first_year, 1, 1, 0.0), MomentFromDate(first_year, 3, 15, 6.0),
                   MomentFromDate(first_year + 1, 7, 1, 0.0), MomentFromDate(first_year + 40, 12, 31, 23.0),
                   0.0, extra}) {
    const TableReading chiron = ReadChironTable(tables, kChironFileName, t);
    if (chiron.status == TableStatus::kFound) Require(chiron.longitude >= 0.0 && chiron.longitude < 360.0);
  }
  return 0;
}
