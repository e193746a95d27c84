#include "ephemeris/tables.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/real6.h"
#include "base/text.h"
#include "sphere/angles.h"
#include "sphere/calendar.h"

namespace radix {

namespace {

// The whole file, or the reason it cannot be read.
struct FileBytes {
  std::vector<unsigned char> bytes;
  std::string error;  // empty on success
};

FileBytes ReadWholeFile(const std::filesystem::path& path) {
  FileBytes out;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.error = std::string("не открывается: ") + std::strerror(errno);
    return out;
  }
  out.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    out.error = std::string("ошибка чтения: ") + std::strerror(errno);
    out.bytes.clear();
  }
  return out;
}

std::string FileNameText(const std::filesystem::path& path) { return Cp866FromUtf8(path.filename().string()); }

// The moments of 0h on the first of the months before, of and after (year, month).
std::array<double, 3> MonthMoments(std::int32_t year, std::int32_t month) {
  const double before = month == 1 ? MomentFromDate(year - 1, 12, 1, 0.0) : MomentFromDate(year, month - 1, 1, 0.0);
  const double of = MomentFromDate(year, month, 1, 0.0);
  const double after = month == 12 ? MomentFromDate(year + 1, 1, 1, 0.0) : MomentFromDate(year, month + 1, 1, 0.0);
  return {before, of, after};
}

std::optional<TableProblem> LoadPlutoTable(PlutoTable& table, const std::filesystem::path& path) {
  table = PlutoTable{};
  FileBytes file = ReadWholeFile(path);
  const std::string name = FileNameText(path);
  if (!file.error.empty()) return TableProblem{name, Cp866FromUtf8(file.error)};
  if (file.bytes.empty()) return TableProblem{name, std::string("файл пуст"_cp)};
  if (file.bytes.size() < kPlutoBytesNeeded) {
    return TableProblem{name, std::string("файл короче своего диапазона ("_cp) + std::to_string(file.bytes.size()) +
                                  std::string(" байт из "_cp) + std::to_string(kPlutoBytesNeeded) + ")"};
  }
  const std::size_t records = file.bytes.size() / 6;
  table.values.reserve(records);
  for (std::size_t r = 0; r < records; ++r) table.values.push_back(DecodeReal6(file.bytes.data() + 6 * r));
  table.path = path;
  return std::nullopt;
}

}  // namespace

