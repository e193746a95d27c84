/*
 * Keeps the numbered chart list: turns slots into record lines and back, and moves, marks, deletes
 * and bulk-loads entries. The text line is the only stored form, so reading a chart means parsing
 * its line again. Several operations rely on occupied entries having no gap between them, which
 * deletion preserves by shifting later entries down.
 */
#include "chart/chart_list.h"

#include <algorithm>
#include <system_error>

#include "base/text.h"
#include "chart/database_file.h"
#include "chart/record_line.h"
#include "sphere/calendar.h"

namespace radix {

void StoreEntry(ChartList& list, int k, const ChartSlot& slot) { list.Entry(k).text = WholeRecordLine(slot); }

bool AppendEntry(ChartList& list, const ChartSlot& slot) {
  // Tests entry 200 alone, so a list with that entry occupied counts as full even if a lower one
  // is empty.
  if (list.Occupied(kChartListSize)) return false;
  for (int k = 1; k <= kChartListSize; ++k) {
    if (!list.Occupied(k)) {
      StoreEntry(list, k, slot);
      return true;
    }
  }
  return false;
}

bool LoadEntry(const ChartList& list, int k, ChartSlot& slot) {
  if (!list.Occupied(k)) return false;
  const RecordLineWords words = SplitRecordLine(list.Entry(k).text);
  slot.name = words.name;
  if (!ParseRecordLine(words.data, slot)) return false;  // the moment comes with the date
  // The slot's data changed: none of its positions holds any more.
  slot.positions = ChartPositions{};
  return true;
}

std::optional<double> EntryMoment(const ChartList& list, int k) {
  ChartSlot scratch;
  if (!LoadEntry(list, k, scratch)) return std::nullopt;
  return scratch.moment;
}

void DeleteEntry(ChartList& list, int k) {
  if (k < 1 || k > kChartListSize) return;
  // Moving an entry copies its mark and leaves the source's mark set, so the last entry must be
  // reset afterwards.
  for (int e = k; e < kChartListSize; ++e) list.Entry(e) = std::move(list.Entry(e + 1));
  list.Entry(kChartListSize) = ChartListEntry{};
}

void DeleteMarked(ChartList& list) {
  // Every DeleteEntry takes one mark away, so the loop ends.
  for (int k = 3; k <= kChartListSize; ++k)
    while (list.Entry(k).marked) DeleteEntry(list, k);
}

void ClearRecords(ChartList& list) {
  for (int k = 3; k <= kChartListSize; ++k) list.Entry(k) = ChartListEntry{};
  list.list_cursor = 1;
}

void ClearList(ChartList& list) {
  for (auto& entry : list.entries) entry = ChartListEntry{};
  list.list_cursor = 1;
}

void ToggleMark(ChartList& list) {
  auto& entry = list.Entry(std::clamp(list.list_cursor, 1, kChartListSize));
  entry.marked = !entry.marked;
}

void ClearMarks(ChartList& list) {
  for (auto& entry : list.entries) entry.marked = false;
}

bool MoveCursor(ChartList& list, int step) {
  // Only the sign of step counts: +5 also moves by one.
  if (step > 0) {
    if (list.list_cursor >= kChartListSize || !list.Occupied(list.list_cursor + 1)) return false;
    ++list.list_cursor;
    return true;
  }
  if (step < 0 && list.list_cursor > 1) {
    --list.list_cursor;
    return true;
  }
  return false;
}

bool MoveToPlace(ChartList& list, int p, ChartSlot& slot) {
  if (p < 1 || list.list_cursor < p) return false;
  // The exchange stands even when the load then fails and false is returned.
  std::swap(list.Entry(p), list.Entry(list.list_cursor));
  return LoadEntry(list, p, slot);
}

int CountEntries(const ChartList& list) {
  return static_cast<int>(
      std::count_if(list.entries.begin(), list.entries.end(), [](const ChartListEntry& e) { return !e.text.empty(); }));
}

int CountAndClamp(ChartList& list) {
  const int count = CountEntries(list);
  if (count < list.list_cursor) list.list_cursor = std::max(count, 1);
  return count;
}

std::optional<FileError> LoadDatabaseFile(ChartList& list, const std::filesystem::path& file) {
  std::error_code exists_error;
  // This overload does not throw; a path whose status cannot be read counts as absent.
  if (!std::filesystem::exists(file, exists_error)) return std::nullopt;
  int k = 1;
  while (k < kChartListSize && list.Occupied(k)) ++k;
  if (k == kChartListSize) return std::nullopt;  // entries 1..199 are full, whatever entry 200 holds

  const DatabaseLines read = ReadDatabaseLines(file, kLoadedLineLength);
  for (const std::string& line : read.lines) {
    if (k > kChartListSize) break;
    // Only the text is replaced, so a mark already on the entry stays. Whether the entry is
    // occupied is not tested again after the first empty one.
    if (!line.empty()) list.Entry(k++).text = line;  // an empty line opens no gap
  }
  return read.error;
}

}  // namespace radix
