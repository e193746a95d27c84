#include "screens/main_screen.h"

#include "chart/chart_list.h"
#include "kit/keys.h"
#include "kit/menus.h"
#include "kit/screen.h"
#include "screens/aspects_window.h"
#include "screens/chart_list_view.h"
#include "screens/database_flows.h"
#include "screens/entry_screens.h"
#include "screens/objects_window.h"
#include "screens/print_menu.h"
#include "screens/setup_screen.h"
#include "screens/time_difference.h"
#include "shell/services.h"

namespace radix {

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

void DrawListBackground(kit::Screen& screen) {
  screen.FillArea({1, 2, kit::kScreenColumns, 24}, kit::Cell{kBackgroundCharacter, kMainScreenAttribute});
}

void DrawMainScreen(kit::Console& console, ProgramState& state) {
  kit::Screen& screen = console.screen();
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
  switch (kit::PopupMenu(console, kDeleteMenu, "", kMenuColumn, kMenuRow, kMenuAttribute, kMenuBarAttribute, 1)) {
    case 1:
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

KeyOutcome QuitProgram(MainScreenContext& context) {
  kit::Screen& screen = context.console.screen();
  screen.SetTextAttribute(kMainScreenAttribute);
  screen.FullWindow();
  screen.ClearWindow();
  context.console.Flush();
  return KeyOutcome::kQuit;
}

KeyOutcome CursorUp(MainScreenContext& context) {
  MoveCursor(context.state.chart_list, -1);
  return KeyOutcome::kHandled;
}

KeyOutcome CursorDown(MainScreenContext& context) {
  MoveCursor(context.state.chart_list, +1);
  return KeyOutcome::kHandled;
}

KeyOutcome EntryToNatal(MainScreenContext& context) {
  MoveToPlace(context.state.chart_list, 1, context.state.charts[kNatalSlot]);
  return KeyOutcome::kHandled;
}

KeyOutcome EntryToTransit(MainScreenContext& context) {
  MoveToPlace(context.state.chart_list, 2, context.state.charts[kTransitSlot]);
  return KeyOutcome::kHandled;
}

KeyOutcome ToggleEntryMark(MainScreenContext& context) {
  ToggleMark(context.state.chart_list);
  return KeyOutcome::kHandled;
}

KeyOutcome ClearEntryMarks(MainScreenContext& context) {
  ClearMarks(context.state.chart_list);
  return KeyOutcome::kHandled;
}

KeyOutcome OpenDeletionMenu(MainScreenContext& context) {
  DeletionMenu(context.console, context.state);
  return KeyOutcome::kHandled;
}

// Every key of the main screen; any other key only draws the list again.
constexpr MainScreenKey kMainScreenKeys[] = {
    {kit::keys::kF3, "natal data entry", EnterNatalData},
    {kit::keys::kAltF3, "transit start entry", EnterTransitData},
    {kit::keys::kF5, "printing: the table-type menu", OpenPrintMenu},
    {kit::keys::kF6, "setup screen", OpenSetupScreen},
    {kLatinCapitalP, "time difference and progression date", ShowTimeDifference},
    {kLatinSmallP, "time difference and progression date", ShowTimeDifference},
    {kit::keys::kAltX, "end of the program", QuitProgram},
    {kit::keys::kUp, "list cursor up", CursorUp},
    {kit::keys::kDown, "list cursor down", CursorDown},
    {kit::keys::kEnter, "entry becomes the natal chart", EntryToNatal},
    {kit::keys::kCtrlEnter, "entry becomes the transit chart", EntryToTransit},
    {kit::keys::kSpace, "mark the entry", ToggleEntryMark},
    {kit::keys::kIns, "clear the marks", ClearEntryMarks},
    {kit::keys::kDel, "deletion menu", OpenDeletionMenu},
    {kit::keys::kF2, "objects window: the natal chart's objects", ObjectsWindowKey},
    {kit::keys::kAltF2, "aspects window: the aspects in use", AspectsWindowKey},
    {kit::keys::kF7, "a record from the database file", DatabaseRecordKey},
    {kit::keys::kCtrlF7, "choice of the database file", DatabaseFileKey},
    {kit::keys::kAltF7, "natal chart appended to the database file", AppendToDatabaseKey},
};

}  // namespace

std::span<const MainScreenKey> MainScreenKeys() { return kMainScreenKeys; }

const MainScreenKey* FindMainScreenKey(kit::KeyCode key) {
  const kit::KeyCode plain = kit::PlainKey(key);
  for (const MainScreenKey& row : kMainScreenKeys) {
    if (row.key == plain) return &row;
  }
  return nullptr;
}

KeyOutcome HandleMainScreenKey(MainScreenContext& context, kit::KeyCode key) {
  const MainScreenKey* row = FindMainScreenKey(key);
  return row ? row->action(context) : KeyOutcome::kHandled;
}

KeyOutcome HandleMainScreenKey(kit::Console& console, ProgramState& state, kit::KeyCode key) {
  const ReportSteps no_reports;
  MainScreenContext context{console, state, no_reports};
  return HandleMainScreenKey(context, key);
}

void MainScreenView::Draw(kit::Console& console) {
  DrawMainScreen(console, state_);
  // The clock is there from the first frame on, not only from the first poll.
  console.screen().WriteCharactersAt(kClockColumn, kClockRow, ClockText(console.Now()));
}

kit::ViewOutcome MainScreenView::HandleKey(kit::Console& console, kit::KeyCode key) {
  MainScreenContext context{console, state_, steps_};
  const KeyOutcome outcome = HandleMainScreenKey(context, key);
  if (outcome == KeyOutcome::kQuit) return kit::ViewOutcome::Close(static_cast<int>(MainScreenExit::kQuit));
  DrawList(state_.chart_list, console.screen());
  if (outcome == KeyOutcome::kPrintGraph) return kit::ViewOutcome::Close(static_cast<int>(MainScreenExit::kPrintGraph));
  return kit::ViewOutcome::Continue();
}

MainScreenExit MainScreen(kit::Console& console, ProgramState& state, const ReportSteps& steps) {
  console.SetKeySource(ClockKeySource(console));
  MainScreenView view(state, steps);
  return static_cast<MainScreenExit>(kit::RunModal(console, view, kit::ModalOptions{.restore_area = false}));
}

MainScreenExit MainScreen(kit::Console& console, ProgramState& state) {
  const ReportSteps no_reports;
  return MainScreen(console, state, no_reports);
}

}  // namespace radix
