// Chart database files: CP866 text, one record line a line. Reading takes
// CR LF, LF, CR alone and a last line without any end alike (a Ctrl-Z ends the text,
// as on DOS); a line longer than the reader's limit is cut there and the
// rest of it skipped. Appending writes CR LF line ends, never glues the new
// line onto a last line without an end, and leaves the file as it was when
// it fails. Failures come back as data (the file, the operation, the
// system's reason); nothing here halts or shows anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_list.h"
#include "chart/chart_record.h"

namespace radix {

// The longest part of a line that a record picked from a file keeps.
inline constexpr std::size_t kPickedLineLength = 100;
// The most lines read from one file (the number of the line last picked is
// a 16-bit count); the lines after it are not read.
inline constexpr int kDatabaseLinesMax = 65535;
// The largest database file read at all. 65535 lines of the longest part a
// reader keeps, with their CR LF, come to under 7 MB; this is more than any
// chart database holds and still reads in a fraction of a second. A larger
// file is refused before anything of it is read.
inline constexpr std::uintmax_t kDatabaseBytesMax = std::uintmax_t{16} << 20;

struct DatabaseLines {
  // The lines without their ends, each cut to the limit. A file with no
  // line at all gives one empty line; a final line break opens no line.
  std::vector<std::string> lines;
  // Set when the file holds more lines after the max_lines read.
  bool more_lines = false;
  // Set when the file could not be opened or read (the lines are then one
  // empty line) or memory ran out while it was split (the lines split so
  // far are kept). The file is read whole: only files are read, so a
  // directory, a device or a pipe is refused at once (a pipe nobody writes
  // to is not waited on), and so is a file larger than kDatabaseBytesMax.
  std::optional<FileError> error;
};
DatabaseLines ReadDatabaseLines(const std::filesystem::path& file, std::size_t max_length = kPickedLineLength,
                                int max_lines = kDatabaseLinesMax);

// Reads one database line into the record: Name := its first word, the second
// word read as the record data, Moment from the new date fields. False when
// the data does not read: the record then is left exactly as it was (no half
// record).
bool PlaceRecordLine(std::string_view line, ChartRecord& record);

// Appends the line and CR LF to the end of the file, making the file when it
// is missing. When the file does not end with a line break, CR LF goes first
// (a Ctrl-Z that ends the text is taken off first, so the line is not hidden
// behind it). Everything goes out in one write and is flushed before the
// file is closed. On a failure the file is put back to its old length and
// the error says what went wrong (a write past the file-size limit fails
// with EFBIG, as the programs ignore SIGXFSZ, and is taken back alike).
// Only a regular file is appended to: a device (/dev/null, or a link to it)
// or a named pipe is refused ("not a regular file") as the readers refuse
// it, and so is a file with a Ctrl-Z before its last byte (the readers stop
// there, so the new line would never be read). A link to a file is followed;
// a link to nothing is not followed to create a file. An advisory lock
// (flock) is held from the look at the file's end to the end of the append
// or its undo, so programs appending at once each add one whole line.
std::optional<FileError> AppendDatabaseLine(const std::filesystem::path& file, std::string_view line);

}  // namespace radix
