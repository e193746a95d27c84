// The main screen: the chart list between two help lines, the running
// clock, and the keys that act on the list. It returns when the user ends
// the program (Alt-X) or asks for a print run of the transit graph.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "kit/console.h"
#include "kit/key_help.h"
#include "kit/terminal.h"
#include "kit/view.h"
#include "screens/report_steps.h"
#include "shell/program_state.h"

namespace radix {

// The help lines: 90 characters each, the character 1 switching between the
// attribute of plain text (70h) and that of key names (74h), plain first.
inline constexpr std::string_view kTopHelpLine =
    " \x01" "F3\x01" "-Дата Радикса \x01" "  Alt-F3\x01" "-Дата Транзита \x01" "F2\x01" "-Включение \x01"
    "Alt-F2\x01" "-Аспекты \x01" "  F5\x01" "-Печать "_cp;
inline constexpr std::string_view kBottomHelpLine =
    "\x01" "F6\x01" "-Конфигурация \x01" "F7\x01" "-База Данных \x01" "Ctrl-F7\x01" "-Файлы БД \x01"
    "Alt-F7\x01" "-Занести в БД\x01" " Alt-X\x01" "-Выход "_cp;
inline constexpr std::uint8_t kHelpPlainAttribute = 0x70;
inline constexpr std::uint8_t kHelpKeyAttribute = 0x74;
inline constexpr std::uint8_t kMainScreenAttribute = 0x0F;
// The shaded background drawn after deletions: rows 2..24 of B1h in 0Fh.
inline constexpr std::uint8_t kBackgroundCharacter = 0xB1;

// The deletion menu of Del, at column 15, row 4.
inline constexpr std::string_view kDeleteMenu =
    "ОЧИСТИТЬ ТЕКУЩУЮ ЗАПИСЬ&ОЧИСТИТЬ ПОМЕЧЕННЫЕ ЗАПИСИ&ОЧИСТИТЬ ВСЕ ЗАПИСИ@"_cp;

// Writes a help line straight into row `row` from column 1.
void DrawHelpLine(kit::Screen& screen, int row, std::string_view text);
// Rows 2..24 filled with the shaded background.
void DrawListBackground(kit::Screen& screen);
// The screen as the main screen opens: window rows 2..24 in attribute 0Fh
// cleared, the list, the two help lines.
void DrawMainScreen(kit::Console& console, ProgramState& state);

enum class MainScreenExit {
  kQuit,        // Alt-X: the screen is cleared in attribute 0Fh
  kPrintGraph,  // F5 chose a report printed once the main screen has returned (state.pending_report)
};

// What one key did.
enum class KeyOutcome { kHandled, kQuit, kPrintGraph };

// What a key's action works on.
struct MainScreenContext {
  kit::Console& console;
  ProgramState& state;
  const ReportSteps& steps;
};
using MainScreenAction = KeyOutcome (*)(MainScreenContext&);

// One key of the main screen: its code, what it does in a few words (CP866,
// shown by F1) and its action. Every screen of the workstation is reached
// through one row of this table.
struct MainScreenKey {
  kit::KeyCode key;
  std::string_view description;
  MainScreenAction action;
};
std::span<const MainScreenKey> MainScreenKeys();
// The row of a key, or nullptr (the grey keys' E0h character counts as 0).
const MainScreenKey* FindMainScreenKey(kit::KeyCode key);
// F1 on the main screen: every row of the table.
inline constexpr std::string_view kMainScreenHelpTitle = "Главный экран"_cp;
kit::KeyHelp MainScreenHelp();

// Acts on one key of the main screen by the table; a key without a row does
// nothing (the list is drawn again by the caller afterwards).
KeyOutcome HandleMainScreenKey(MainScreenContext& context, kit::KeyCode key);
KeyOutcome HandleMainScreenKey(kit::Console& console, ProgramState& state, kit::KeyCode key);

// The main screen as a view: drawn when it opens; after every key the list
// is drawn again. It closes on Alt-X and when F5 chose a graph.
class MainScreenView final : public kit::View {
 public:
  MainScreenView(ProgramState& state, const ReportSteps& steps) : state_(state), steps_(steps) {}
  void Draw(kit::Console& console) override;
  kit::ViewOutcome HandleKey(kit::Console& console, kit::KeyCode key) override;
  std::optional<int> EscapeValue() const override { return std::nullopt; }
  kit::KeyHelp Help() const override { return MainScreenHelp(); }
  bool LeavesClockRow() const override { return true; }

 private:
  ProgramState& state_;
  const ReportSteps& steps_;
};

// Runs the main screen with the clock on row 2 (the clock becomes the
// console's key source, so it runs while every window opened from here is
// open, leaving that window's cells alone).
MainScreenExit MainScreen(kit::Console& console, ProgramState& state, const ReportSteps& steps);
MainScreenExit MainScreen(kit::Console& console, ProgramState& state);

}  // namespace radix
