/*
 * Lets the user edit the marks of the natal chart's objects in a two-column pick list. The list
 * returns a command and an item number; ObjectsWindow turns the item into an object, changes the
 * shared state and runs the list again until it is cancelled. Changes go straight into the
 * ProgramState, so closing the window does not undo them.
 */
#include "screens/objects_window.h"

#include "base/cp866.h"
#include "base/text.h"
#include "kit/keys.h"
#include "kit/menus.h"
#include "kit/pick_list.h"

namespace radix {

namespace {

constexpr std::size_t kNameWidth = 13;
constexpr kit::TextWindow kWindowArea{5, 2, 57, 20};
constexpr int kMenuColumn = 20;
constexpr int kMenuRow = 10;

enum Command { kStepMark = 1, kStandardSet, kNodePlanet };

}  // namespace

ObjectMark NextObjectMark(ObjectMark mark) {
  switch (mark) {
    case kMarkOff:
      return kMarkCounted;
    case kMarkCounted:
      return kMarkNotAspected;
    case kMarkNotAspected:
      return kMarkConjunctionsOnly;
    // Takes in the last mark of the cycle as well as values outside it, so a stray mark returns to
    // off after one step.
    default:
      return kMarkOff;
  }
}

std::string ObjectItemText(ObjectId object, ObjectMark mark, const ObjectNames& names) {
  return PadRight(ObjectFullName(object, names), kNameWidth) + std::string(ObjectMarkLabel(mark));
}

// Setting and name change together, so the list cannot show one planet's node while the settings
// hold another.
void ChooseNodePlanet(Settings& settings, ObjectNames& names, ObjectId planet) {
  settings.chart.node_planet = planet;
  SetPlanetNodeName(names, PadRight(PlanetNodeFullName(planet), kNameWidth));
}

void ObjectsWindow(kit::Console& console, ProgramState& state) {
  ObjectMarks& marks = state.charts[kNatalSlot].marks;
  // List items count from 1 and ObjectAt from 0: item 1 is ObjectAt(0).
  const auto object_of = [](int item) { return ObjectAt(item - 1); };
  // The texts are built from the live marks and names through references, so a change needs no
  // copying into the list.
  kit::PickList list(console, kWindowArea, kObjectCount, [&](int item) {
    return ObjectItemText(object_of(item), marks[object_of(item)], state.object_names);
  });
  list.SetColours(kit::kListWindowColours);
  list.SetColumns(2);
  list.SetTitle(kObjectsWindowTitle);
  list.SetMarked([&marks, object_of](int item) { return marks[object_of(item)] != 0; });
  list.SetPickHelp("");  // Enter picks nothing here
  list.AddCommandKey(kit::keys::kSpace, kStepMark, "отметка объекта: нет, учит., не асп., соед."_cp);
  list.AddCommandKey(kit::keys::kIns, kStandardSet, "стандартный набор объектов (меню)"_cp);
  list.AddCommandKey(kit::keys::kF2, kNodePlanet, "планета, чей узел стоит в списке (меню)"_cp);

  for (;;) {
    const kit::PickOutcome outcome = list.Run();
    if (outcome.end == kit::PickEnd::kCancelled) break;
    if (outcome.end != kit::PickEnd::kCommand) continue;  // Enter picks nothing here
    const ObjectId object = object_of(outcome.item);
    switch (outcome.command) {
      case kStepMark:
        // The node object waits until a planet is chosen for it.
        if (object != kPlanetNode || state.settings.chart.node_planet) {
          ObjectMark& mark = marks[object];
          mark = NextObjectMark(mark);
        }
        break;
      case kStandardSet:
        // A cancelled menu gives 0 and leaves the marks alone; a chosen set replaces them all,
        // including those stepped by hand.
        if (const int set = kit::PopupMenu(console, kStandardObjectSetMenu, "", kMenuColumn, kMenuRow, 0x20, 0x43, 1))
          marks = StandardObjectSet(set);
        break;
      case kNodePlanet:
        // The menu starts with Mercury, which is object 2, hence k + 1: item 1 gives 2 and item 8
        // gives 9, Pluto.
        if (const int k = kit::PopupMenu(console, kNodePlanetMenu, kNodePlanetMenuTitle, kMenuColumn, kMenuRow, 0x1E,
                                    0x4F, 1))
          ChooseNodePlanet(state.settings, state.object_names, ObjectAt(k + 1));
        break;
      default:
        break;
    }
  }
  list.Close();
  console.screen().FullWindow();
}

KeyOutcome ObjectsWindowKey(MainScreenContext& context) {
  ObjectsWindow(context.console, context.state);
  return KeyOutcome::kHandled;
}

}  // namespace radix
