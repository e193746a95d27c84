// Preferences that last: F2 on the setup screen saves the present choices;
// the next start reads them (StartUp with the file loaded), and says so.
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "screens/screen_session.h"
#include "screens/setup_screen.h"
#include "shell/preferences.h"
#include "shell/startup.h"

namespace radix {
namespace {

using namespace kit::keys;
using testing::ScreenSession;
namespace fs = std::filesystem;

class PreferencesFlow : public ScreenSession {
 protected:
  void SetUp() override {
    ScreenSession::SetUp();
    dir_ = fs::temp_directory_path() / ("radix_preferences_flow_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    ASSERT_FALSE(fs::exists("radix.ini")) << "the test's working folder holds no preferences";
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir_);
  }
  fs::path File() const { return dir_ / "radix" / "radix.ini"; }
  // The next start with the file holding `text`: `next` gets its state;
  // true when a row of the start-up box holds `said`.
  bool NextStartSays(const std::string& text, ProgramState& next, std::string_view said) {
    fs::create_directories(File().parent_path());
    std::ofstream(File()) << text;
    testing::RecordingTerminal next_terminal;
    kit::Console next_console(next_terminal);
    next_terminal.script.PushKey('x');
    StartUp(next_console, next, 0, LoadPreferences(ProgramPreferencesPath(), StartPreferences()));
    for (const auto& row : kit::ScreenText(next_terminal.frames.front()))
      if (row.find(said) != std::string::npos) return true;
    return false;
  }
  fs::path dir_;
};

TEST_F(PreferencesFlow, F2OnTheSetupScreenSavesTheChoicesAndTheNextStartHasThem) {
  // The house system stepped to Placidus, the printer check off, the
  // correction 5.30 and the Moon's mark off before F6.
  state.settings.greenwich_correction = 5.5;
  // Set straight in the state, which MainScreen works on by reference, so F2 has to save values
  // that were not typed on the form.
  state.charts[kNatalSlot].marks[kMoon] = kMarkOff;
  std::vector<kit::KeyCode> keys = {kF6};
  // A field's number is the count of Downs from the first field, so this inserts that many copies
  // of kDown.
  keys.insert(keys.end(), kHouseSystemField, kDown);
  keys.push_back(kEnter);
  // Enter steps the choice but stays on the field, so only the difference is left to walk: from
  // field 7 to field 12, five Downs.
  keys.insert(keys.end(), kPrinterCheckField - kHouseSystemField, kDown);
  keys.push_back('N');
  keys.insert(keys.end(), {kF2, kEsc, kEsc});
  Run(keys);
  EXPECT_TRUE(Showed("Параметры сохранены в файле"));
  std::ifstream in(File());
  std::stringstream text;
  text << in.rdbuf();
  // One Enter moves the house system from 0 to 1. The correction is held as decimal hours and
  // written as hours and minutes: 5.5 is 5 hours and 0.5 * 60 = 30 minutes, hence 5.30.
  EXPECT_NE(text.str().find("house_system = 1\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("printer_check = no\n"), std::string::npos);
  EXPECT_NE(text.str().find("greenwich_correction = 5.30\n"), std::string::npos);

  // The next start: the file's values, and the box says where they are from.
  testing::RecordingTerminal next_terminal;
  // The second start has its own terminal, console and state, so the file is the only way for the
  // choices to reach it.
  kit::Console next_console(next_terminal);
  ProgramState next;
  next_terminal.script.PushKey('x');
  const PreferencesLoad loaded = LoadPreferences(ProgramPreferencesPath(), StartPreferences());
  StartUp(next_console, next, 0, loaded);
  EXPECT_EQ(next.settings.chart.house_system, kPlacidus);
  EXPECT_FALSE(next.settings.printer_check);
  EXPECT_DOUBLE_EQ(next.settings.greenwich_correction, 5.5);
  EXPECT_EQ(next.charts[kNatalSlot].marks[kMoon], kMarkOff);
  // The Sun was left alone; its mark shows that the file switches off the Moon and not the whole
  // set.
  EXPECT_EQ(next.charts[kNatalSlot].marks[kSun], kMarkCounted);
  bool said = false;
  for (const auto& row : kit::ScreenText(next_terminal.frames.front()))
    said = said || row.find("Параметры из файла") != std::string::npos;
  EXPECT_TRUE(said);
}

// A database file picked by Ctrl-F7 may have any name a file can have:
// long, with an ESC or a line feed in it. F2 keeps it, the next start has
// it back with every other choice, and the file holds no control byte.
TEST_F(PreferencesFlow, AHostileDatabaseNameSavedByF2ComesBackAtTheNextStart) {
  const std::string name = std::string(90, 'n') + "\x1b[2J\nx.ddd";
  state.settings.database_file = name;
  state.settings.greenwich_correction = 5.5;
  Run({kF6, kF2, kEsc, kEsc});
  EXPECT_TRUE(Showed("Параметры сохранены в файле"));
  std::ifstream in(File(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  for (const char c : text.str()) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << text.str();
  const PreferencesLoad loaded = LoadPreferences(ProgramPreferencesPath(), StartPreferences());
  ASSERT_TRUE(loaded.preferences.has_value()) << loaded.note;
  EXPECT_TRUE(loaded.problems.empty());
  EXPECT_EQ(loaded.preferences->settings.database_file, name);
  EXPECT_DOUBLE_EQ(loaded.preferences->settings.greenwich_correction, 5.5);
}

// A name the file cannot keep is refused at F2, with the reason.
TEST_F(PreferencesFlow, ANameTooLongToKeepIsRefusedAtF2) {
  state.settings.database_file = std::string(300, 'n');
  Run({kF6, kF2, kEsc, kEsc});
  EXPECT_TRUE(Showed("Параметры не сохранены"));
  EXPECT_TRUE(Showed("длиннее 255 знаков"));
  EXPECT_FALSE(fs::exists(File()));
}

// One bad line costs its own setting only; the box names it.
TEST_F(PreferencesFlow, ABadLineIsNamedAndTheOtherChoicesAreTaken) {
  const std::string text = "radix-preferences 1\nhouse_system = 1\nprinter_check = no\ndatabase_file = a\x1b\n";
  ProgramState next;
  EXPECT_TRUE(NextStartSays(text, next, "Не принята строка 4: неверное значение database_file"));
  EXPECT_EQ(next.settings.chart.house_system, kPlacidus);
  EXPECT_FALSE(next.settings.printer_check);
  EXPECT_EQ(next.settings.database_file, "FAST.ddd");
  ProgramState again;
  EXPECT_TRUE(NextStartSays(text, again, "Параметры из файла"));
}

TEST_F(PreferencesFlow, AForeignFileGivesANoteAndTheStartValues) {
  ProgramState next;
  EXPECT_TRUE(NextStartSays("[radix]\nhouse_system = 1\n", next, "Файл параметров не принят"));
  EXPECT_EQ(next.settings.chart.house_system, kTopocentric);
  EXPECT_DOUBLE_EQ(next.settings.greenwich_correction, 3.0);
}

TEST_F(PreferencesFlow, WithoutAFileEverySettingTakesItsStartValue) {
  // A missing file is told apart from a damaged one: no values and an empty note, so there is
  // nothing to report.
  const PreferencesLoad none = LoadPreferences(ProgramPreferencesPath(), StartPreferences());
  EXPECT_FALSE(none.preferences.has_value());
  EXPECT_TRUE(PreferencesNote(none).empty());
  testing::RecordingTerminal next_terminal;
  kit::Console next_console(next_terminal);
  ProgramState next;
  next_terminal.script.PushKey('x');
  StartUp(next_console, next, 0, none);
  EXPECT_EQ(next.settings.chart, Settings{}.chart);
  EXPECT_EQ(next.settings.current_aspects, Settings{}.current_aspects);
  EXPECT_DOUBLE_EQ(next.settings.greenwich_correction, 3.0);
  EXPECT_EQ(next.charts[kNatalSlot].marks, StandardObjectSet(1));
  EXPECT_FALSE(fs::exists(File())) << "nothing is written unless asked";
}

TEST_F(PreferencesFlow, AFileThatCannotBeWrittenIsSaidAndTheRunGoesOn) {
  fs::create_directories(dir_);
  // A plain file holds the name the folder needs, so the folder cannot be made. Unlike taking away
  // write permission, this also stops a run as root.
  std::ofstream(dir_ / "radix") << "a file where the folder would be";
  // Run itself asserts that Alt-X still quits the main screen, which is the proof that the program
  // goes on after the failed save.
  Run({kF6, kF2, kEsc, kEsc});
  EXPECT_TRUE(Showed("Параметры не сохранены"));
}

}  // namespace
}  // namespace radix
