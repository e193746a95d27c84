// Start-up: the command line, the start-up message and the state the
// workstation starts from (settings, the natal and transit charts, the
// chart list).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/console.h"
#include "shell/preferences.h"
#include "shell/program_state.h"

namespace radix {

enum class CommandLineAction { kRun, kHelp, kVersion };

struct CommandLine {
  CommandLineAction action = CommandLineAction::kRun;
  int column_label_extra = 0;
};

// The one argument the program knows: a signed whole number (blanks around
// it ignored) for ColumnLabelExtra; anything else counts as 0.
int ColumnLabelExtraFromArgument(std::string_view argument);
// The arguments after the program name. The first one decides: "--help" and
// "--version" ask for those texts, anything else is ColumnLabelExtra.
// Further arguments are ignored.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
// UTF-8 texts for the terminal that started the program.
std::string UsageText();
std::string VersionText();

// The start-up message box: column 25, row 8, attribute 1Fh, no title.
inline constexpr int kStartupBoxColumn = 25;
inline constexpr int kStartupBoxRow = 8;
inline constexpr std::uint8_t kStartupBoxAttribute = 0x1F;

// The start data of the two working charts.
inline constexpr std::string_view kNatalStartName = "NonName";
inline constexpr std::string_view kTransitStartName = "ТРАНЗИТ"_cp;
inline constexpr double kStartLatitude = 55.0;
inline constexpr double kStartLongitude = 37.0;

// Text attribute 1, screen cleared, the five start-up lines in their box
// until a key is pressed; then the note (CP866) on the saved preferences,
// when there is one.
void ShowStartupBox(kit::Console& console, std::string_view preferences_note = {});
// The start values the saved preferences are laid over.
Preferences StartPreferences();
// What the start-up box says of the preferences file (CP866): where the
// values came from, or why the file was not taken; empty without a file.
std::string PreferencesNote(const PreferencesLoad& load);
// Settings at their start values (ColumnLabelExtra as given), the natal
// chart "NonName" of 2 April 1963, 1.5 h Greenwich at 55, 37 with standard
// object set 1, the transit chart "ТРАНЗИТ" from 20 November 1991, 0 h, and
// the list holding the two of them as entries 1 and 2. The natal chart is
// not computed here (see ComputeNatalChart).
void SetStartState(ProgramState& state, int column_label_extra);
// Resets and computes the natal chart; shows what the ephemeris asks to be
// shown (a missing or bad table file, the fallback of the house system).
void ComputeNatalChart(kit::Console& console, ProgramState& state);
// The whole start-up after the command line: message box, start state (the
// saved preferences over it, when they were read), natal chart, and a blank
// screen in attribute 0Fh.
void StartUp(kit::Console& console, ProgramState& state, int column_label_extra,
             const PreferencesLoad& preferences = {});

}  // namespace radix
