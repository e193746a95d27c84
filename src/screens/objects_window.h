// The objects window of F2: the 31 objects of the natal chart in two
// columns with the label of each one's mark. Space steps the mark under the
// bar (0, 1, 9, 17, back to 0), Ins loads one of the five standard object
// sets, F2 chooses the planet whose node object 30 stands for (and names
// object 30 after it), Esc closes the window.
#pragma once

#include <string>
#include <string_view>

#include "base/cp866.h"
#include "chart/catalogue.h"
#include "chart/chart_slot.h"
#include "kit/console.h"
#include "screens/main_screen.h"
#include "shell/program_state.h"
#include "shell/settings.h"

namespace radix {

inline constexpr std::string_view kObjectsWindowTitle = "Учет об\"ектов в радиксе"_cp;
inline constexpr std::string_view kStandardObjectSetMenu =
    "Стандартный набор - 1&Стандартный набор - 2&Стандартный набор - 3&Стандартный набор - 4&"
    "Стандартный набор - 5@"_cp;
inline constexpr std::string_view kNodePlanetMenu =
    "Меркурия&Венеры&Марса&Юпитера&Сатурна&Урана&Нептуна&Плутона@"_cp;
inline constexpr std::string_view kNodePlanetMenuTitle = " УЗЛЫ "_cp;

// The mark after one Space: 0 -> 1 -> 9 -> 17 -> 0 (anything else -> 0).
ObjectMark NextObjectMark(ObjectMark mark);
// An item of the window: the full name padded to 13, then the mark's label.
std::string ObjectItemText(ObjectId object, ObjectMark mark, const ObjectNames& names);
// Object 30 becomes the node of planet (Mercury 2 .. Pluto 9): NodePlanet
// and the name "Восх У " + the planet's upper-case label, padded to 13.
void ChooseNodePlanet(Settings& settings, ObjectNames& names, ObjectId planet);

// Runs the window on the natal marks, NodePlanet and the name of object 30.
void ObjectsWindow(kit::Console& console, ProgramState& state);
KeyOutcome ObjectsWindowKey(MainScreenContext& context);

}  // namespace radix
