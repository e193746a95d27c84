// ChartList: the chart database list the main screen shows (drawn by
// screens/chart_list_view.h). 200 entries numbered 1 to 200, each an
// optional record line (empty = no record) and a
// mark. Entries 1 and 2 always hold the lines of the natal and the transit
// chart; the records from entry 3 on are contiguous (there are no gaps).
// ListCursor is the highlighted entry.
//
// The operations keep to that shape: entries are only ever stored in place,
// appended at the first empty entry, or deleted with the ones after them
// moving down.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "base/file_error.h"
#include "chart/chart_slot.h"

namespace radix {

inline constexpr int kChartListSize = 200;

struct ChartListEntry {
  std::string text;  // a whole record line (CP866, up to 255); empty = no record
  bool marked = false;
};

struct ChartList {
  std::array<ChartListEntry, kChartListSize> entries{};  // entry k at index k - 1
  int list_cursor = 1;                                   // ListCursor, 1..200

  // Entry k, 1..200 (throws std::out_of_range outside).
  ChartListEntry& Entry(int k) { return entries.at(static_cast<std::size_t>(k - 1)); }
  const ChartListEntry& Entry(int k) const { return entries.at(static_cast<std::size_t>(k - 1)); }
  // False for an empty entry and for a number outside 1..200.
  bool Occupied(int k) const { return k >= 1 && k <= kChartListSize && !Entry(k).text.empty(); }
};

// Shown by the caller when AppendEntry finds the list full.
inline constexpr std::string_view kListFullMessage = "Количество карт не должно превышать 200"_cp;

// Entry k := Name + " " + FormatRecordLine of the slot; the mark stays.
void StoreEntry(ChartList& list, int k, const ChartSlot& slot);
// Stores the slot into the first empty entry. False (nothing stored) when
// entry 200 is occupied: the list is full.
bool AppendEntry(ChartList& list, const ChartSlot& slot);
// Loads entry k into the slot: Name := the first word of the line, the
// second word read as the record data; then Moment from the new date fields
// and every longitude not computed. False when the entry is empty or its
// data does not read; the name and the fields read before the fault are
// kept then, and Moment and the longitudes stay as they were. Marks are
// never touched.
bool LoadEntry(const ChartList& list, int k, ChartSlot& slot);
// The Moment entry k stands for, read as LoadEntry reads it into a scratch
// record; nullopt when the entry is empty or does not read.
std::optional<double> EntryMoment(const ChartList& list, int k);

// Empties entry k, clears its mark and moves entries k+1..200 one place
// down, so that the empty entry ends at 200. Nothing for k outside 1..200.
void DeleteEntry(ChartList& list, int k);
// Deletes every marked entry from 3 on (a marked entry that moves into a
// deleted place is deleted as well). Entries 1 and 2 stay.
void DeleteMarked(ChartList& list);
// Empties entries 3..200 and clears their marks; ListCursor := 1.
void ClearRecords(ChartList& list);
// Empties all 200 entries and marks; ListCursor := 1.
void ClearList(ChartList& list);

// Inverts the mark of the ListCursor entry (any entry, 1 and 2 included).
void ToggleMark(ChartList& list);
// Clears all 200 marks.
void ClearMarks(ChartList& list);

// step +1: to the next entry unless it is empty or the cursor is on 200.
// step -1: to the entry before unless the cursor is on 1. True when the
// cursor moved (the list then wants drawing again).
bool MoveCursor(ChartList& list, int step);
// p = 1 or 2. Nothing when ListCursor < p (false). Otherwise entries p and
// ListCursor exchange text and mark, entry p is loaded into the slot and
// the result is LoadEntry's.
bool MoveToPlace(ChartList& list, int p, ChartSlot& slot);

// The number of occupied entries.
int CountEntries(const ChartList& list);
// CountEntries, with ListCursor brought down to it when it lies beyond (never
// below 1). Returns the count.
int CountAndClamp(ChartList& list);

// The longest part of a database line that the list keeps.
inline constexpr std::size_t kLoadedLineLength = 80;
// Reads a whole database file into the list: from the first empty entry
// among 1..199 on, each line of the file (its first 80 characters; the rest
// of a longer line is skipped; CR LF, LF, CR or a Ctrl-Z ending the text as on
// DOS) becomes the text of the next entry, until the file ends or entry 200
// is filled. Empty lines are passed over, so no gap opens in the list.
// Nothing happens when the file does not exist or entries 1..199 are all
// occupied. A file that exists but cannot be read gives the error; the
// entries read before it stay.
std::optional<FileError> LoadDatabaseFile(ChartList& list, const std::filesystem::path& file);

}  // namespace radix
