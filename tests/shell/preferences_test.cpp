/*
 * Checks how preferences go to text and back, where their file is looked for, and how it is saved
 * and loaded. PreferencesText writes a version line and then key = value lines; ReadPreferences
 * lays the keys it finds over a start record, or gives a problem and no values when a line is
 * wrong. LoadPreferences and SavePreferences carry the same text to and from a file. Strings in
 * the record are CP866, those in the file UTF-8.
 */
#include "shell/preferences.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/cp866.h"

namespace radix {
namespace {

namespace fs = std::filesystem;

// The record that most reads start from: objects up to kPluto are counted, the later ones are off.
Preferences Start() {
  Preferences start;
  for (const ObjectId object : kAllObjects) start.marks[object] = object <= kPluto ? kMarkCounted : kMarkOff;
  return start;
}

// The values differ from those of Start, so that a key lost between writing and reading shows up
// as a start value.
Preferences Chosen() {
  Preferences p = Start();
  p.settings.chart.house_system = kPlacidus;
  p.settings.chart.node_planet = kMars;
  p.settings.chart.pluto_from_file = true;
  p.settings.current_aspects = AspectSet{1, 3, 20};
  p.settings.buffer_directory = Cp866FromUtf8("/home/астролог/");
  p.settings.database_file = "CLIENTS.ddd";
  p.settings.printer_check = false;
  p.settings.greenwich_correction = 5.5;
  p.marks[kChiron] = kMarkNotAspected;
  p.marks[kSun] = kMarkConjunctionsOnly;
  p.marks[kMoon] = kMarkOff;
  return p;
}

TEST(Preferences, WhatIsWrittenIsReadBackWhole) {
  const Preferences chosen = Chosen();
  const std::string text = PreferencesText(chosen);
  EXPECT_EQ(text.substr(0, 20), "radix-preferences 1\n");
  // The correction is written as hours and minutes, not as a decimal fraction: 5.5 hours are 5 h
  // 30 min, so 5.30, which is read back as 5 + 30 / 60.
  EXPECT_NE(text.find("greenwich_correction = 5.30\n"), std::string::npos);
  EXPECT_NE(text.find("buffer_directory = /home/астролог/\n"), std::string::npos);
  EXPECT_NE(text.find("node_planet = 4\n"), std::string::npos);
  const PreferencesRead read = ReadPreferences(text, Start());
  ASSERT_TRUE(read.preferences.has_value()) << read.problem;
  EXPECT_EQ(read.preferences->settings.chart, chosen.settings.chart);
  EXPECT_EQ(read.preferences->settings.current_aspects, chosen.settings.current_aspects);
  EXPECT_EQ(read.preferences->settings.buffer_directory, chosen.settings.buffer_directory);
  EXPECT_EQ(read.preferences->settings.database_file, "CLIENTS.ddd");
  EXPECT_FALSE(read.preferences->settings.printer_check);
  EXPECT_DOUBLE_EQ(read.preferences->settings.greenwich_correction, 5.5);
  EXPECT_EQ(read.preferences->marks, chosen.marks);
  // Whole hours, negative corrections and no node planet.
  Preferences other = Start();
  other.settings.greenwich_correction = -3.5;
  EXPECT_DOUBLE_EQ(ReadPreferences(PreferencesText(other), Start()).preferences->settings.greenwich_correction, -3.5);
  // Read over a record that has Mars as its node planet, so the absence must be written out: a key
  // merely left out would keep Mars.
  EXPECT_FALSE(ReadPreferences(PreferencesText(other), Chosen()).preferences->settings.chart.node_planet.has_value());
}

TEST(Preferences, AKeyLeftOutKeepsItsStartValueCommentsAndCrLfAreFine) {
  const PreferencesRead read =
      ReadPreferences("radix-preferences 1\r\n# mine\r\n\r\n  house_system = 4  \r\ngreenwich_correction=-3.30\r\n", Start());
  ASSERT_TRUE(read.preferences.has_value()) << read.problem;
  EXPECT_EQ(read.preferences->settings.chart.house_system, kKoch);
  // The sign covers the minutes too: -3.30 is -(3 + 30 / 60) = -3.5, not -2.5.
  EXPECT_DOUBLE_EQ(read.preferences->settings.greenwich_correction, -3.5);
  EXPECT_EQ(read.preferences->settings.database_file, "FAST.ddd");
  EXPECT_EQ(read.preferences->marks, Start().marks);
}

TEST(Preferences, ADamagedOrForeignFileGivesAReasonAndNoValues) {
  // The member says is a part of the expected problem, not the whole of it. Several values probe a
  // limit: aspect 20 is accepted in the test above, 21 is refused here. A repeated key is refused
  // at its second line, so the last one does not silently win.
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "пустой файл"},
      {"[radix]\nhouse_system = 1\n", "строка 1: это не файл параметров Radix"},
      {"radix-preferences 2\n", "это не файл параметров Radix"},
      {"radix-preferences 1\nhouse_system 1\n", "строка 2: нет \"ключ = значение\""},
      {"radix-preferences 1\ncolour = blue\n", "неизвестный ключ colour"},
      {"radix-preferences 1\nhouse_system = 1\nhouse_system = 2\n", "строка 3: ключ house_system повторен"},
      {"radix-preferences 1\nhouse_system = 6\n", "неверное значение house_system"},
      {"radix-preferences 1\nnode_planet = 10\n", "неверное значение node_planet"},
      {"radix-preferences 1\nnode_planet = 0\n", "неверное значение node_planet"},
      {"radix-preferences 1\nobject_marks = 1,1,1\n", "неверное значение object_marks"},
      {"radix-preferences 1\naspects = 1,21\n", "неверное значение aspects"},
      {"radix-preferences 1\naspects = 1,x\n", "неверное значение aspects"},
      {"radix-preferences 1\nprinter_check = maybe\n", "неверное значение printer_check"},
      {"radix-preferences 1\ngreenwich_correction = 25\n", "неверное значение greenwich_correction"},
      {"radix-preferences 1\ngreenwich_correction = nan\n", "неверное значение greenwich_correction"},
      {"radix-preferences 1\ndatabase_file = \n", "неверное значение database_file"},
      {"radix-preferences 1\ndatabase_file = a\x1b[2Jb\n", "неверное значение database_file"},
      {"radix-preferences 1\nbuffer_directory = \xff\xfe\n", "неверное значение buffer_directory"},
  };
  for (const auto& c : cases) {
    const PreferencesRead read = ReadPreferences(c.text, Start());
    // One wrong line voids the whole text; no half-read record comes back.
    EXPECT_FALSE(read.preferences.has_value()) << c.text;
    EXPECT_NE(read.problem.find(c.says), std::string::npos) << read.problem;
  }
  // Eighty characters are too many for database_file, though x itself is allowed in a name.
  const std::string long_name = "radix-preferences 1\ndatabase_file = " + std::string(80, 'x') + "\n";
  EXPECT_FALSE(ReadPreferences(long_name, Start()).preferences.has_value());
}

