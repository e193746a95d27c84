/*
 * Checks that a set of preferences survives the trip to text and back, and that bad input costs as
 * little as possible. Start gives the values a reader falls back on and Chosen a set that differs
 * from them, so a setting lost on the way shows up. The first tests work on strings alone:
 * PreferencesText writes, ReadPreferences reads over a start set, and PreferencesProblem says
 * beforehand what cannot be kept. The tests on the PreferencesFolder fixture then go through real
 * files with PreferencesPath, SavePreferences and LoadPreferences, including damaged files,
 * foreign files and links.
 */
#include "shell/preferences.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "base/cp866.h"

namespace radix {
namespace {

namespace fs = std::filesystem;

Preferences Start() {
  Preferences start;
  // Objects up to kPluto are counted and those after it are off, so every object has a mark and
  // whole mark tables can be compared.
  for (const ObjectId object : kAllObjects) start.marks[object] = object <= kPluto ? kMarkCounted : kMarkOff;
  return start;
}

// Built on Start, with values that differ from it in many settings. A test that reads over Start
// can then tell a value taken from the text from one that was merely left alone.
Preferences Chosen() {
  Preferences p = Start();
  p.settings.chart.house_system = kPlacidus;
  p.settings.chart.node_planet = kMars;
  p.settings.chart.pluto_from_file = true;
  p.settings.chart.ephemeris = EphemerisTier::kPrecise;
  p.settings.chart.house_latitude = HouseLatitude::kGeocentric;
  p.settings.current_aspects = AspectSet{1, 3, 20};
  // Names are held in CP866 in memory, while the text carries them in UTF-8, as the round-trip
  // test checks.
  p.settings.buffer_directory = Cp866FromUtf8("/home/астролог/");
  p.settings.database_file = "CLIENTS.ddd";
  p.settings.printer_check = false;
  // Hours as a decimal fraction. The text has hours and minutes instead, so 5.5 is written as
  // 5.30.
  p.settings.greenwich_correction = 5.5;
  p.marks[kChiron] = kMarkNotAspected;
  p.marks[kSun] = kMarkConjunctionsOnly;
  p.marks[kMoon] = kMarkOff;
  return p;
}

// Looks at the written text first and at the values read back second. A fault shared by writer and
// reader could cancel out in the round trip alone, but not in the literal lines.
TEST(Preferences, WhatIsWrittenIsReadBackWhole) {
  const Preferences chosen = Chosen();
  const std::string text = PreferencesText(chosen);
  // The header is 19 characters and a line feed, 20 in all, and must stand at the very start
  // because the reader judges the file by its first line.
  EXPECT_EQ(text.substr(0, 20), "radix-preferences 1\n");
  EXPECT_NE(text.find("greenwich_correction = 5.30\n"), std::string::npos);
  EXPECT_NE(text.find("buffer_directory = /home/астролог/\n"), std::string::npos);
  EXPECT_NE(text.find("node_planet = 4\n"), std::string::npos);
  EXPECT_NE(text.find("ephemeris = precise\nhouse_latitude = geocentric\n"), std::string::npos);
  // Read over Start, not over Chosen: a key missing from the text would leave the start value and
  // fail the comparisons below.
  const PreferencesRead read = ReadPreferences(text, Start());
  ASSERT_TRUE(read.preferences.has_value());
  EXPECT_TRUE(read.problems.empty());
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
  // Here the start set is Chosen, whose node planet is Mars. A key left out would keep Mars, so an
  // empty result proves that the text states the absence itself.
  EXPECT_FALSE(ReadPreferences(PreferencesText(other), Chosen()).preferences->settings.chart.node_planet.has_value());
  // The ephemeris's own latitude is written as such and read back as none.
  EXPECT_NE(PreferencesText(other).find("ephemeris = theory\nhouse_latitude = ephemeris\n"), std::string::npos);
  EXPECT_FALSE(ReadPreferences(PreferencesText(other), Chosen()).preferences->settings.chart.house_latitude.has_value());
}

// One text mixes CRLF ends, a comment, an empty line, blanks around a line and an equals sign
// without blanks; none of these may be reported as a problem.
TEST(Preferences, AKeyLeftOutKeepsItsStartValueCommentsAndCrLfAreFine) {
  const PreferencesRead read =
      ReadPreferences("radix-preferences 1\r\n# mine\r\n\r\n  house_system = 4  \r\ngreenwich_correction=-3.30\r\n", Start());
  ASSERT_TRUE(read.preferences.has_value());
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.preferences->settings.chart.house_system, kKoch);
  // The sign covers the minutes too: -3.30 is three and a half hours below zero, -3.5, and not
  // -2.5.
  EXPECT_DOUBLE_EQ(read.preferences->settings.greenwich_correction, -3.5);
  EXPECT_EQ(read.preferences->settings.database_file, "FAST.ddd");
  EXPECT_EQ(read.preferences->marks, Start().marks);
}

// Without the right first line nothing is taken at all, unlike a bad line further down. A header
// with another version number, here 2, is refused in the same way as a foreign one.
TEST(Preferences, AForeignFileGivesAReasonAndNoValues) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "пустой файл"},
      {"[radix]\nhouse_system = 1\n", "строка 1: это не файл параметров Radix"},
      {"radix-preferences 2\n", "это не файл параметров Radix"},
  };
  for (const auto& c : cases) {
    const PreferencesRead read = ReadPreferences(c.text, Start());
    EXPECT_FALSE(read.preferences.has_value()) << c.text;
    // An assertion that stops the test, since problems[0] is read next.
    ASSERT_EQ(read.problems.size(), 1u) << c.text;
    EXPECT_NE(read.problems[0].find(c.says), std::string::npos) << read.problems[0];
  }
}

