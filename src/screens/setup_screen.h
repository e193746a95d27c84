// The setup screen (F6): one full-screen form for most of the settings.
// Enter steps the three choice fields (transit aspects, print mode, house
// system) and does nothing on the others; Esc closes the form. The values
// stay for the rest of the run; F2 saves them, with the natal chart's object
// marks, in the preferences file the next start reads (an addition).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "kit/console.h"
#include "screens/main_screen.h"
#include "shell/settings.h"

namespace radix {

inline constexpr std::string_view kSetupTitle = " Установка параметров "_cp;
inline constexpr std::string_view kSetupEscapeHint = "Ecs-Выход"_cp;

// The texts of the choice fields, by the setting's value.
inline constexpr std::array<std::string_view, 4> kTransitAspectModeTexts = {
    "Полное аспектирование"_cp, "При наличии любых аспектов в РАДИКСЕ"_cp,
    "При наличии подоб. аспект. в РАДИКСЕ"_cp, "При наличии соотв. аспектa в РАДИКСЕ"_cp};  // Latin "a"
inline constexpr std::array<std::string_view, 3> kPrintModeTexts = {"ТОЛЬКО КРУГ"_cp, "КРУГ И АСПЕКТЫ"_cp,
                                                                    "ТОЛЬКО АСПЕКТЫ"_cp};
// The house systems' names come from their table (sphere/houses.h).
// The ephemeris (EphemerisTier order) and the latitude of the houses (the
// ephemeris's own, then HouseLatitude order).
inline constexpr std::array<std::string_view, 2> kEphemerisTexts = {"ТЕОРИЯ ПРОГРАММЫ"_cp,
                                                                    "ТОЧНЫЕ (VSOP87, ELP/MPP02)"_cp};
inline constexpr std::array<std::string_view, 3> kHouseLatitudeTexts = {
    "ПО ЭФЕМЕРИДАМ"_cp, "ГЕОЦЕНТРИЧЕСКАЯ"_cp, "ГЕОГРАФИЧЕСКАЯ"_cp};

// The form's fields, numbered from 0 in the order they are added.
enum SetupField : int {
  kBufferDirectoryField = 0,
  kPlutoFromFileField,
  kDatabaseFileField,
  kCuspOrbField,
  kSpreadAngleField,
  kTransitAspectModeField,
  kPrintModeField,
  kHouseSystemField,
  kSphericalGeometryField,
  kCycleCountField,
  kDirectionsField,
  kProgressiveFormatField,
  kPrinterCheckField,
  kEphemerisField,
  kHouseLatitudeField,
  kSetupFieldCount,
};

// The directory of the state-matrix file as the program keeps it: an empty
// one stays empty; one that ends with none of "/", "\" and ":" gets a "/"
// ("/" separates directories here; "\" and ":" are kept as typed). Cut to
// 79 characters.
std::string WithDirectorySeparator(std::string_view directory);

// Edits the settings on the full-screen form until Esc; the screen comes
// back as it was. With `save`, F2 (or Alt-2) calls it with the settings as
// they stand on the form, and editing goes on.
void SetupScreen(kit::Console& console, Settings& settings, const std::function<void(const Settings&)>& save = {});

// F6. A database file changed on the form is the one F7 and Alt-F7 use from
// then on; F7 then starts from its first line.
KeyOutcome OpenSetupScreen(MainScreenContext& context);

}  // namespace radix
