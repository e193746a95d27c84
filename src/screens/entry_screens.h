// The entry screens of the natal data (F3) and of the start of the transit
// period (Alt-F3), and the prompt for the correction to Greenwich time (F2
// on them). The user types local time and packed hours and degrees
// (D.MMSS); the slot keeps Greenwich time and decimal values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "chart/chart_slot.h"
#include "kit/console.h"
#include "screens/main_screen.h"
#include "shell/program_state.h"

namespace radix {

// Which of a slot's fields an entry screen shows.
struct EntryFields {
  bool name = false;
  bool year = false;
  bool month = false;
  bool day = false;
  bool time = false;
  bool latitude = false;
  bool longitude = false;
};
inline constexpr EntryFields kNatalEntryFields{true, true, true, true, true, true, true};
inline constexpr EntryFields kTransitEntryFields{false, true, true, true, true, false, false};

inline constexpr std::string_view kNatalEntryTitle = "Натальная дата"_cp;
inline constexpr std::string_view kTransitEntryTitle = "Начало транзитной даты"_cp;
inline constexpr int kEntryScreenColumn = 10;
inline constexpr int kEntryScreenRow = 10;

inline constexpr std::string_view kEntryClosingPrompt =
    "Окончив редактирование войдите в это поле и нажмите клавишу ESC"_cp;
inline constexpr std::string_view kNameSpaceMessage =
    "Имя не должно содержать пробелов\r\nИспользуйте знак \"_\"\r\nНапример: Соколов_Петр"_cp;
inline constexpr std::string_view kMessageTitle = "Сообщение"_cp;
inline constexpr std::string_view kGreenwichPromptTitle = "Enter-ВВОД Esc-ВЫХОД"_cp;
inline constexpr std::string_view kGreenwichPromptText = "ВВЕДИТЕ ПОПРАВКУ НА ГРИНВИЧ "_cp;
inline constexpr std::string_view kLatitudeRangeMessage = "Широта должна быть от -90 до 90 градусов"_cp;
inline constexpr std::string_view kLongitudeRangeMessage = "Долгота должна быть от -180 до 180 градусов"_cp;
// The name stored when the name field is left empty.
inline constexpr std::string_view kEmptyName = "NonName";

// The frame's title: the title alone, or with the correction when the time
// is shown ("Натальная дата  ПОПРАВКА НА ГРИНВИЧ=3 ЧАС."), cut to 60.
std::string EntryFrameTitle(std::string_view title, bool time_shown, double correction);

// The message for a day the month does not have.
std::string NoSuchDayMessage(std::int32_t year, std::int32_t month);

// Edits the shown fields of the slot on a framed form whose top-left corner
// is (column, row). The date and time are shown in local time (Greenwich +
// correction) and the time, latitude and longitude in packed form; F2 edits
// the correction on the way. Editing ends with Esc unless the name has a
// space, the date does not exist or the latitude or longitude (its minutes
// taken as typed, 60 or more too) lies past 90 or 180 degrees: these are
// refused with a message and that field is edited again. Then
// the slot gets the Greenwich date and time (and the Moment from them), the
// decimal latitude and longitude, and the name ("NonName" when empty). The
// screen comes back as it was.
//
// With an atlas, F4 (or Alt-4) on a form that shows the place picks the
// place from it (screens/place_search.h): latitude and longitude, and the
// correction in force there at the date and time on the form.
void EntryScreen(kit::Console& console, int column, int row, std::string_view title, ChartSlot& slot,
                 const EntryFields& shown, double& greenwich_correction, AtlasState* atlas = nullptr);

// A one-field box (20, 11)-(55, 13) that edits the correction (-24..24)
// until Esc; the screen comes back as it was.
void GreenwichPrompt(kit::Console& console, double& greenwich_correction);

// F3: the natal data into slot 1, then entry 1 of the list from it.
KeyOutcome EnterNatalData(MainScreenContext& context);
// Alt-F3: the transit start into slot 2 (a day of 1 becomes 2), then entry
// 2 of the list from it.
KeyOutcome EnterTransitData(MainScreenContext& context);

}  // namespace radix
