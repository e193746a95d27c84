// The Pluto and Chiron tables: monthly longitudes for 0h Greenwich on the
// first of every month, read from "pl.dat" (one Real6 per month from January
// 1901, no header) and "chiron.dat" (16-bit little-endian words: the first
// year, then the longitude in 1/170 degree per month from January of that
// year). A longitude at a moment is the quadratic through the months before,
// of and after the moment (Neville's algorithm, POLINT).
//
// Each table is loaded into memory once and kept in EphemerisTables, a plain
// struct owned by the caller. Files are looked up in the current directory,
// then in the installed data directory, then in the source tree's data/ (for
// a build that is not installed); the first existing file is the one used.
//
// A table file that is empty, unreadable or shorter than the range it has to
// cover is a bad file: the lookup fails, nothing is read past its end, and
// the first failing lookup carries a TableProblem the caller can show.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp866.h"

namespace radix {

inline constexpr std::string_view kPlutoFileName = "pl.dat";
inline constexpr std::string_view kChironFileName = "chiron.dat";

// Shown (once) when the Pluto table is asked for and no "pl.dat" exists; the
// message box stands at column 20, row 11, attributes 0x4E and 0x43, no title.
inline constexpr std::string_view kPlutoFileMissingMessage =
    "Не могу найти файл Pl.dat !\r\nПоложение ПЛУТОНА вычисляю сама."_cp;
inline constexpr int kPlutoMessageColumn = 20;
inline constexpr int kPlutoMessageRow = 11;
inline constexpr std::uint8_t kPlutoMessageAttribute = 0x4E;
inline constexpr std::uint8_t kPlutoMessageFrameAttribute = 0x43;

// The Pluto table covers the moments from 1901 February 1, 0h to 1998
// October 1, 0h (both inside); it needs the records of January 1901 to
// November 1998. The bounds are those two instants exactly (Julian Days
// 2415416.5 and 2451087.5): the rounded decimals 0.010855578371 and
// 0.98747433265 would shut out 1901 February 1, 0h itself, which lies
// 2e-14 below the first.
inline constexpr double kPlutoFirstMoment = (2415416.5 - 2415020.0) / 36525.0;
inline constexpr double kPlutoLastMoment = (2451087.5 - 2415020.0) / 36525.0;
inline constexpr std::size_t kPlutoRecordsNeeded = 1175;
inline constexpr std::size_t kPlutoBytesNeeded = kPlutoRecordsNeeded * 6;

// Chiron's table stops 80 days inside its first and last year.
inline constexpr double kChironMargin = 80 * 0.00002737850787;
inline constexpr double kChironScale = 170.0;

// Neville's algorithm: the value at x of the polynomial of degree n - 1
// through the n = xa.size() points (xa[i], ya[i]), n from 1 to 4, and the
// last correction dy. The start is the point nearest to x (the first of
// equal distances). nullopt when two abscissae are equal (the table lookups
// never pass such points) or the sizes are wrong.
struct PolintResult {
  double y;
  double dy;
};
std::optional<PolintResult> Polint(std::span<const double> xa, std::span<const double> ya, double x);

// A bad table file: its name and what is wrong with it (CP866 texts).
struct TableProblem {
  std::string file_name;
  std::string reason;
};
// "Испорчен файл таблицы chiron.dat: <reason>", for a message box.
std::string TableProblemText(const TableProblem& problem);

struct PlutoTable {
  std::filesystem::path path;  // the loaded file; empty when not loaded
  std::vector<double> values;  // longitude per month from January 1901, degrees
};

struct ChironTable {
  std::string file_name;             // the name the table was loaded by; empty = nothing loaded
  std::vector<std::uint16_t> words;  // the file's words in file order (N of them)
  double first_moment = 0.0;         // the range, from the first year and N, 80 days
  double last_moment = 0.0;          // inside its first and last whole year
  std::filesystem::path failed_path;  // a bad file already reported: not tried again
};

// The directories searched for table files: ".", the installed data
// directory, the source tree's data/.
std::vector<std::filesystem::path> DefaultTableDirectories();

struct EphemerisTables {
  std::vector<std::filesystem::path> directories = DefaultTableDirectories();
  PlutoTable pluto;
  ChironTable chiron;
};

// The first existing regular file of that name in tables.directories.
std::optional<std::filesystem::path> FindTableFile(const EphemerisTables& tables, std::string_view name);

enum class TableStatus : std::uint8_t {
  kFound,       // longitude is set
  kOutOfRange,  // the moment lies outside the table
  kMissing,     // no such file in any of the directories
  kBadFile,     // the file is empty, unreadable or too short
};

struct TableReading {
  TableStatus status = TableStatus::kMissing;
  double longitude = 0.0;               // degrees, when status is kFound
  std::optional<TableProblem> problem;  // a newly found bad file
};

// Pluto's longitude at t from "pl.dat", not reduced. The range is tested
// first: a moment outside it fails without looking for the file. The table is
// loaded at the first lookup that needs it and kept; a missing or bad file is
// looked for again at the next call (the chart driver switches the setting
// off, so that happens only when the user switches it on again).
TableReading ReadPlutoFile(EphemerisTables& tables, double t);

// Loads the Chiron table from `path` into tables.chiron under `name`. A bad
// file leaves the table empty and returns the problem.
std::optional<TableProblem> LoadChironTable(EphemerisTables& tables, std::string_view name,
                                            const std::filesystem::path& path);

// Chiron's longitude at t in [0, 360). The first call that finds the file
// loads it; it is then used for the rest of the run. While no file exists
// every call looks again. A bad file is reported once and not read again.
TableReading ReadChironTable(EphemerisTables& tables, std::string_view name, double t);

}  // namespace radix