// A line that is wrong costs its own setting only: it keeps its start
// value, the line is named, and every other line is taken.
TEST(Preferences, ABadLineCostsOnlyItsOwnSetting) {
  // Several rows sit just past a limit: 256 characters where 255 are kept, and aspect 21 where
  // Chosen writes 20 and has it read back. A list with one bad item is refused whole, so "1,21"
  // does not leave aspect 1 behind.
  const struct {
    std::string line;
    const char* says;
  } cases[] = {
      {"house_system 1", "нет \"ключ = значение\""},
      {"colour = blue", "неизвестный ключ colour"},
      {"house_system = 6", "неверное значение house_system"},
      {"node_planet = 10", "неверное значение node_planet"},
      {"node_planet = 0", "неверное значение node_planet"},
      {"object_marks = 1,1,1", "неверное значение object_marks"},
      {"aspects = 1,21", "неверное значение aspects"},
      {"aspects = 1,x", "неверное значение aspects"},
      {"printer_check = maybe", "неверное значение printer_check"},
      {"ephemeris = jpl", "неверное значение ephemeris"},
      {"house_latitude = geodetic", "неверное значение house_latitude"},
      {"greenwich_correction = 25", "неверное значение greenwich_correction"},
      {"greenwich_correction = nan", "неверное значение greenwich_correction"},
      {"database_file = ", "неверное значение database_file"},
      {"database_file = a\x1b[2Jb", "неверное значение database_file"},  // raw, not written by F2
      {"database_file = \"a\\q\"", "неверное значение database_file"},  // an escape F2 never writes
      {"database_file = \"open", "неверное значение database_file"},
      {"database_file = \"a\"b\"", "неверное значение database_file"},
      {"database_file = " + std::string(256, 'x'), "неверное значение database_file"},
      {"buffer_directory = \xff\xfe", "неверное значение buffer_directory"},
  };
  for (const auto& c : cases) {
    // A good line before and one after, of keys the bad line is not.
    const bool about_printer = c.line.starts_with("printer_check");
    const std::string text = "radix-preferences 1\npluto_from_file = yes\n" + c.line + "\n" +
                             (about_printer ? "house_system = 4" : "printer_check = no") + "\n";
    const PreferencesRead read = ReadPreferences(text, Start());
    ASSERT_TRUE(read.preferences.has_value()) << c.line;
    ASSERT_EQ(read.problems.size(), 1u) << c.line;
    EXPECT_NE(read.problems[0].find("строка 3: "), std::string::npos) << read.problems[0];
    EXPECT_NE(read.problems[0].find(c.says), std::string::npos) << read.problems[0];
    const Preferences& p = *read.preferences;
    EXPECT_TRUE(p.settings.chart.pluto_from_file) << c.line;
    // The flag doubles as the expected value. When printer_check is the bad line, its start value
    // true stays; in the other rows the good line after it has set it to false.
    EXPECT_EQ(p.settings.printer_check, about_printer) << c.line;
    // The same the other way round: house_system = 4 follows the bad printer_check line and gives
    // kKoch, while in the other rows the start value holds.
    EXPECT_EQ(p.settings.chart.house_system, about_printer ? kKoch : Start().settings.chart.house_system) << c.line;
    EXPECT_EQ(p.settings.current_aspects, Start().settings.current_aspects) << c.line;
    EXPECT_EQ(p.settings.database_file, "FAST.ddd") << c.line;
    EXPECT_EQ(p.marks, Start().marks) << c.line;
  }
  // A key given twice: the first one holds, the second is named.
  const PreferencesRead twice = ReadPreferences("radix-preferences 1\nhouse_system = 1\nhouse_system = 2\n", Start());
  ASSERT_TRUE(twice.preferences.has_value());
  EXPECT_EQ(twice.preferences->settings.chart.house_system, kPlacidus);
  ASSERT_EQ(twice.problems.size(), 1u);
  EXPECT_NE(twice.problems[0].find("строка 3: ключ house_system повторен"), std::string::npos) << twice.problems[0];
}

