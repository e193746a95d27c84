// The database keys of the main screen that work on files: F7 picks one
// record from the database file and places it, Ctrl-F7 chooses another
// database file (and may read all of it into the list), Alt-F7 appends the
// natal chart to the file. Every file failure is shown in a message box
// with the file, the operation and the system's reason; the list, the
// charts and the file then stay as they were.
#pragma once

#include <string_view>

#include "base/cp866.h"
#include "chart/database_file.h"
#include "kit/console.h"
#include "screens/main_screen.h"
#include "shell/program_state.h"

namespace radix {

inline constexpr std::string_view kNoFileMessage = "Нет файла - "_cp;
inline constexpr std::string_view kBadLineMessage = "Ошибка в строке - \r\n"_cp;
inline constexpr std::string_view kDatabaseListTitle = "БАЗА ДАННЫХ ИЗ ФАЙЛА "_cp;
inline constexpr std::string_view kPlaceRecordMenu =
    "ПОМЕСТИЬ ЗАПИСЬ НА 1-Е МЕСТО&ПОМЕСТИЬ ЗАПИСЬ НА 2-Е МЕСТО&ДОБАВИТЬ ЗАПИСЬ@"_cp;
inline constexpr std::string_view kDatabaseFileMenu =
    " ИСПОЛЬЗОВАТЬ ЭТУ БАЗУ ДАННЫХ В ПРОЦЕССЕ РАБОТЫ& ЗАГРУЗИТЬ ВСЮ БАЗУ ДАННЫХ@"_cp;
inline constexpr std::string_view kDatabaseFileMask = "*.dd*";
inline constexpr std::string_view kRecordAddedTitle = " ЗАНЕСЕНА ЗАПИСЬ"_cp;
inline constexpr std::string_view kMoreLinesMessage = "В файле больше 65535 строк; показаны первые 65535"_cp;
static_assert(kDatabaseLinesMax == 65535, "kMoreLinesMessage names the count");

// F7: the lines of the database file in a pick list (the bar on the line
// picked last); the line picked goes into place 1, 2 or the list (through
// slot 3) by a menu. A line that does not read is shown and placed nowhere.
// A file with more lines than the list can hold says so before the list.
void RecordFromDatabaseFile(kit::Console& console, ProgramState& state);
// Ctrl-F7: the "*.dd*" files of the current directory; the one picked
// becomes the database file (F7 starts again on line 1), and a menu offers
// to read the whole of it into the list.
void ChooseDatabaseFile(kit::Console& console, ProgramState& state);
// Alt-F7: the natal chart's line appended to the database file, then shown
// in a box titled " ЗАНЕСЕНА ЗАПИСЬ".
void AppendNatalToDatabaseFile(kit::Console& console, ProgramState& state);

// The three as main-screen actions.
KeyOutcome DatabaseRecordKey(MainScreenContext& context);
KeyOutcome DatabaseFileKey(MainScreenContext& context);
KeyOutcome AppendToDatabaseKey(MainScreenContext& context);

}  // namespace radix
