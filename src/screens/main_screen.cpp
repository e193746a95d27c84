/*
 * Draws the chart list between its help lines and turns keys into actions through one table. A key
 * goes from MainScreenView::HandleKey to its row's action, which works on the shared ProgramState
 * and answers with a KeyOutcome; HandleKey then redraws the list, closes the view, or both.
 * Actions that only change the list therefore draw nothing themselves. The table also feeds the F1
 * help, so a new key needs just a new row.
 */
#include "screens/main_screen.h"

#include "chart/chart_list.h"
#include "kit/keys.h"
#include "kit/menus.h"
#include "kit/screen.h"
#include "screens/aspects_window.h"
#include "screens/chart_view.h"
#include "screens/chart_list_view.h"
#include "screens/database_flows.h"
#include "screens/entry_screens.h"
#include "screens/objects_window.h"
#include "screens/print_menu.h"
#include "screens/setup_screen.h"
#include "screens/time_difference.h"
#include "shell/services.h"

namespace radix {

// The switch character takes no column, so the text stays aligned whatever the number of switches.
// In the bottom line the leading switch comes first, F6 lands in columns 1 and 2 in 74h, the next
// switch turns the colour back, and the dash lands in column 3 in 70h.
void DrawHelpLine(kit::Screen& screen, int row, std::string_view text) {
  std::uint8_t attribute = kHelpPlainAttribute;
  int column = 1;
  for (const char c : text) {
    if (c == '\x01') {
      attribute = attribute == kHelpPlainAttribute ? kHelpKeyAttribute : kHelpPlainAttribute;
      continue;
    }
    // The cast keeps CP866 letters above 7Fh positive where char is signed.
    screen.Put(column++, row, kit::Cell{static_cast<std::uint8_t>(c), attribute});
  }
}

void DrawListBackground(kit::Screen& screen) {
  screen.FillArea({1, 2, kit::kScreenColumns, 24}, kit::Cell{kBackgroundCharacter, kMainScreenAttribute});
}

void DrawMainScreen(kit::Console& console, ProgramState& state) {
  kit::Screen& screen = console.screen();
  // The window leaves out row 1, so clearing it does not touch the upper help line. Window and
  // attribute stay set after the return.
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
      // Places 1 and 2 are the ones Enter and Ctrl-Enter fill from the list, so this item deletes
      // from place 3 on and does nothing on an empty place.
      if (list.list_cursor >= 3 && list.Occupied(list.list_cursor)) {
        DeleteEntry(list, list.list_cursor);
        // Runs after the deletion, as the count and the cursor have to fit the shortened list.
        CountAndClamp(list);
        // Wipes the old rows; HandleKey draws the list over the background once the action
        // returns.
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
    // Leaving the menu without a choice changes neither the list nor the screen behind it.
    default:
      break;
  }
}

KeyOutcome QuitProgram(MainScreenContext& context) {
  kit::Screen& screen = context.console.screen();
  screen.SetTextAttribute(kMainScreenAttribute);
  // The window has to be widened before the clearing: DrawMainScreen set it to rows 2..24, and
  // with that window the help lines would stay on the screen.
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
  // The target place and the chart slot go together: place 1 with the natal slot here, place 2
  // with the transit slot in EntryToTransit. Changing one without the other would make the list
  // and the charts disagree.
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
    {kit::keys::kF3, "натальная дата: имя, дата, время и место рождения"_cp, EnterNatalData},
    {kit::keys::kAltF3, "начало транзитной даты: дата и время"_cp, EnterTransitData},
    {kit::keys::kF4, "карта записи под курсором на экране: положения, дома, аспекты"_cp, OpenChartView},
    {kit::keys::kF5, "печать: меню типа таблицы"_cp, OpenPrintMenu},
    {kit::keys::kF6, "конфигурация"_cp, OpenSetupScreen},
    {kLatinCapitalP, "разница во времени и дата прогрессии записи под курсором"_cp, ShowTimeDifference},
    {kLatinSmallP, "разница во времени и дата прогрессии записи под курсором"_cp, ShowTimeDifference},
    {kit::keys::kAltX, "выход из программы"_cp, QuitProgram},
    {kit::keys::kUp, "курсор списка вверх"_cp, CursorUp},
    {kit::keys::kDown, "курсор списка вниз"_cp, CursorDown},
    {kit::keys::kEnter, "запись под курсором становится радиксом"_cp, EntryToNatal},
    {kit::keys::kCtrlEnter, "запись под курсором становится транзитом"_cp, EntryToTransit},
    {kit::keys::kSpace, "пометить запись под курсором (или снять пометку)"_cp, ToggleEntryMark},
    {kit::keys::kIns, "снять все пометки"_cp, ClearEntryMarks},
    {kit::keys::kDel, "меню удаления записей"_cp, OpenDeletionMenu},
    {kit::keys::kF2, "включение объектов радикса"_cp, ObjectsWindowKey},
    {kit::keys::kAltF2, "аспекты, которые ищет программа"_cp, AspectsWindowKey},
    {kit::keys::kF7, "запись из файла базы данных"_cp, DatabaseRecordKey},
    {kit::keys::kCtrlF7, "выбор файла базы данных"_cp, DatabaseFileKey},
    {kit::keys::kAltF7, "занести радикс в файл базы данных"_cp, AppendToDatabaseKey},
};

}  // namespace

std::span<const MainScreenKey> MainScreenKeys() { return kMainScreenKeys; }

const MainScreenKey* FindMainScreenKey(kit::KeyCode key) { return kit::FindKeyRow(MainScreenKeys(), key); }

kit::KeyHelp MainScreenHelp() {
  kit::KeyHelp help{std::string(kMainScreenHelpTitle), {}};
  kit::AddKeyRows(help, MainScreenKeys());
  return help;
}

KeyOutcome HandleMainScreenKey(MainScreenContext& context, kit::KeyCode key) {
  const MainScreenKey* row = FindMainScreenKey(key);
  // A key without a row counts as handled, so HandleKey still redraws the list and the screen
  // stays open.
  return row ? row->action(context) : KeyOutcome::kHandled;
}

// For callers without reports: the steps are empty, and the print menu tests each step before
// calling it. The context holds references only, so no_reports has to live until the action
// returns, as it does here.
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
  // Returns before DrawList because QuitProgram has just cleared the screen, and a redraw would
  // put the list back on it.
  if (outcome == KeyOutcome::kQuit) return kit::ViewOutcome::Close(static_cast<int>(MainScreenExit::kQuit));
  DrawList(state_.chart_list, console.screen());
  // Closes after the redraw, so the print run that follows saves a screen with the current list
  // and can restore it.
  if (outcome == KeyOutcome::kPrintGraph) return kit::ViewOutcome::Close(static_cast<int>(MainScreenExit::kPrintGraph));
  return kit::ViewOutcome::Continue();
}

MainScreenExit MainScreen(kit::Console& console, ProgramState& state, const ReportSteps& steps) {
  // Set before the view runs, so that the clock already serves the first wait for a key.
  console.SetKeySource(ClockKeySource(console));
  MainScreenView view(state, steps);
  // The view closes with a MainScreenExit cast to int, which is cast back here. The area is not
  // restored, so the main screen stays visible under the print run's hint and messages.
  return static_cast<MainScreenExit>(kit::RunModal(console, view, kit::ModalOptions{.restore_area = false}));
}

MainScreenExit MainScreen(kit::Console& console, ProgramState& state) {
  const ReportSteps no_reports;
  return MainScreen(console, state, no_reports);
}

}  // namespace radix
