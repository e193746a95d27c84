/*
 * Edits settings.current_aspects in place through a pick list whose item numbers serve directly as
 * aspect numbers. Space, or a choice from the menu, changes the live settings at once, so closing
 * with Esc keeps what was done and rolls nothing back. AspectsWindowKey runs the window and trims
 * the set after it has closed.
 */
#include "screens/aspects_window.h"

#include <string>

#include "base/cp866.h"
#include "aspects/aspect_catalogue.h"
#include "kit/keys.h"
#include "kit/menus.h"
#include "kit/pick_list.h"

namespace radix {

namespace {

constexpr kit::TextWindow kWindowArea{18, 9, 65, 15};
constexpr int kSetMenuColumn = 56;
constexpr int kSetMenuRow = 10;
constexpr AspectNumber kAntiscion = 19;
constexpr AspectNumber kContraAntiscion = 20;

enum Command { kSwitchAspect = 1, kPredefinedSet };

}  // namespace

void AspectsWindow(kit::Console& console, Settings& settings) {
  AspectSet& current = settings.current_aspects;
  kit::PickList list(console, kWindowArea, kAspectCount,
                     [](int item) { return std::string(AspectCatalogueRow(item).label); });
  list.SetColours(kit::kListWindowColours);
  list.SetColumns(4);
  list.SetTitle(kAspectsWindowTitle);
  // Marks are asked of the live set by reference, so no copy needs refreshing after a change.
  list.SetMarked([&current](int item) { return current.Contains(item); });
  list.SetPickHelp("");  // Enter picks nothing here
  list.AddCommandKey(kit::keys::kSpace, kSwitchAspect, "включить или выключить аспект под курсором"_cp);
  list.AddCommandKey(kit::keys::kIns, kPredefinedSet, "один из двенадцати наборов аспектов (меню)"_cp);

  int last_set = 1;
  for (;;) {
    const kit::PickOutcome outcome = list.Run();
    if (outcome.end == kit::PickEnd::kCancelled) break;
    if (outcome.end != kit::PickEnd::kCommand) continue;  // Enter picks nothing here
    if (outcome.command == kSwitchAspect) {
      if (current.Contains(outcome.item)) {
        current.Remove(outcome.item);
      } else {
        current.Add(outcome.item);
      }
    } else if (outcome.command == kPredefinedSet) {
      last_set = kit::PopupMenu(console, kPredefinedAspectSetMenu, "", kSetMenuColumn, kSetMenuRow, 0x30, 0x47, last_set);
      // A result below 1 leaves the aspects alone. last_set is also the menu's start position, so
      // it returns to 1 rather than carry that result into the next menu.
      if (last_set >= 1) {
        current = PredefinedAspectSet(last_set);
      } else {
        last_set = 1;
      }
    }
  }
  list.Close();
  console.screen().FullWindow();
}

KeyOutcome AspectsWindowKey(MainScreenContext& context) {
  AspectsWindow(context.console, context.state.settings);
  // Must follow the window: antiscia switched on with Space are still in the set when it returns.
  context.state.settings.current_aspects.Remove(kAntiscion);
  context.state.settings.current_aspects.Remove(kContraAntiscion);
  return KeyOutcome::kHandled;
}

}  // namespace radix