// Whatever names the setup screen and Ctrl-F7 can hold come back from the
// file as they were: long ones, control characters (a file name may hold an
// ESC or a line feed), every CP866 byte, "=", quotes, backslashes, blanks at
// either end. None of them puts a control byte into the file.
TEST(Preferences, HostileNamesComeBackAsTheyWere) {
  std::string every_byte;
  // Counts in int, since a char could not hold the end value 256. Zero is left out here and has a
  // name of its own in the list.
  for (int b = 1; b < 256; ++b) every_byte += static_cast<char>(b);
  // The name with a zero byte needs its length given, or the string would end at that byte; 11
  // also takes in the literal's closing zero, so the name ends in one as well. substr(100) starts
  // at byte 101, because index 0 holds byte 1, and so gives a shorter name of mostly high bytes.
  const std::string names[] = {
      std::string(255, 'x'),
      "CLIENTS\x1b[2J.ddd",
      "two\nlines\r\n.ddd",
      std::string("nul\0inside", 11),
      every_byte.substr(0, 255),
      every_byte.substr(100),
      "a = b.ddd",
      "=",
      "\"quoted\".ddd",
      "\"",
      "C:\\TMP\\",
      "\\x41",
      "  blanks at both ends  ",
      "\t",
      "# not a comment",
      "FAST.ddd",
  };
  for (const std::string& name : names) {
    Preferences chosen = Chosen();
    chosen.settings.database_file = name;
    chosen.settings.buffer_directory = name;
    // The check made before saving must agree with the reader: a name it lets through has to come
    // back unchanged.
    ASSERT_EQ(PreferencesProblem(chosen), std::nullopt) << name;
    const std::string text = PreferencesText(chosen);
    // The cast matters where char is signed: the UTF-8 bytes of Cyrillic letters would be negative
    // there and fail the comparison with 0x20.
    for (const char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << name;
    const PreferencesRead read = ReadPreferences(text, Start());
    ASSERT_TRUE(read.preferences.has_value()) << name;
    // The message is built even when the check holds, so problems[0] is reached only if there is
    // one.
    EXPECT_TRUE(read.problems.empty()) << name << ": " << (read.problems.empty() ? "" : read.problems[0]);
    EXPECT_EQ(read.preferences->settings.database_file, name);
    EXPECT_EQ(read.preferences->settings.buffer_directory, name);
    EXPECT_EQ(read.preferences->settings.chart, chosen.settings.chart) << name;
  }
}

// What the file cannot keep is refused before anything is written.
TEST(Preferences, ANameTooLongToKeepIsRefusedBeforeSaving) {
  // One character past the limit of 255 is enough for a refusal, and the message gives both the
  // key and the limit so that the user knows what to shorten.
  Preferences chosen = Chosen();
  chosen.settings.database_file = std::string(256, 'x');
  const std::optional<std::string> problem = PreferencesProblem(chosen);
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("database_file"), std::string::npos) << *problem;
  EXPECT_NE(problem->find("255"), std::string::npos) << *problem;
  chosen.settings.database_file = "FAST.ddd";
  chosen.settings.buffer_directory = std::string(300, 'y');
  // value_or turns "no problem" into an empty string, where the search finds nothing. The check
  // then fails in the ordinary way instead of throwing.
  EXPECT_NE(PreferencesProblem(chosen).value_or("").find("buffer_directory"), std::string::npos);
  // The overlong folder name has to go first; otherwise it would still be a problem beside the
  // empty database name tested here.
  chosen.settings.buffer_directory.clear();
  chosen.settings.database_file.clear();  // the field emptied on the setup screen
  EXPECT_NE(PreferencesProblem(chosen).value_or("").find("database_file"), std::string::npos);
}

