#include "ephemeris/table_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

#include "base/text.h"

namespace radix {

namespace {

// A file's whole contents, or why they cannot be had.
struct FileBytes {
  std::vector<unsigned char> bytes;
  std::string error;  // CP866; empty on success
};

std::string SystemReason(std::string_view operation, int error_number) {
  return std::string(operation) + ": " + Cp866FromUtf8(std::strerror(error_number));
}

std::string PathText(const std::filesystem::path& path) { return Cp866FromUtf8(path.string()); }

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string KindReason(mode_t mode) {
  if (S_ISDIR(mode)) return std::string("это папка, а не файл"_cp);
  if (S_ISFIFO(mode)) return std::string("это канал (FIFO), а не файл"_cp);
  return std::string("это не обычный файл"_cp);
}

// Opened without waiting (a FIFO would block), checked to be a regular file
// of at most max_bytes, then read whole.
FileBytes ReadTableFile(const std::filesystem::path& path, std::size_t max_bytes) {
  FileBytes out;
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    out.error = SystemReason("не открывается"_cp, errno);
    return out;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) {
    out.error = SystemReason("не читается"_cp, errno);
    return out;
  }
  if (!S_ISREG(info.st_mode)) {
    out.error = KindReason(info.st_mode);
    return out;
  }
  const auto size = static_cast<unsigned long long>(info.st_size);
  if (size > max_bytes) {
    out.error = std::string("файл длиннее таблицы ("_cp) + CountWithNoun(size, "байт"_cp, "байта"_cp, "байт"_cp) +
                std::string(", допустимо "_cp) + std::to_string(max_bytes) + ")";
    return out;
  }
  try {
    out.bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    out.error = std::string("не хватает памяти, чтобы его прочесть"_cp);
    return out;
  }
  std::size_t done = 0;
  while (done < out.bytes.size()) {
    const ssize_t n = ::read(file.fd, out.bytes.data() + done, out.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.error = SystemReason("ошибка чтения"_cp, errno);
      out.bytes.clear();
      return out;
    }
    if (n == 0) break;  // shorter now than when it was measured
    done += static_cast<std::size_t>(n);
  }
  out.bytes.resize(done);
  return out;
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
  if (searched.empty()) searched = "-";
  return TableProblem{TableProblemKind::kMissing, std::string(name), {}, std::string("нет в: "_cp) + searched};
}

// At namespace scope: clang 14 leaves a literal operator called inside a
// template's catch block unevaluated at -O2 and the link fails.
constexpr std::string_view kNoMemoryToRead = "не хватает памяти, чтобы его прочесть"_cp;

template <typename Table, typename Parse>
std::optional<TableProblem> LoadTable(const std::filesystem::path& path, std::string_view name, std::size_t max_bytes,
                                      Table& table, Parse parse) {
  table = Table{};
  try {
    FileBytes file = ReadTableFile(path, max_bytes);
    if (!file.error.empty()) return BadFile(name, path, std::move(file.error));
    if (std::optional<std::string> reason = parse(file.bytes, table)) return BadFile(name, path, std::move(*reason));
  } catch (const std::bad_alloc&) {
    table = Table{};
    return BadFile(name, path, std::string(kNoMemoryToRead));
  }
  table.path = path;
  return std::nullopt;
}

template <typename Table, typename Load>
std::optional<TableProblem> FindAndLoad(std::span<const std::filesystem::path> directories, std::string_view name,
                                        Table& table, Load load) {
  const std::optional<std::filesystem::path> path = FindTableFile(directories, name);
  if (!path) return Missing(name, directories);
  return load(*path, table);
}

}  // namespace

std::string TableProblemText(const TableProblem& problem) {
  if (problem.kind == TableProblemKind::kMissing) {
    return std::string("Не могу найти файл "_cp) + problem.file_name + "\r\n(" + problem.reason + ")";
  }
  return std::string("Испорчен файл таблицы "_cp) + problem.file_name + ": " + problem.reason + "\r\n(" +
         PathText(problem.path) + ")";
}

std::optional<TableProblem> LoadPlutoTable(const std::filesystem::path& path, PlutoTable& table) {
  return LoadTable(path, kPlutoFileName, kPlutoBytesMax, table, ParsePlutoTable);
}

std::optional<TableProblem> LoadChironTable(const std::filesystem::path& path, ChironTable& table) {
  return LoadTable(path, kChironFileName, kChironBytesMax, table, ParseChironTable);
}

EphemerisTables LoadEphemerisTables(std::span<const std::filesystem::path> directories, TableChoice choice) {
  EphemerisTables tables;
  if (choice.pluto) tables.pluto_problem = FindAndLoad(directories, kPlutoFileName, tables.pluto, LoadPlutoTable);
  if (choice.chiron) tables.chiron_problem = FindAndLoad(directories, kChironFileName, tables.chiron, LoadChironTable);
  return tables;
}

std::optional<std::filesystem::path> FindTableFile(std::span<const std::filesystem::path> directories,
                                                   std::string_view name) {
  for (const std::filesystem::path& dir : directories) {
    std::error_code ec;
    const std::filesystem::path candidate = dir / std::string(name);
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) continue;
    // Named in full, so that a note says which file it was wherever it is read.
    std::filesystem::path full = std::filesystem::absolute(candidate, ec);
    return ec ? candidate : full.lexically_normal();
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> TableDirectories(const char* radix_data, const std::filesystem::path& executable) {
  std::vector<std::filesystem::path> directories = {std::filesystem::path(".")};
  if (radix_data != nullptr && *radix_data != '\0') directories.emplace_back(radix_data);
  if (!executable.empty()) directories.push_back(executable.parent_path().parent_path() / "share" / "radix");
  return directories;
}

std::vector<std::filesystem::path> ProgramTableDirectories() {
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  return TableDirectories(std::getenv("RADIX_DATA"), ec ? std::filesystem::path() : executable);
}

}  // namespace radix
