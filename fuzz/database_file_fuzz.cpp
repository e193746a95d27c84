// Arbitrary bytes as a chart database file: read as F7 reads it, loaded into
// the chart list as Ctrl-F7 does, every loaded entry read into a chart, and
// a line appended. Lines never hold their line ends or pass their limit, the
// list never has a gap or more than its 200 entries, a line that does not
// read leaves the chart as it was, and an appended line comes back as the
// file's last line behind the lines that were there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_list.h"
#include "chart/database_file.h"
#include "chart/record_line.h"
#include "fuzz_require.h"

namespace {

const std::filesystem::path& ScratchFile() {
  static const std::filesystem::path file = [] {
    // In memory where there is a memory file system: the appends are flushed.
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
    std::string pattern = (base / "radix-database-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern) / "FAST.ddd";
  }();
  return file;
}

void Write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CheckLines(const radix::DatabaseLines& read, std::size_t limit) {
  Require(!read.error.has_value());
  Require(!read.lines.empty());
  for (const std::string& line : read.lines) {
    Require(line.size() <= limit);
    Require(line.find('\n') == std::string::npos);
    Require(line.find('\x1a') == std::string::npos);
  }
}

// A chart that fails to read is left exactly as it was.
void CheckPlacing(const std::string& line) {
  using namespace radix;
  ChartSlot slot;
  slot.name = "Before";
  slot.day = 9;
  slot.geo_latitude = 9.0;
  const ChartSlot before = slot;
  if (!PlaceRecordLine(line, slot)) {
    Require(slot.name == before.name && slot.day == before.day && slot.month == before.month &&
            slot.year == before.year && slot.geo_latitude == before.geo_latitude &&
            slot.geo_longitude == before.geo_longitude && slot.time_of_day == before.time_of_day);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace radix;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path& file = ScratchFile();
  Write(file, bytes);

  const DatabaseLines picked = ReadDatabaseLines(file);
  CheckLines(picked, kPickedLineLength);
  CheckLines(ReadDatabaseLines(file, kLoadedLineLength), kLoadedLineLength);

  ChartList list;
  list.Entry(1).text = "NonName 2.4.1963.1:3000(55.0000,37.0000)";
  list.Entry(2).text = "Transit 20.11.1991.0:0000(55.0000,37.0000)";
  Require(!LoadDatabaseFile(list, file).has_value());
  bool gap = false;
  for (int k = 1; k <= kChartListSize; ++k) {
    const bool occupied = list.Occupied(k);
    Require(!(gap && occupied));  // no entry after an empty one
    gap = gap || !occupied;
    if (!occupied) continue;
    Require(list.Entry(k).text.size() <= kLoadedLineLength);
    ChartSlot slot;
    (void)LoadEntry(list, k, slot);
    CheckPlacing(list.Entry(k).text);
  }
  for (const std::string& line : picked.lines) CheckPlacing(line);

  // Appending: the new line is the last one a reader sees, behind the lines
  // that were there. A Ctrl-Z before the last byte ends the text for every
  // reader, so such a file takes no line and stays as it was. (A CR makes
  // the comparison a matter of the reader's rules for it.)
  const std::string appended = "Added 1.1.2000.12:0000(51.3000,0.0000)";
  const std::size_t ctrl_z = bytes.find('\x1a');
  const bool hidden_end = ctrl_z != std::string_view::npos && ctrl_z + 1 < size;
  const bool refused = AppendDatabaseLine(file, appended).has_value();
  Require(refused == hidden_end);
  const DatabaseLines after = ReadDatabaseLines(file);
  CheckLines(after, kPickedLineLength);
  if (hidden_end) {
    Require(after.lines == picked.lines);
    return 0;
  }
  Require(after.lines.back() == appended);
  if (bytes.find('\r') == std::string_view::npos && ctrl_z == std::string_view::npos) {
    std::vector<std::string> expected = size == 0 ? std::vector<std::string>{} : picked.lines;
    expected.push_back(appended);
    Require(after.lines == expected);
  }
  return 0;
}
