/*
 * Checks the bytes of the two monthly tables and interpolates a longitude from three neighbouring
 * months. The parsers validate the whole input, work out the range of moments it covers and only
 * then move the entries into the table. The lookups test the moment against that range, turn it
 * into year and month, take the three entries around it, straighten them across 0 degrees and give
 * them to Polint with the matching first-of-month moments. They leave the table unchanged.
 */
#include "ephemeris/tables.h"

#include <array>
#include <cmath>

#include "base/real6.h"
#include "base/text.h"
#include "sphere/angles.h"
#include "sphere/calendar.h"

namespace radix {

namespace {

// The moments of 0h on the first of the months before, of and after (year, month).
std::array<double, 3> MonthMoments(std::int32_t year, std::int32_t month) {
  // Months differ in length, so the true moments are used rather than equal steps. January and
  // December reach into the neighbouring year: (1950, 1) gives 1 December 1949, 1 January and 1
  // February 1950.
  const double before = month == 1 ? MomentFromDate(year - 1, 12, 1, 0.0) : MomentFromDate(year, month - 1, 1, 0.0);
  const double of = MomentFromDate(year, month, 1, 0.0);
  const double after = month == 12 ? MomentFromDate(year + 1, 1, 1, 0.0) : MomentFromDate(year, month + 1, 1, 0.0);
  return {before, of, after};
}

// Across 0 degrees (a value above 340) the months just past it (below 20)
// are carried on beyond 360, so that the parabola runs smoothly; true when
// that was done.
bool CarryAcrossZero(std::array<double, 3>& ya) {
  // For 358, 359.5, 1 the last value becomes 361; without that the parabola would plunge towards 1
  // through the whole circle. Backward motion works too: 1, 359.5, 358 becomes 361, 359.5, 358.
  if (!(ya[0] > 340.0 || ya[1] > 340.0 || ya[2] > 340.0)) return false;
  bool carried = false;
  for (double& y : ya) {
    if (y < 20.0) {
      y = y + 360.0;
      carried = true;
    }
  }
  return carried;
}

std::string Number(std::size_t n) { return std::to_string(n); }

// "1 байт", "2 байта", "5 байт".
std::string Bytes(std::size_t n) { return CountWithNoun(n, "байт"_cp, "байта"_cp, "байт"_cp); }

}  // namespace

std::optional<PolintResult> Polint(std::span<const double> xa_in, std::span<const double> ya_in, double x) {
  const int n = static_cast<int>(xa_in.size());
  // Four points is the limit because the arrays below have five places and place 0 stays unused.
  if (n < 1 || n > 4 || ya_in.size() != xa_in.size()) return std::nullopt;
  // Indexed from 1, as the tableau is written.
  std::array<double, 5> xa{}, ya{}, c{}, d{};
  for (int i = 1; i <= n; ++i) {
    xa[static_cast<std::size_t>(i)] = xa_in[static_cast<std::size_t>(i - 1)];
    ya[static_cast<std::size_t>(i)] = ya_in[static_cast<std::size_t>(i - 1)];
  }
  int ns = 1;
  double dif = std::fabs(x - xa[1]);
  for (int i = 1; i <= n; ++i) {
    const double dift = std::fabs(x - xa[static_cast<std::size_t>(i)]);
    if (dift < dif) {
      ns = i;
      dif = dift;
    }
    c[static_cast<std::size_t>(i)] = ya[static_cast<std::size_t>(i)];
    d[static_cast<std::size_t>(i)] = ya[static_cast<std::size_t>(i)];
  }
  double y = ya[static_cast<std::size_t>(ns)];
  // From here ns steers the path through the tableau. With three points and the middle one
  // nearest, ns is 1: the first pass takes d[1] and lowers ns to 0, the second takes c[1]. At ns =
  // 0 the test below always chooses c, so d[0] is never read.
  ns = ns - 1;
  double dy = 0.0;
  // Pass m raises the degree by one, making c[i] and d[i] the corrections for points i to i + m.
  // Points (0,0), (1,1), (2,4) at x = 1.5 start from y = 1, add 0.5, then 0.75, and end at 2.25.
  // The columns are overwritten in place, so i must rise: c[i + 1] is still the previous pass's
  // value when read.
  for (int m = 1; m <= n - 1; ++m) {
    for (int i = 1; i <= n - m; ++i) {
      const auto iu = static_cast<std::size_t>(i);
      const double ho = xa[iu] - x;
      const double hp = xa[iu + static_cast<std::size_t>(m)] - x;
      const double w = c[iu + 1] - d[iu];
      double den = ho - hp;
      if (den == 0.0) return std::nullopt;
      den = w / den;
      d[iu] = hp * den;
      c[iu] = ho * den;
    }
    if (2 * ns < n - m) {
      dy = c[static_cast<std::size_t>(ns + 1)];
    } else {
      dy = d[static_cast<std::size_t>(ns)];
      ns = ns - 1;
    }
    y = y + dy;
  }
  return PolintResult{y, dy};
}

std::optional<std::string> ParsePlutoTable(std::span<const unsigned char> bytes, PlutoTable& table) {
  table.values.clear();
  if (bytes.empty()) return std::string("файл пуст"_cp);
  if (bytes.size() > kPlutoBytesMax) {
    return std::string("файл длиннее таблицы ("_cp) + Bytes(bytes.size()) + std::string(", допустимо "_cp) +
           Number(kPlutoBytesMax) + ")";
  }
  if (bytes.size() % 6 != 0) {
    return std::string("длина файла не кратна 6 байтам ("_cp) + Bytes(bytes.size()) + ")";
  }
  if (bytes.size() < kPlutoBytesNeeded) {
    return std::string("файл короче своего диапазона ("_cp) + Bytes(bytes.size()) + std::string(" из "_cp) +
           Number(kPlutoBytesNeeded) + ")";
  }
  std::vector<double> values(bytes.size() / 6);
  for (std::size_t r = 0; r < values.size(); ++r) {
    const double value = DecodeReal6(bytes.data() + 6 * r);
    // Written so that a value that is not a number is refused too.
    if (!(value >= 0.0 && value < 360.0)) {
      return std::string("запись "_cp) + Number(r) + std::string(" - не долгота от 0 до 360"_cp);
    }
    values[r] = value;
  }
  // The last month whose three records the file holds: N - 2.
  const std::size_t last_month = values.size() - 2;
  // 1175 records give last_month 1173, which is 97 years and 9 months after January 1901: 1
  // October 1998.
  table.last_moment = MomentFromDate(static_cast<std::int32_t>(1901 + last_month / 12),
                                     static_cast<std::int32_t>(last_month % 12 + 1), 1, 0.0);
  table.values = std::move(values);
  return std::nullopt;
}

std::optional<std::string> ParseChironTable(std::span<const unsigned char> bytes, ChironTable& table) {
  table.words.clear();
  if (bytes.empty()) return std::string("файл пуст"_cp);
  if (bytes.size() > kChironBytesMax) {
    return std::string("файл длиннее таблицы ("_cp) + Bytes(bytes.size()) + std::string(", допустимо "_cp) +
           Number(kChironBytesMax) + ")";
  }
  if (bytes.size() % 2 != 0) return std::string("нечётная длина файла"_cp);
  const std::size_t n = bytes.size() / 2;
  // The first year and at least one whole year of months.
  if (n < 13) return std::string("в файле нет ни одного полного года"_cp);
  std::vector<std::uint16_t> words(n);
  for (std::size_t k = 0; k < n; ++k) {
    // The low byte comes first. Word 0 is the year and is exempt from the longitude limit; it has
    // its own check below.
    words[k] = static_cast<std::uint16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
    if (k > 0 && words[k] >= kChironTurn) {
      return std::string("слово "_cp) + Number(k) + " (" + Number(words[k]) +
             std::string(") - не долгота: 61200 и больше"_cp);
    }
  }
  const std::int32_t first_year = words[0];
  if (first_year < kChironFirstYearMin || first_year > kChironFirstYearMax) {
    return std::string("первый год "_cp) + Number(words[0]) + std::string(" вне 1..3000"_cp);
  }
  // Months after the last whole year do not extend the range: 30 words hold 29 months and count as
  // 2 years.
  const std::int32_t years = static_cast<std::int32_t>((n - 1) / 12);
  table.first_moment = MomentFromDate(first_year, 1, 1, 0.0) + kChironMargin;
  table.last_moment = MomentFromDate(first_year + years - 1, 12, 31, 0.0) - kChironMargin;
  table.words = std::move(words);
  return std::nullopt;
}

TableReading ReadPlutoFile(const PlutoTable& table, double t) {
  TableReading out;
  // Written so that a moment that is not a number is outside too.
  if (!(t >= kPlutoFirstMoment && t <= table.last_moment)) {
    out.status = TableStatus::kOutOfRange;
    return out;
  }
  if (!table.Loaded()) return out;
  const CalendarDate date = DateFromMoment(t);
  // The index of the month before the moment's month. February 1901 gives 0, so records 0 to 2 are
  // read; October 1998 gives 1172, whose third record, 1174, is the last of 1175.
  const long long first = (static_cast<long long>(date.year) - 1901) * 12 + date.month - 2;
  if (first < 0 || static_cast<std::size_t>(first) + 2 >= table.values.size()) {
    out.status = TableStatus::kOutOfRange;
    return out;
  }
  const auto k = static_cast<std::size_t>(first);
  std::array<double, 3> ya = {table.values[k], table.values[k + 1], table.values[k + 2]};
  const bool across_zero = CarryAcrossZero(ya);
  const std::array<double, 3> xa = MonthMoments(date.year, date.month);
  const std::optional<PolintResult> fit = Polint(xa, ya, t);
  if (!fit) {
    out.status = TableStatus::kOutOfRange;
    return out;
  }
  out.status = TableStatus::kFound;
  out.longitude = across_zero ? Reduce360(fit->y) : fit->y;
  return out;
}

TableReading ReadChironTable(const ChironTable& table, double t) {
  TableReading out;
  // Must come before words[0] is read, which an empty table does not have.
  if (!table.Loaded()) return out;
  const std::size_t n = table.words.size();
  const std::int32_t first_year = table.words[0];
  if (!(t >= table.first_moment && t <= table.last_moment)) {  // NaN is outside too
    out.status = TableStatus::kOutOfRange;
    return out;
  }
  const CalendarDate date = DateFromMoment(t);
  // Word 1 is January of the first year, so this too is the month before: March of that year gives
  // 2, and words 2 to 4 are February to April.
  const long long first = (static_cast<long long>(date.year) - first_year) * 12 + date.month - 1;
  // Index 0 would take the year word for a longitude.
  if (first < 1 || static_cast<std::size_t>(first) + 2 >= n) {
    out.status = TableStatus::kOutOfRange;
    return out;
  }
  const auto k = static_cast<std::size_t>(first);
  std::array<double, 3> ya = {table.words[k] / kChironScale, table.words[k + 1] / kChironScale,
                              table.words[k + 2] / kChironScale};
  // The result can be ignored here because the fit is reduced in either case below.
  CarryAcrossZero(ya);
  const std::array<double, 3> xa = MonthMoments(date.year, date.month);
  const std::optional<PolintResult> fit = Polint(xa, ya, t);
  if (!fit) {
    out.status = TableStatus::kOutOfRange;
    return out;
  }
  out.status = TableStatus::kFound;
  out.longitude = Reduce360(fit->y);
  return out;
}

}  // namespace radix
