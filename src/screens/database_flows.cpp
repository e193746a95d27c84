/*
 * Moves chart records between the database file on disk and the charts and chart list held in the
 * program state. The settings keep the file's name in CP866, and the picking and appending paths
 * convert it through one helper before they touch the disk. A picked line is first parsed into a
 * chart slot and goes from there into the list, so the slot is the source of the list entry. The
 * key handlers at the end pass the console and state on to these flows.
 */
#include "screens/database_flows.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "chart/chart_list.h"
#include "chart/database_file.h"
#include "chart/record_line.h"
#include "kit/file_picker.h"
#include "kit/menus.h"
#include "shell/services.h"

namespace radix {

namespace {

constexpr int kMessageColumn = 30;
constexpr int kMessageRow = 10;
constexpr std::uint8_t kMessageAttribute = 0x40;
constexpr int kMenuColumn = 15;
constexpr int kMenuRow = 4;
constexpr std::uint8_t kMenuAttribute = 0x30;
constexpr std::uint8_t kMenuBarAttribute = 0x47;

// The database file as the file system names it (the setting is CP866; a
// name without a directory part is looked for in the current directory).
std::filesystem::path HostPath(std::string_view cp866_name) { return std::filesystem::path(Cp866ToUtf8(cp866_name)); }

void ShowMessage(kit::Console& console, std::string_view text) {
  ShowMessageBox(console, text, kMessageColumn, kMessageRow, kMessageAttribute, kMessageAttribute, "");
}

void ShowFileError(kit::Console& console, const FileError& error) {
  ShowMessage(console, FileErrorText(error));
}

// The picked line into slot c (1, 2 or 3); then into entry c, or appended
// to the list for c = 3.
void PlaceLine(kit::Console& console, ProgramState& state, const std::string& line, int c) {
  // The menu choice c serves as both slot index and list entry number, so choice 2 fills slot 2
  // and then entry 2, while 3 has no fixed entry and is appended. When the list is full, slot 3
  // still holds the new record.
  ChartSlot& slot = state.charts[c];
  if (!PlaceRecordLine(line, slot)) {
    ShowMessage(console, std::string(kBadLineMessage) + line);
    return;
  }
  slot.positions = ChartPositions{};  // of the record it replaced
  if (c != kBufferSlot) {
    StoreEntry(state.chart_list, c, slot);
  } else if (!AppendEntry(state.chart_list, slot)) {
    ShowMessageBox(console, kListFullMessage, 15, 10, 0x4E, 0x4E, "");
  }
}

}  // namespace

void RecordFromDatabaseFile(kit::Console& console, ProgramState& state) {
  const std::string name = state.settings.database_file;
  const std::filesystem::path file = HostPath(name);
  // The error_code overload does not throw; a path that cannot be queried gives false and gets the
  // same message as a missing file.
  std::error_code exists_error;
  if (!std::filesystem::exists(file, exists_error)) {
    ShowMessage(console, std::string(kNoFileMessage) + name);
    return;
  }
  const DatabaseLines read = ReadDatabaseLines(file);
  if (read.error) {
    ShowFileError(console, *read.error);
    return;
  }
  if (read.more_lines) ShowMessage(console, kMoreLinesMessage);
  const std::vector<std::string>& lines = read.lines;
  const int count = static_cast<int>(lines.size());
  int picked = std::clamp(state.database_file_line, 1, count);
  const auto item_text = [&lines](int item) { return lines[static_cast<std::size_t>(item - 1)]; };
  if (!kit::PickListWindow(console, 2, 2, 78, 24, 1, count, item_text, std::string(kDatabaseListTitle) + name, picked))
    return;
  // Remembered before the placing menu, so leaving that menu still keeps the bar here for the next
  // time.
  state.database_file_line = picked;
  const int c = kit::PopupMenu(console, kPlaceRecordMenu, "", kMenuColumn, kMenuRow, kMenuAttribute, kMenuBarAttribute, 1);
  if (c < 1 || c > kChartSlotCount) return;
  PlaceLine(console, state, lines[static_cast<std::size_t>(picked - 1)], c);
}

void ChooseDatabaseFile(kit::Console& console, ProgramState& state) {
  kit::FilePickOptions options;
  options.mask = std::string(kDatabaseFileMask);
  const std::optional<kit::PickedFile> picked = kit::PickFile(console, options);
  if (!picked) return;
  // Tested before the settings change, so a refused name leaves the previous database file in use.
  if (HostPath(picked->cp866_name) != std::filesystem::path(picked->host_name)) {
    // F7 and Alt-F7 could never find the file again by its CP866 name.
    ShowFileError(console, FileError{picked->host_name, "open", "the name has characters CP866 lacks"});
    return;
  }
  state.settings.database_file = picked->cp866_name;
  state.database_file_line = 1;
  // The new file is already in force here; only choice 2 goes on to load it into the list.
  if (kit::PopupMenu(console, kDatabaseFileMenu, "", kMenuColumn, kMenuRow, kMenuAttribute, kMenuBarAttribute, 1) != 2)
    return;
  if (const auto error = LoadDatabaseFile(state.chart_list, picked->host_name)) ShowFileError(console, *error);
}

void AppendNatalToDatabaseFile(kit::Console& console, ProgramState& state) {
  const std::string line = WholeRecordLine(state.charts[kNatalSlot]);
  if (const auto error = AppendDatabaseLine(HostPath(state.settings.database_file), line)) {
    ShowFileError(console, *error);
    return;
  }
  ShowMessageBox(console, line, 5, 10, 0x30, 0x30, kRecordAddedTitle);
}

KeyOutcome DatabaseRecordKey(MainScreenContext& context) {
  RecordFromDatabaseFile(context.console, context.state);
  // Reported as handled even when the user cancelled or an error was shown.
  return KeyOutcome::kHandled;
}

KeyOutcome DatabaseFileKey(MainScreenContext& context) {
  ChooseDatabaseFile(context.console, context.state);
  return KeyOutcome::kHandled;
}

KeyOutcome AppendToDatabaseKey(MainScreenContext& context) {
  AppendNatalToDatabaseFile(context.console, context.state);
  return KeyOutcome::kHandled;
}

}  // namespace radix
