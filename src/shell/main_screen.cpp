/*
 * Paints the main screen and turns key presses into changes of the chart list. MainScreen paints
 * everything once, then waits for a key with the clock running, passes it to HandleMainScreenKey
 * and redraws the list from state.chart_list. Key handlers therefore change the list and leave its
 * drawing to the loop; the outcome they return decides whether the loop goes on.
 */
#include "shell/main_screen.h"

#include "aspects/menus.h"
#include "chart/chart_list.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "shell/services.h"

namespace radix {

// Byte 01h takes no column: it switches between the plain and the key attribute. "\x01F1\x01 x"
// puts F1 in columns 1 and 2 in the key attribute and the blank in column 3 in the plain one.
void DrawHelpLine(kit::Screen& screen, int row, std::string_view text) {
  std::uint8_t attribute = kHelpPlainAttribute;
  int column = 1;
  for (const char c : text) {
    if (c == '\x01') {
      attribute = attribute == kHelpPlainAttribute ? kHelpKeyAttribute : kHelpPlainAttribute;
      continue;
    }
    screen.Put(column++, row, kit::Cell{static_cast<std::uint8_t>(c), attribute});
  }
}

// Starts at row 2, so the top help line stays.
void DrawListBackground(kit::Screen& screen) {
  screen.FillArea({1, 2, kit::kScreenColumns, 24}, kit::Cell{kBackgroundCharacter, kMainScreenAttribute});
}

void DrawMainScreen(kit::Console& console, ProgramState& state) {
  kit::Screen& screen = console.screen();
  // The window leaves out the help rows and is still the active one on return.
  screen.SetWindow(1, 2, kit::kScreenColumns, 24);
  screen.SetTextAttribute(kMainScreenAttribute);
  screen.SetFillCharacter(' ');
  screen.ClearWindow();
  DrawList(state.chart_list, screen);
  DrawHelpLine(screen, 1, kTopHelpLine);
  DrawHelpLine(screen, kit::kScreenRows, kBottomHelpLine);
}

namespace {

constexpr int kMenuColumn = 15;
constexpr int kMenuRow = 4;
constexpr std::uint8_t kMenuAttribute = 0x30;
constexpr std::uint8_t kMenuBarAttribute = 0x47;

void DeletionMenu(kit::Console& console, ProgramState& state) {
  ChartList& list = state.chart_list;
  kit::Screen& screen = console.screen();
  switch (PopupMenu(console, kDeleteMenu, "", kMenuColumn, kMenuRow, kMenuAttribute, kMenuBarAttribute, 1)) {
    case 1:
      // Places 1 and 2 are the targets of Enter and Ctrl-Enter; with the cursor there, or on an
      // empty place, this choice does nothing.
      if (list.list_cursor >= 3 && list.Occupied(list.list_cursor)) {
        DeleteEntry(list, list.list_cursor);
        CountAndClamp(list);
        DrawListBackground(screen);
      }
      break;
    case 2:
      DeleteMarked(list);
      CountAndClamp(list);
      DrawListBackground(screen);
      break;
    case 3:
      DrawListBackground(screen);
      ClearRecords(list);
      break;
    default:
      break;
  }
}

}  // namespace

KeyOutcome HandleMainScreenKey(kit::Console& console, ProgramState& state, kit::KeyCode key) {
  ChartList& list = state.chart_list;
  switch (key) {
    case kit::keys::kAltX: {
      kit::Screen& screen = console.screen();
      screen.SetTextAttribute(kMainScreenAttribute);
      // MainScreen draws nothing more after a quit, so the whole screen, help lines included, is
      // cleared and flushed here.
      screen.FullWindow();
      screen.ClearWindow();
      console.Flush();
      return KeyOutcome::kQuit;
    }
    case kit::keys::kUp:
      MoveCursor(list, -1);
      break;
    case kit::keys::kDown:
      MoveCursor(list, +1);
      break;
    case kit::keys::kEnter:
      MoveToPlace(list, 1, state.charts[kNatalSlot]);
      break;
    case kit::keys::kCtrlEnter:
      MoveToPlace(list, 2, state.charts[kTransitSlot]);
      break;
    case kit::keys::kSpace:
      ToggleMark(list);
      break;
    case kit::keys::kIns:
      ClearMarks(list);
      break;
    case kit::keys::kDel:
      DeletionMenu(console, state);
      break;
    default:
      // The entry screens, the database files, the objects and aspects
      // windows, the setup screen and printing join here as they come.
      break;
  }
  return KeyOutcome::kHandled;
}

MainScreenExit MainScreen(kit::Console& console, ProgramState& state) {
  DrawMainScreen(console, state);
  for (;;) {
    const kit::KeyCode key = WaitKeyWithClock(console);
    const KeyOutcome outcome = HandleMainScreenKey(console, state, key);
    // Tested before DrawList, which would otherwise write the list over the screen just cleared.
    if (outcome == KeyOutcome::kQuit) return MainScreenExit::kQuit;
    DrawList(state.chart_list, console.screen());
    if (outcome == KeyOutcome::kPrintGraph) return MainScreenExit::kPrintGraph;
  }
}

}  // namespace radix