// Gives each test an empty folder tree under the system's temporary folder. The process number in
// the name keeps test processes running side by side out of each other's files. SetUp also clears
// the tree before making it, in case an earlier process with the same number left one behind.
class PreferencesFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("radix_preferences_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "work");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// The two pointers stand for the environment's values, with null for a variable that is not set.
// The xdg and home folders are never made: the path is worked out from the names, and of the
// candidates it is the file in the working folder whose presence changes the answer.
TEST_F(PreferencesFolder, TheWorkingFoldersFileFirstThenXdgConfigHomeThenHome) {
  const fs::path work = dir_ / "work";
  const std::string xdg = (dir_ / "xdg").string();
  const std::string home = (dir_ / "home").string();
  EXPECT_EQ(PreferencesPath(work, xdg.c_str(), home.c_str()), dir_ / "xdg/radix/radix.ini");
  EXPECT_EQ(PreferencesPath(work, nullptr, home.c_str()), dir_ / "home/.config/radix/radix.ini");
  // A relative XDG_CONFIG_HOME is passed over as if it were not set, and the home folder is used.
  EXPECT_EQ(PreferencesPath(work, "relative", home.c_str()), dir_ / "home/.config/radix/radix.ini");
  EXPECT_FALSE(PreferencesPath(work, nullptr, nullptr).has_value());
  // The stream is a temporary, closed at the end of the statement, so the file is there before the
  // path is asked for again with the same arguments as in the first check.
  std::ofstream(work / "radix.ini") << "radix-preferences 1\n";
  EXPECT_EQ(PreferencesPath(work, xdg.c_str(), home.c_str()), work / "radix.ini");
}

// Takes one path through its states in order: missing, saved, saved over, damaged, foreign, and
// last a folder. Each step relies on what the one before left on disk.
TEST_F(PreferencesFolder, SavedWholeInANewFolderAndLoadedAtTheNextStart) {
  const fs::path path = dir_ / "config" / "radix" / "radix.ini";
  // No file: nothing read and nothing said.
  const PreferencesLoad none = LoadPreferences(path, Start());
  EXPECT_FALSE(none.preferences.has_value());
  EXPECT_TRUE(none.note.empty());
  // Neither config nor config/radix exists yet, so saving has to make both.
  ASSERT_EQ(SavePreferences(path, Chosen()), std::nullopt);
  const PreferencesLoad loaded = LoadPreferences(path, Start());
  ASSERT_TRUE(loaded.preferences.has_value()) << loaded.note;
  EXPECT_EQ(loaded.preferences->settings.chart.house_system, kPlacidus);
  EXPECT_EQ(loaded.note, path.string());
  // Saved again over it: replaced whole, no temporary file left beside it.
  ASSERT_EQ(SavePreferences(path, Start()), std::nullopt);
  // Chosen, the start set here, has Placidus; kTopocentric can therefore come only from the file
  // just written.
  EXPECT_EQ(LoadPreferences(path, Chosen()).preferences->settings.chart.house_system, kTopocentric);
  EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator{}), 1);
  // Damaged: the line is named, the others are taken.
  std::ofstream(path) << "radix-preferences 1\nhouse_system = 9\nprinter_check = no\n";
  const PreferencesLoad damaged = LoadPreferences(path, Start());
  ASSERT_TRUE(damaged.preferences.has_value());
  EXPECT_FALSE(damaged.preferences->settings.printer_check);
  ASSERT_EQ(damaged.problems.size(), 1u);
  EXPECT_EQ(damaged.problems[0], "строка 2: неверное значение house_system");
  // Foreign: a note naming the file and the line; no values.
  std::ofstream(path) << "[radix]\nhouse_system = 1\n";
  const PreferencesLoad foreign = LoadPreferences(path, Start());
  EXPECT_FALSE(foreign.preferences.has_value());
  EXPECT_NE(foreign.note.find(path.string() + ": строка 1: это не файл параметров Radix"), std::string::npos)
      << foreign.note;
  // A folder of that name: a note, never a refusal.
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_NE(LoadPreferences(path, Start()).note.find("не обычный файл"), std::string::npos);
  EXPECT_NE(SavePreferences(path, Start()), std::nullopt);
}

