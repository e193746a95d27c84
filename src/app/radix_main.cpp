// radix: the workstation. Reads its command line, opens the printer named
// by RADIX_PRINTER, takes over the terminal and runs until Alt-X.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/shown_text.h"
#include "app/wheel_launcher.h"
#include "base/signals.h"
#include "ephemeris/table_files.h"
#include "kit/console.h"
#include "kit/ncurses_terminal.h"
#include "kit/printer_device.h"
#include "screens/main_loop.h"
#include "screens/report_print_run.h"
#include "shell/program_state.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  using namespace radix;
  const radix::ShownStandardError shown_errors;  // every message on stderr escaped
  radix::IgnoreFileSizeSignal();  // a write past ulimit -f fails and is undone
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const CommandLine command_line = ParseCommandLine(arguments);
  if (command_line.action == CommandLineAction::kHelp) {
    std::cout << UsageText();
    return 0;
  }
  if (command_line.action == CommandLineAction::kVersion) {
    std::cout << VersionText();
    return 0;
  }

  // Declared before the terminal, so that at the end the terminal is given
  // back first and the printer's command is waited for after it.
  auto state = std::make_unique<ProgramState>();
  // The Pluto and Chiron tables, found and loaded once for the whole run;
  // what is wrong with them is said when a chart first asks for them.
  TableChoice choice;
  choice.precise = true;  // F6 may choose the precise ephemeris at any time
  state->tables = LoadEphemerisTables(ProgramDataDirectories(), choice);

  std::string error;
  std::unique_ptr<kit::NcursesTerminal> terminal = kit::NcursesTerminal::Open(kit::NcursesOptionsFromEnvironment(), error);
  if (!terminal) {
    std::cerr << "radix: " << error << '\n';
    return 1;
  }
  // Only once the program runs: one that refuses to start creates no file.
  // A printer that cannot be opened does not stop the program: printing then
  // finds it not ready.
  state->printer = std::make_unique<kit::PrinterDevice>(kit::PrinterDestinationFromEnvironment());
  int exit_code = 1;
  try {
    kit::Console console(*terminal);
    // Saved preferences, when the user saved some on the setup screen.
    const PreferencesLoad preferences = LoadPreferences(ProgramPreferencesPath(), StartPreferences());
    StartUp(console, *state, command_line.column_label_extra, preferences);
    // The reports join the run through these steps.
    ReportSteps report_steps;
    report_steps.print_report = PrintReport;
    report_steps.run_report = RunWorkstationReport;
    report_steps.write_wheel = WriteWheelWithTool;
    exit_code = RunWorkstation(console, *state, report_steps);
  } catch (const std::exception& failure) {
    terminal->Restore();
    std::cerr << "radix: " << failure.what() << '\n';
    return 1;
  }
  terminal->Restore();
  return exit_code;
}
