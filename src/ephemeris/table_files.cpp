/*
 * Turns data files on disk into in-memory tables, and turns each way that can fail into a CP866
 * message. A search picks one path per table, then a shared loader reads the bytes under a size
 * limit and hands them to that table's parser. Throughout, an empty optional means success and a
 * filled one carries the refusal. Failures are returned per table, so one refused file does not
 * stop the others from loading.
 */
#include "ephemeris/table_files.h"

#include <cstring>
#include <new>
#include <system_error>

#include "base/data_files.h"
#include "base/file_error.h"
#include "base/file_read.h"
#include "base/text.h"

namespace radix {

namespace {

// The system's reason in the workstation's words ("не открывается: нет
// такого файла или папки").
std::string SystemReason(std::string_view operation, int error_number) {
  // The system's text is converted because `operation` is already CP866; joining it unconverted
  // would mix two encodings in one message.
  return std::string(operation) + ": " + Cp866FromUtf8(SystemReasonText(error_number));
}

std::string PathText(const std::filesystem::path& path) { return Cp866FromUtf8(path.string()); }

std::string KindReason(FileKind kind) {
  if (kind == FileKind::kDirectory) return std::string("это папка, а не файл"_cp);
  if (kind == FileKind::kPipe) return std::string("это канал (FIFO), а не файл"_cp);
  return std::string("это не обычный файл"_cp);
}

// Shared by the reader's own out-of-memory fault and the bad_alloc handler in LoadTable, so both
// give the same wording.
constexpr std::string_view kNoMemoryToRead = "не хватает памяти, чтобы его прочесть"_cp;

// Why a table file that could not be read whole is refused, in the words of
// the table notes.
std::string ReadFaultReason(const FileRead& file, std::uintmax_t max_bytes) {
  switch (file.fault) {
    case FileReadFault::kOpen:
      return SystemReason("не открывается"_cp, file.error_number);
    case FileReadFault::kStat:
      return SystemReason("не читается"_cp, file.error_number);
    case FileReadFault::kNotRegular:
      return KindReason(file.kind);
    case FileReadFault::kTooLarge:
      // The three noun forms follow Russian counting (1 байт, 2 байта, 5 байт). For the Pluto
      // table the limit printed is 65535 * 6 = 393210.
      return std::string("файл длиннее таблицы ("_cp) + CountWithNoun(file.size, "байт"_cp, "байта"_cp, "байт"_cp) +
             std::string(", допустимо "_cp) + std::to_string(max_bytes) + ")";
    case FileReadFault::kNoMemory:
      return std::string(kNoMemoryToRead);
    case FileReadFault::kRead:
      return SystemReason("ошибка чтения"_cp, file.error_number);
    // LoadTable asks for a reason only when there is a fault, so it never gets the empty string
    // below.
    case FileReadFault::kNone:
      break;
  }
  return {};
}

TableProblem BadFile(std::string_view name, const std::filesystem::path& path, std::string reason) {
  return TableProblem{TableProblemKind::kBadFile, std::string(name), path, std::move(reason)};
}

TableProblem Missing(std::string_view name, std::span<const std::filesystem::path> directories) {
  std::string searched;
  for (const std::filesystem::path& dir : directories) {
    if (!searched.empty()) searched += ", ";
    searched += PathText(dir);
  }
  // With no directories to list, a dash keeps the message from ending in nothing.
  if (searched.empty()) searched = "-";
  return TableProblem{TableProblemKind::kMissing, std::string(name), {}, std::string("нет в: "_cp) + searched};
}

// Reads, checks and parses one file into `table`. `parse` returns a reason to refuse the bytes, or
// nullopt to accept them. `path` is stored only after success, so a refused table has an empty
// one.
template <typename Table, typename Parse>
std::optional<TableProblem> LoadTable(const std::filesystem::path& path, std::string_view name, std::size_t max_bytes,
                                      Table& table, Parse parse) {
  // Clears whatever an earlier load left, so a failed reload cannot leave old values behind.
  table = Table{};
  try {
    const FileRead file = ReadWholeFile(path, max_bytes);
    if (file.fault != FileReadFault::kNone) return BadFile(name, path, ReadFaultReason(file, max_bytes));
    // This is a view into `file`, which is destroyed at the end of the try block, so a parser must
    // not keep the span itself.
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(file.bytes.data()),
                                               file.bytes.size());
    if (std::optional<std::string> reason = parse(bytes, table)) return BadFile(name, path, std::move(*reason));
  } catch (const std::bad_alloc&) {
    // The allocation may have failed halfway through parsing, so the partly filled table is
    // dropped.
    table = Table{};
    return BadFile(name, path, std::string(kNoMemoryToRead));
  }
  table.path = path;
  return std::nullopt;
}

// When nothing is found, `table` is left as it was; clearing happens only inside `load`.
template <typename Table, typename Load>
std::optional<TableProblem> FindAndLoad(std::span<const std::filesystem::path> directories, std::string_view name,
                                        Table& table, Load load) {
  const std::optional<std::filesystem::path> path = FindDataFile(directories, name);
  if (!path) return Missing(name, directories);
  return load(*path, table);
}

// Why the precise ephemeris's file is refused.
std::optional<std::string> ParsePreciseTable(std::span<const unsigned char> bytes, PreciseTable& table) {
  const std::optional<precise::SegmentFileError> error = precise::SegmentFile::FromBytes(bytes, table.file);
  if (!error) return std::nullopt;
  switch (error->problem) {
    case precise::SegmentFileProblem::kNotEphemeris:
      return std::string("это не файл эфемерид"_cp);
    case precise::SegmentFileProblem::kBadLayout:
      return std::string("оглавление не сходится с длиной файла"_cp);
    case precise::SegmentFileProblem::kShortRange:
      return std::string("не покрывает 1800-2399 годы"_cp);
    case precise::SegmentFileProblem::kNotFinite:
      return std::string("коэффициент - не число"_cp);
    // Shares the general "cannot be read" reason after the switch.
    case precise::SegmentFileProblem::kRead:
      break;
  }
  return std::string("не читается"_cp);
}

}  // namespace

