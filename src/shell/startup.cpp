/*
 * Interprets the first program argument and brings the workstation to its opening state, with the
 * natal chart computed and the screen blank. The parsed column width passes into StartUp, which
 * shows the message box, fills the shared ProgramState with start values, lays the saved
 * preferences over them and only then computes. That order matters, because filling the state
 * replaces the settings and both chart slots. Texts for the calling terminal are UTF-8, while
 * those for the box are CP866.
 */
#include "shell/startup.h"

#include "base/cp866.h"
#include "base/shown_text.h"
#include "base/text.h"
#include "chart/catalogue.h"
#include "shell/compute.h"
#include "shell/services.h"
#include "sphere/calendar.h"

namespace radix {

// Text that does not parse gives 0 instead of an error: " 3 " yields 3, "abc" yields 0. No range
// is checked here.
int ColumnLabelExtraFromArgument(std::string_view argument) {
  return ParseInteger(Trim(argument)).value_or(0);
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  if (arguments.empty()) return line;
  const std::string& first = arguments.front();
  if (first == "--help") {
    line.action = CommandLineAction::kHelp;
  } else if (first == "--version") {
    line.action = CommandLineAction::kVersion;
  } else {
    // A mistyped option such as "--hepl" also lands here, so the program runs with a width of 0
    // and reports nothing.
    line.column_label_extra = ColumnLabelExtraFromArgument(first);
  }
  return line;
}

std::string UsageText() {
  // In the workstation's language first, then in English.
  return "Вызов: radix [N]\n"
         "       radix --help | --version\n"
         "\n"
         "Radix, рабочее место астролога для терминала 80x25 (UTF-8).\n"
         "N, целое число со знаком, расширяет подписи столбцов транзитного графика\n"
         "(по умолчанию 0). Запускайте в папке с базами карт (*.dd*); там же пишется\n"
         "журнал ошибок Mult.err. pl.dat, chiron.dat и атлас мест рождения atlas.dat\n"
         "берутся из этой папки, иначе из папки RADIX_DATA, иначе из share/radix рядом\n"
         "с папкой программы. Параметры, сохранённые F2 на экране конфигурации (F6),\n"
         "читаются при запуске из radix.ini в этой папке, иначе из\n"
         "$XDG_CONFIG_HOME/radix/radix.ini (~/.config/radix/radix.ini).\n"
         "RADIX_PRINTER задаёт принтер: устройство (/dev/usb/lp0), файл (дописывается)\n"
         "или |команда; по умолчанию файл LPT1.PRN. F1 везде показывает клавиши,\n"
         "Alt-X завершает программу.\n"
         "\n"
         "Usage: radix [N]\n"
         "       radix --help | --version\n"
         "\n"
         "Radix, an astrologer's workstation for an 80x25 terminal.\n"
         "N, a signed whole number, widens the column labels of the transit graph\n"
         "(default 0). Run it in the folder that holds the chart databases (*.dd*);\n"
         "the error log Mult.err is written there. pl.dat, chiron.dat and the atlas\n"
         "of birth places atlas.dat are read from that folder, else from the folder\n"
         "RADIX_DATA names, else from share/radix beside the program's folder.\n"
         "Preferences saved with F2 on the setup screen (F6) are read at start from\n"
         "radix.ini in that folder when there is one, else from\n"
         "$XDG_CONFIG_HOME/radix/radix.ini (~/.config/radix/radix.ini).\n"
         "RADIX_PRINTER names the printer: a device such as /dev/usb/lp0, a file\n"
         "(appended to), or |command; the default is the file LPT1.PRN.\n"
         "Alt-X ends the program.\n";
}

// The scramble key depends only on the position within a text, starting at 1, so the second
// start-up line can be unscrambled without the others.
std::string VersionText() { return Cp866ToUtf8(UnscrambleText(StoredStartupLines()[1])) + "\n"; }

void ShowStartupBox(kit::Console& console, std::string_view preferences_note) {
  kit::Screen& screen = console.screen();
  screen.SetTextAttribute(0x01);
  screen.FullWindow();
  screen.ClearWindow();
  std::string message = StartupMessage();
  // The note joins the same message, so one key press dismisses both. A line too wide for column
  // 25 makes the box move left.
  if (!preferences_note.empty()) message += "\r\n" + std::string(preferences_note);
  ShowMessageBox(console, message, kStartupBoxColumn, kStartupBoxRow, kStartupBoxAttribute, kStartupBoxAttribute, "");
}

// SetStartState marks the natal chart with the same object set; keep the two in step.
Preferences StartPreferences() { return Preferences{Settings{}, StandardObjectSet(1)}; }

std::string PreferencesNote(const PreferencesLoad& load) {
  if (load.note.empty()) return {};
  if (load.preferences) {
    std::string note = std::string("Параметры из файла "_cp) + Cp866FromUtf8(ShownText(load.path.string()));
    // A line not taken is named; its setting keeps its start value.
    if (!load.problems.empty()) {
      // Only the first problem is spelled out and the rest are counted: three problems show the
      // first one and "ещё 2".
      note += std::string("\r\nНе принята "_cp) + Cp866FromUtf8(load.problems.front());
      if (load.problems.size() > 1)
        note += std::string(" (и ещё "_cp) + std::to_string(load.problems.size() - 1) + ")";
    }
    return note;
  }
  // Here load.note holds the reason for the refusal; in the branch above it only signals that
  // there is something to say.
  return std::string("Файл параметров не принят, параметры начальные:\r\n"_cp) + Cp866FromUtf8(load.note);
}

void SetStartState(ProgramState& state, int column_label_extra) {
  state.settings = Settings{};
  state.settings.column_label_extra = column_label_extra;
  state.object_names = ObjectNames{};
  state.database_file_line = 1;

  ChartSlot& natal = state.charts[kNatalSlot];
  natal = ChartSlot{};
  SetChartMoment(natal, MomentFromDate(1963, 4, 2, 1.5));
  natal.marks = StandardObjectSet(1);
  natal.name = std::string(kNatalStartName);
  natal.geo_latitude = kStartLatitude;
  natal.geo_longitude = kStartLongitude;

  ChartSlot& transit = state.charts[kTransitSlot];
  transit = ChartSlot{};
  // 21 November less one day gives 20 November 1991, 0 h.
  SetChartMoment(transit, MomentFromDate(1991, 11, 21, 0.0) - kOneDay);
  transit.name = std::string(kTransitStartName);
  transit.geo_latitude = kStartLatitude;
  transit.geo_longitude = kStartLongitude;

  ClearList(state.chart_list);
  // Entries are stored before StartUp applies the saved marks to the natal slot and computes it.
  StoreEntry(state.chart_list, 1, state.charts[kNatalSlot]);
  StoreEntry(state.chart_list, 2, state.charts[kTransitSlot]);
}

// Needs the slot's moment and place, so SetStartState has to run first.
void ComputeNatalChart(kit::Console& console, ProgramState& state) { ComputeSlot(console, state, kNatalSlot); }

void StartUp(kit::Console& console, ProgramState& state, int column_label_extra, const PreferencesLoad& preferences) {
  // The transit graph's difference arrays and column labels start empty with
  // the reports; the graph's date label and band as well.
  ShowStartupBox(console, PreferencesNote(preferences));
  SetStartState(state, column_label_extra);
  if (preferences.preferences) {
    state.settings = preferences.preferences->settings;
    // The assignment above replaced the whole record, so the command-line width is put back and
    // wins over the saved one.
    state.settings.column_label_extra = column_label_extra;
    state.charts[kNatalSlot].marks = preferences.preferences->marks;
  }
  // Runs after the preferences are in place, so the chart is computed with the saved settings and
  // marks. The transit chart is not computed here.
  ComputeNatalChart(console, state);
  kit::Screen& screen = console.screen();
  screen.SetTextAttribute(0x0F);
  screen.SetFillCharacter(' ');
  screen.FullWindow();
  screen.ClearWindow();
}

}  // namespace radix
