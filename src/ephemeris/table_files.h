// Finding and loading the Pluto and Chiron table files, once, for the whole
// run: the program (the workstation at start-up, radix-tool per command)
// calls LoadEphemerisTables and passes the result to every ComputeChart.
//
// A table file is looked for in each directory in turn (base/data_files.h); the first entry of
// that name is the one used, whatever it is: a directory, a FIFO, a file
// that cannot be opened, one longer than the format allows, or one whose
// bytes are not a table is refused with the reason, and nothing else is
// tried. The size is checked before anything is read, a file is read in one
// go, and a failing allocation is a refusal like any other.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/data_files.h"
#include "ephemeris/tables.h"
#include "precise/segment_file.h"

namespace radix {

// Why a table is not there.
enum class TableProblemKind : std::uint8_t {
  kMissing,  // no entry of that name in any of the directories
  kBadFile,  // the entry found was refused
};

struct TableProblem {
  TableProblemKind kind = TableProblemKind::kMissing;
  std::string file_name;       // "pl.dat" or "chiron.dat"
  std::filesystem::path path;  // the entry refused; empty when none was found
  std::string reason;          // CP866: the directories searched, or what is wrong
};

// The problem as a message, CP866, two lines ("\r\n" between them):
//   Не могу найти файл chiron.dat / (нет в: ., /usr/share/radix)
//   Испорчен файл таблицы pl.dat: <reason> / (<path>)
std::string TableProblemText(const TableProblem& problem);

inline constexpr std::string_view kPreciseFileName = "precise.dat";

// The precise ephemeris's segments, as loaded from their file.
struct PreciseTable {
  precise::SegmentFile file;
  std::filesystem::path path;
};

// The loaded tables and, for a table that is not loaded, why.
struct EphemerisTables {
  PlutoTable pluto;
  ChironTable chiron;
  PreciseTable precise;
  std::optional<TableProblem> pluto_problem;    // set exactly when the Pluto table was asked for and is not loaded
  std::optional<TableProblem> chiron_problem;   // the same for Chiron
  std::optional<TableProblem> precise_problem;  // the same for the precise ephemeris
};

// Which tables to load; a table not asked for is neither looked for nor
// reported.
struct TableChoice {
  bool pluto = true;
  bool chiron = true;
  bool precise = false;
  bool any() const { return pluto || chiron || precise; }
};

EphemerisTables LoadEphemerisTables(std::span<const std::filesystem::path> directories, TableChoice choice = {});

// Loads one table from one file (no search).
std::optional<TableProblem> LoadPlutoTable(const std::filesystem::path& path, PlutoTable& table);
std::optional<TableProblem> LoadChironTable(const std::filesystem::path& path, ChironTable& table);
std::optional<TableProblem> LoadPreciseTable(const std::filesystem::path& path, PreciseTable& table);

}  // namespace radix