std::string TableProblemText(const TableProblem& problem) {
  if (problem.kind == TableProblemKind::kMissing) {
    return std::string("Не могу найти файл "_cp) + problem.file_name + "\r\n(" + problem.reason + ")";
  }
  // Only this kind prints a path, since a missing file has none.
  return std::string("Испорчен файл таблицы "_cp) + problem.file_name + ": " + problem.reason + "\r\n(" +
         PathText(problem.path) + ")";
}

// Messages carry the standard file name even if `path` ends in another one; the path itself is
// shown separately.
std::optional<TableProblem> LoadPlutoTable(const std::filesystem::path& path, PlutoTable& table) {
  return LoadTable(path, kPlutoFileName, kPlutoBytesMax, table, ParsePlutoTable);
}

std::optional<TableProblem> LoadChironTable(const std::filesystem::path& path, ChironTable& table) {
  return LoadTable(path, kChironFileName, kChironBytesMax, table, ParseChironTable);
}

std::optional<TableProblem> LoadPreciseTable(const std::filesystem::path& path, PreciseTable& table) {
  return LoadTable(path, kPreciseFileName, precise::kSegmentFileMaxBytes, table, ParsePreciseTable);
}

EphemerisTables LoadEphemerisTables(std::span<const std::filesystem::path> directories, TableChoice choice) {
  EphemerisTables tables;
  // An unset problem means the table was either loaded or not asked for, so callers that need the
  // table must check it as well.
  if (choice.pluto) tables.pluto_problem = FindAndLoad(directories, kPlutoFileName, tables.pluto, LoadPlutoTable);
  if (choice.chiron) tables.chiron_problem = FindAndLoad(directories, kChironFileName, tables.chiron, LoadChironTable);
  if (choice.precise)
    tables.precise_problem = FindAndLoad(directories, kPreciseFileName, tables.precise, LoadPreciseTable);
  return tables;
}

}  // namespace radix
