// Preferences that last, when the user asks: the choices of the setup
// screen (F6) and the natal chart's object marks, saved as a small text file
// and read back at the next start. Without the file every setting takes its
// usual start value; a damaged or foreign file gives a note and the start values,
// never a refusal to start.
//
// The file, UTF-8, one "key = value" a line after its first line
// "radix-preferences 1"; blank lines and lines starting with "#" are
// skipped; a key left out keeps its start value:
//
//   radix-preferences 1
//   house_system = 0              0..5, the setup screen's order
//   node_planet = none            or the object number 2..9 whose node is object 30
//   object_marks = 1,1,1,...      31 marks, 0 off, 1 on, 9 not aspected, 17 conjunctions only
//   aspects = 1,2,3,4,5           the aspect numbers of the set (1..20)
//   buffer_directory =            up to 255 characters
//   database_file = FAST.ddd      up to 255 characters
//   printer_check = yes           yes or no
//   pluto_from_file = no          yes or no ("ПЛУТОН из Б.Д")
//   greenwich_correction = 3      hours, or hours and minutes as typed: 5.30, -3.30
//
// A name is written as it stands when it is plain text; one that holds a
// control character (a file name may hold an ESC or a line feed), starts
// with a quote or has a blank at either end is written in double quotes,
// with \" for a quote, \\ for a backslash and \xHH for a control byte:
//   database_file = "CLIENTS\x1B[2J.ddd"
// So the file never holds a control byte, and every name the program can
// hold comes back as it was. A line that is wrong (a value that does not
// read, an unknown or repeated key) costs only its own setting, which keeps
// its start value; the line is named in the note.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_error.h"
#include "chart/object_id.h"
#include "shell/settings.h"

namespace radix {

inline constexpr std::string_view kPreferencesFileName = "radix.ini";

struct Preferences {
  Settings settings;
  ObjectMarks marks{};
};

// Why the choices cannot be kept in the file (a name longer than the 255
// characters it keeps, a value no setting takes), UTF-8, in Russian;
// nothing when PreferencesText keeps them all.
std::optional<std::string> PreferencesProblem(const Preferences& preferences);

// The file's text for these choices (when PreferencesProblem has none).
std::string PreferencesText(const Preferences& preferences);

// The choices of the text laid over `start`. A file that is not a Radix
// preferences file gives no values and its reason; otherwise every line
// that reads is taken and each one that does not is named (UTF-8, in
// Russian: "строка 8: неверное значение database_file").
struct PreferencesRead {
  std::optional<Preferences> preferences;
  std::vector<std::string> problems;
};
PreferencesRead ReadPreferences(std::string_view text, const Preferences& start);

// Where the file is: radix.ini in the working folder when one is there,
// else radix/radix.ini in $XDG_CONFIG_HOME (when set to an absolute path),
// else in $HOME/.config; nothing when neither is known.
std::optional<std::filesystem::path> PreferencesPath(const std::filesystem::path& working_folder,
                                                     const char* xdg_config_home, const char* home);
// The same for this process (its environment and current folder).
std::optional<std::filesystem::path> ProgramPreferencesPath();

// The file at start: not there (nothing read, no note), read (its values),
// or refused (a note; the start values stay).
struct PreferencesLoad {
  std::filesystem::path path;
  std::optional<Preferences> preferences;
  std::string note;  // UTF-8; empty when there was no file
  std::vector<std::string> problems;  // the lines of a file read that were not taken
};
PreferencesLoad LoadPreferences(const std::optional<std::filesystem::path>& path, const Preferences& start);

// Writes the file whole and atomically (the folder made when missing); the
// fault when it could not, or when PreferencesProblem has one. A path that
// is a symbolic link (radix.ini kept with the dotfiles) is followed: the
// file it names is replaced whole and the link stays.
std::optional<FileError> SavePreferences(const std::filesystem::path& path, const Preferences& preferences);

}  // namespace radix