// A radix.ini that is a link (a dotfiles set-up) is saved through: the
// file it names is replaced whole, and the link stays a link.
TEST_F(PreferencesFolder, ALinkedFileIsSavedThroughTheLink) {
  const fs::path dotfiles = dir_ / "dotfiles";
  fs::create_directories(dotfiles);
  const fs::path target = dotfiles / "radix.ini";
  ASSERT_EQ(SavePreferences(target, Start()), std::nullopt);
  const fs::path link = dir_ / "work" / "radix.ini";
  // A relative link is resolved from the folder that holds it, here work, and so leads up and
  // across to dotfiles.
  fs::create_symlink("../dotfiles/radix.ini", link);
  ASSERT_EQ(SavePreferences(link, Chosen()), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(LoadPreferences(target, Start()).preferences->settings.chart.house_system, kPlacidus);
  // Reading the target and then the link shows that both lead to the same new contents.
  EXPECT_EQ(LoadPreferences(link, Start()).preferences->settings.chart.house_system, kPlacidus);
  EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), fs::directory_iterator{}), 1) << "no temporary file left";
  // A link to a file not made yet makes it; a link to itself is refused.
  fs::remove(target);
  ASSERT_EQ(SavePreferences(link, Chosen()), std::nullopt);
  EXPECT_TRUE(fs::is_regular_file(target));
  const fs::path loop = dir_ / "work" / "loop.ini";
  // The link names itself, so following it never reaches a file and the system reports ELOOP.
  fs::create_symlink("loop.ini", loop);
  const std::optional<FileError> refused = SavePreferences(loop, Chosen());
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->error_number, ELOOP);
}

}  // namespace
}  // namespace radix