class PreferencesFolder : public ::testing::Test {
 protected:
  // The process number keeps two runs at the same time apart, and the removal clears what an
  // earlier run with that number may have left. Only work is created: the xdg and home paths are
  // worked out without their folders existing.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("radix_preferences_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "work");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(PreferencesFolder, TheWorkingFoldersFileFirstThenXdgConfigHomeThenHome) {
  const fs::path work = dir_ / "work";
  const std::string xdg = (dir_ / "xdg").string();
  const std::string home = (dir_ / "home").string();
  // No radix.ini is in the working folder yet, so the choice falls to the two values passed in.
  EXPECT_EQ(PreferencesPath(work, xdg.c_str(), home.c_str()), dir_ / "xdg/radix/radix.ini");
  EXPECT_EQ(PreferencesPath(work, nullptr, home.c_str()), dir_ / "home/.config/radix/radix.ini");
  // A value that is not an absolute path counts as not set, and the home folder is taken.
  EXPECT_EQ(PreferencesPath(work, "relative", home.c_str()), dir_ / "home/.config/radix/radix.ini");
  EXPECT_FALSE(PreferencesPath(work, nullptr, nullptr).has_value());
  std::ofstream(work / "radix.ini") << "radix-preferences 1\n";
  // The stream above is a temporary, closed at the end of its statement, so the file exists when
  // the path is chosen. It wins although xdg and home are both given.
  EXPECT_EQ(PreferencesPath(work, xdg.c_str(), home.c_str()), work / "radix.ini");
}

TEST_F(PreferencesFolder, SavedWholeInANewFolderAndLoadedAtTheNextStart) {
  const fs::path path = dir_ / "config" / "radix" / "radix.ini";
  // No file: nothing read and nothing said.
  const PreferencesLoad none = LoadPreferences(path, Start());
  EXPECT_FALSE(none.preferences.has_value());
  EXPECT_TRUE(none.note.empty());
  // Saving makes the missing config and radix folders itself. An empty result means success.
  ASSERT_EQ(SavePreferences(path, Chosen()), std::nullopt);
  const PreferencesLoad loaded = LoadPreferences(path, Start());
  ASSERT_TRUE(loaded.preferences.has_value()) << loaded.note;
  EXPECT_EQ(loaded.preferences->settings.chart.house_system, kPlacidus);
  // After a good load the note is the bare path, so a filled note is no sign of failure; whether
  // preferences holds a value tells that.
  EXPECT_EQ(loaded.note, path.string());
  // Saved again over it: replaced whole, no temporary file left beside it.
  ASSERT_EQ(SavePreferences(path, Start()), std::nullopt);
  // The start record here is Chosen, with kPlacidus in it, so kTopocentric can only have come from
  // the file.
  EXPECT_EQ(LoadPreferences(path, Chosen()).preferences->settings.chart.house_system, kTopocentric);
  EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator{}), 1);
  // Damaged: a note naming the file and the line; no values.
  std::ofstream(path) << "radix-preferences 1\nhouse_system = 9\n";
  const PreferencesLoad damaged = LoadPreferences(path, Start());
  EXPECT_FALSE(damaged.preferences.has_value());
  EXPECT_NE(damaged.note.find(path.string() + ": строка 2: неверное значение house_system"),
            std::string::npos) << damaged.note;
  // A folder of that name: a note, never a refusal.
  fs::remove(path);
  // The file had to go first, since a folder cannot be made under a name in use. Loading and
  // saving then both return normally and tell the trouble in their results.
  fs::create_directory(path);
  EXPECT_NE(LoadPreferences(path, Start()).note.find("не обычный файл"), std::string::npos);
  EXPECT_NE(SavePreferences(path, Start()), std::nullopt);
}

}  // namespace
}  // namespace radix