std::optional<PolintResult> Polint(std::span<const double> xa_in, std::span<const double> ya_in, double x) {
  const int n = static_cast<int>(xa_in.size());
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
  ns = ns - 1;
  double dy = 0.0;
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

std::string TableProblemText(const TableProblem& problem) {
  return std::string("Испорчен файл таблицы "_cp) + problem.file_name + ": " + problem.reason;
}

std::vector<std::filesystem::path> DefaultTableDirectories() {
  return {std::filesystem::path("."), std::filesystem::path(RADIX_DATA_DIR),
          std::filesystem::path(RADIX_SOURCE_DATA_DIR)};
}

std::optional<std::filesystem::path> FindTableFile(const EphemerisTables& tables, std::string_view name) {
  for (const std::filesystem::path& dir : tables.directories) {
    std::error_code ec;
    std::filesystem::path candidate = dir / std::string(name);
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

TableReading ReadPlutoFile(EphemerisTables& tables, double t) {
  TableReading out;
  // Written so that a moment that is not a number is outside too.
  if (!(t >= kPlutoFirstMoment && t <= kPlutoLastMoment)) {
    out.status = TableStatus::kOutOfRange;
    return out;
  }
  PlutoTable& table = tables.pluto;
  if (table.path.empty()) {
    const std::optional<std::filesystem::path> path = FindTableFile(tables, kPlutoFileName);
    if (!path) {
      out.status = TableStatus::kMissing;
      return out;
    }
    if (std::optional<TableProblem> problem = LoadPlutoTable(table, *path)) {
      out.status = TableStatus::kBadFile;
      out.problem = std::move(problem);
      return out;
    }
  }
  const CalendarDate date = DateFromMoment(t);
  const long long first = (static_cast<long long>(date.year) - 1901) * 12 + date.month - 2;
  if (first < 0 || static_cast<std::size_t>(first) + 2 >= table.values.size()) {
    out.status = TableStatus::kOutOfRange;
    return out;
  }
  const auto k = static_cast<std::size_t>(first);
  const std::array<double, 3> ya = {table.values[k], table.values[k + 1], table.values[k + 2]};
  const std::array<double, 3> xa = MonthMoments(date.year, date.month);
  const std::optional<PolintResult> fit = Polint(xa, ya, t);
  if (!fit) {
    out.status = TableStatus::kOutOfRange;
    return out;
  }
  out.status = TableStatus::kFound;
  out.longitude = fit->y;
  return out;
}

std::optional<TableProblem> LoadChironTable(EphemerisTables& tables, std::string_view name,
                                            const std::filesystem::path& path) {
  ChironTable& table = tables.chiron;
  table.file_name.clear();
  table.words.clear();
  FileBytes file = ReadWholeFile(path);
  const std::string text = FileNameText(path);
  if (!file.error.empty()) return TableProblem{text, Cp866FromUtf8(file.error)};
  if (file.bytes.empty()) return TableProblem{text, std::string("файл пуст"_cp)};
  if (file.bytes.size() % 2 != 0) return TableProblem{text, std::string("нечётная длина файла"_cp)};
  const std::size_t n = file.bytes.size() / 2;
  // The first year and at least one whole year of months.
  if (n < 13) return TableProblem{text, std::string("в файле нет ни одного полного года"_cp)};
  table.words.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    table.words[k] = static_cast<std::uint16_t>(file.bytes[2 * k] | (file.bytes[2 * k + 1] << 8));
  }
  const std::int32_t first_year = table.words[0];
  const std::int32_t years = static_cast<std::int32_t>((n - 1) / 12);
  table.first_moment = MomentFromDate(first_year, 1, 1, 0.0) + kChironMargin;
  table.last_moment = MomentFromDate(first_year + years - 1, 12, 31, 0.0) - kChironMargin;
  table.file_name = CutTo(name, 50);
  return std::nullopt;
}

TableReading ReadChironTable(EphemerisTables& tables, std::string_view name, double t) {
  TableReading out;
  ChironTable& table = tables.chiron;
  if (table.file_name.empty()) {
    const std::optional<std::filesystem::path> path = FindTableFile(tables, name);
    if (!path) {
      out.status = TableStatus::kMissing;
      return out;
    }
    if (!table.failed_path.empty() && table.failed_path == *path) {
      out.status = TableStatus::kBadFile;
      return out;
    }
    if (std::optional<TableProblem> problem = LoadChironTable(tables, name, *path)) {
      table.failed_path = *path;
      out.status = TableStatus::kBadFile;
      out.problem = std::move(problem);
      return out;
    }
  }
  const std::size_t n = table.words.size();
  const std::int32_t first_year = table.words[0];
  if (!(t >= table.first_moment && t <= table.last_moment)) {  // NaN is outside too
    out.status = TableStatus::kOutOfRange;
    return out;
  }
  const CalendarDate date = DateFromMoment(t);
  const long long first = (static_cast<long long>(date.year) - first_year) * 12 + date.month - 1;
  if (first < 1 || static_cast<std::size_t>(first) + 2 >= n) {
    out.status = TableStatus::kOutOfRange;
    return out;
  }
  const auto k = static_cast<std::size_t>(first);
  std::array<double, 3> ya = {table.words[k] / kChironScale, table.words[k + 1] / kChironScale,
                              table.words[k + 2] / kChironScale};
  // Across 0 degrees the months just past it are carried on beyond 360.
  if (ya[0] > 340.0 || ya[1] > 340.0 || ya[2] > 340.0) {
    for (double& y : ya) {
      if (y < 20.0) y = y + 360.0;
    }
  }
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
