// The aspects window of Alt-F2: the twenty aspects of the catalogue in four
// columns, those of CurrentAspects in the marked colour. Space switches the
// aspect under the bar, Ins loads one of the twelve predefined sets (the
// menu opens on the set chosen last while the window is open), Esc closes.
// The main-screen key then takes the antiscia (19 and 20) out again: no
// aspect search ever gets them.
#pragma once

#include <string_view>

#include "base/cp866.h"
#include "kit/console.h"
#include "screens/main_screen.h"
#include "shell/settings.h"

namespace radix {

inline constexpr std::string_view kAspectsWindowTitle = "АСПЕКТЫ (Ins-Набор Space-Инверсия)"_cp;

// Runs the window on settings.current_aspects.
void AspectsWindow(kit::Console& console, Settings& settings);
// The window, then aspects 19 and 20 removed from CurrentAspects.
KeyOutcome AspectsWindowKey(MainScreenContext& context);

}  // namespace radix
