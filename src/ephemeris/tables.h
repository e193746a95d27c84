// The Pluto and Chiron tables: monthly longitudes for 0h Greenwich on the
// first of every month, read from "pl.dat" (one Real6 per month from January
// 1901, no header) and "chiron.dat" (16-bit little-endian words: the first
// year, then the longitude in 1/170 degree per month from January of that
// year). A longitude at a moment is the quadratic through the months before,
// of and after the moment (Neville's algorithm, POLINT).
//
// The tables are loaded once by the program (ephemeris/table_files.h) into
// EphemerisTables; the lookups here are pure functions of a loaded table and
// a moment. A table's bytes are checked whole before it is accepted: a file
// of the wrong length or with a value that is not a longitude is refused,
// with the reason.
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

// What is said (once) when Pluto is asked for from its table and no "pl.dat"
// is found.
inline constexpr std::string_view kPlutoFileMissingMessage =
    "Не могу найти файл Pl.dat !\r\nПоложение ПЛУТОНА вычисляю сама."_cp;

// The Pluto table's range follows its file: record r is month r from
// January 1901, and a lookup reads the months before, of and after the
// moment, so the range runs from 1901 February 1, 0h to 0h on the first of
// the last month whose following record the file still holds (both
// inside). A file must hold at least the 1175 records of January 1901 to
// November 1998; that file's range ends at 1998 October 1, 0h, and this
// is also the range while no table is loaded (a moment inside it asks for
// the table, one outside it never does). The bounds are instants exactly
// (Julian Days 2415416.5 and 2451087.5): the rounded decimals
// 0.010855578371 and 0.98747433265 would shut out 1901 February 1, 0h
// itself, which lies 2e-14 below the first.
inline constexpr double kPlutoFirstMoment = (2415416.5 - 2415020.0) / 36525.0;
inline constexpr double kPlutoLastMoment = (2451087.5 - 2415020.0) / 36525.0;
inline constexpr std::size_t kPlutoRecordsNeeded = 1175;
inline constexpr std::size_t kPlutoBytesNeeded = kPlutoRecordsNeeded * 6;

// Either table counts its entries in 16 bits: at most 65535 records of 6
// bytes, or 65535 words of 2. A longer file is refused before it is read.
inline constexpr std::size_t kTableEntriesMax = 65535;
inline constexpr std::size_t kPlutoBytesMax = kTableEntriesMax * 6;
inline constexpr std::size_t kChironBytesMax = kTableEntriesMax * 2;

// Chiron's table stops 80 days inside its first and last year. Its words
// are 1/170 degree: 61200 would be a whole turn. Its first year lies in the
// years the program takes dates for.
inline constexpr double kChironMargin = 80 * 0.00002737850787;
inline constexpr double kChironScale = 170.0;
inline constexpr std::uint16_t kChironTurn = 61200;
inline constexpr int kChironFirstYearMin = 1;
inline constexpr int kChironFirstYearMax = 3000;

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

struct PlutoTable {
  std::filesystem::path path;  // the file it was read from
  std::vector<double> values;  // longitude per month from January 1901, degrees; empty = no table
  double last_moment = kPlutoLastMoment;  // the range's end, from the number of records
  bool Loaded() const { return !values.empty(); }
};

struct ChironTable {
  std::filesystem::path path;        // the file it was read from
  std::vector<std::uint16_t> words;  // the file's words in file order (N of them); empty = no table
  double first_moment = 0.0;         // the range, from the first year and N, 80 days
  double last_moment = 0.0;          // inside its first and last whole year
  bool Loaded() const { return !words.empty(); }
};

// A table's bytes checked and taken in; on a refusal the table stays empty
// and the reason (CP866) is returned.
std::optional<std::string> ParsePlutoTable(std::span<const unsigned char> bytes, PlutoTable& table);
std::optional<std::string> ParseChironTable(std::span<const unsigned char> bytes, ChironTable& table);

enum class TableStatus : std::uint8_t {
  kFound,       // longitude is set
  kOutOfRange,  // the moment lies outside the table
  kNoTable,     // no table is loaded
};

struct TableReading {
  TableStatus status = TableStatus::kNoTable;
  double longitude = 0.0;  // degrees, when status is kFound
};

// Pluto's longitude at t, not reduced (unless the three months straddle 0
// degrees: then, as for Chiron, the months past it are carried on beyond 360
// and the result is reduced). A moment outside the range (or not a number)
// is kOutOfRange whether a table is loaded or not.
TableReading ReadPlutoFile(const PlutoTable& table, double t);

// Chiron's longitude at t in [0, 360).
TableReading ReadChironTable(const ChironTable& table, double t);

}  // namespace radix
