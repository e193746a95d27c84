/*
 * Turns the setup choices into a small text of "key = value" lines and back, and finds, loads and
 * saves the file that holds it. Loading goes through ReadPreferences, which cuts out each key and
 * value and hands them to SetValue; saving goes through PreferencesText, after PreferencesProblem
 * has read that same text back as a test. A key must therefore stand in kKeys, SetValue and
 * PreferencesText alike. Names are CP866 in memory and UTF-8 in the file. No state is kept between
 * calls.
 */
#include "shell/preferences.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "base/atomic_output.h"
#include "base/cp866.h"
#include "base/file_error.h"
#include "base/file_read.h"
#include "base/shown_text.h"
#include "base/text.h"
#include "chart/sexagesimal.h"
#include "sphere/houses.h"

namespace radix {

namespace {

// The number is part of the compared text, so a first line with another number makes
// ReadPreferences refuse the whole file.
constexpr std::string_view kHeader = "radix-preferences 1";
constexpr std::uintmax_t kPreferencesBytesMax = 64 * 1024;
// Counted in CP866, where a character is one byte, so the longer UTF-8 form in the file does not
// matter.
constexpr std::size_t kPathTextMax = kShortStringMax;

// The text is empty just before the first number, which is how the comma is left out there: 1, 2,
// 3 gives "1,2,3", and no numbers give an empty text.
std::string JoinNumbers(const std::vector<int>& numbers) {
  std::string text;
  for (const int n : numbers) text += (text.empty() ? "" : ",") + std::to_string(n);
  return text;
}

// One word that is not a number refuses the whole list. Blanks around a number are allowed, and a
// text without words gives an empty list, which is not a failure.
std::optional<std::vector<int>> SplitNumbers(std::string_view text) {
  std::vector<int> numbers;
  for (const std::string& word : SplitWords(text, ",")) {
    const std::optional<int> n = ParseInteger(Trim(word));
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  return numbers;
}

// The match is exact: "Yes" or "1" is no answer, and the caller then reports the line.
std::optional<bool> YesNo(std::string_view text) {
  if (text == "yes") return true;
  if (text == "no") return false;
  return std::nullopt;
}

// Bytes from 80h up pass, because CP866 keeps its Cyrillic letters and frame characters there.
constexpr bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Plain UTF-8 text as the program keeps it: CP866 with no control byte;
// nothing when it is not.
std::optional<std::string> PlainText(std::string_view utf8) {
  // The way back is the test: a character that CP866 lacks cannot return as the same UTF-8 bytes,
  // so the comparison catches it.
  const std::string cp866 = Cp866FromUtf8(utf8);
  if (Cp866ToUtf8(cp866) != utf8) return std::nullopt;
  for (const char c : cp866)
    if (IsControlByte(static_cast<unsigned char>(c))) return std::nullopt;
  return cp866;
}

// A quoted value's inside: \" \\ and \xHH, the rest plain UTF-8 text.
std::optional<std::string> UnquotedText(std::string_view inside) {
  // Plain text is copied in runs between escapes. For A\x1BB the backslash at index 1 flushes "A",
  // the digits 1B add one byte, the run restarts at index 5, and the last flush adds "B": three
  // bytes in all.
  std::string cp866;
  std::size_t run = 0;  // where the plain text since the last escape began
  // Flushing also checks the run, so a raw control byte between escapes refuses the value. Runs
  // are cut at an ASCII backslash, which never occurs inside a multi-byte UTF-8 character.
  const auto flush = [&](std::size_t end) {
    const std::optional<std::string> plain = PlainText(inside.substr(run, end - run));
    if (plain) cp866 += *plain;
    return plain.has_value();
  };
  for (std::size_t i = 0; i < inside.size(); ++i) {
    if (inside[i] == '"') return std::nullopt;  // a quote stands only escaped
    if (inside[i] != '\\') continue;
    // A backslash with nothing after it is refused. This is what happens to a value ending in \"
    // without a further closing quote, since PathValue has taken that last quote away.
    if (!flush(i) || i + 1 >= inside.size()) return std::nullopt;
    const char what = inside[i + 1];
    if (what == '"' || what == '\\') {
      cp866 += what;
      i += 1;
    } else if (what == 'x' && i + 3 < inside.size() && std::isxdigit(static_cast<unsigned char>(inside[i + 2])) &&
               std::isxdigit(static_cast<unsigned char>(inside[i + 3]))) {
      // The byte goes in as CP866 without passing PlainText, which would refuse the control bytes
      // this escape exists for. Both digits were tested above, so stoi cannot throw.
      cp866 += static_cast<char>(std::stoi(std::string(inside.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      return std::nullopt;
    }
    // i stands on the last character of the escape here, so the next run begins one further on.
    run = i + 1;
  }
  if (!flush(inside.size())) return std::nullopt;
  return cp866;
}

// A name's value (UTF-8) as the program keeps it (CP866, at most 255
// characters): plain, or in quotes with its escapes.
std::optional<std::string> PathValue(std::string_view utf8) {
  std::optional<std::string> cp866;
  // A single quote character alone fits neither branch and is refused, as is a value that opens
  // with a quote and does not close it. A quote later in an unquoted name is ordinary text.
  if (utf8.size() >= 2 && utf8.front() == '"' && utf8.back() == '"') {
    cp866 = UnquotedText(utf8.substr(1, utf8.size() - 2));
  } else if (utf8.empty() || utf8.front() != '"') {
    cp866 = PlainText(utf8);
  }
  if (!cp866 || cp866->size() > kPathTextMax) return std::nullopt;
  return cp866;
}

// A name (CP866) as the file writes it: as it stands when it reads back so
// (no control byte, no blank at either end, no quote first), else quoted.
std::string PathText(std::string_view cp866) {
  // Blanks at the ends force quotes because ReadPreferences trims the value and would lose them.
  // An empty name counts as plain and is written as nothing.
  bool plain = cp866.empty() || (cp866.front() != ' ' && cp866.back() != ' ' && cp866.front() != '"');
  for (const char c : cp866) plain = plain && !IsControlByte(static_cast<unsigned char>(c));
  // A backslash stays single here, since PathValue looks for escapes just inside quotes: DIR\A.ddd
  // is written and read unchanged.
  if (plain) return Cp866ToUtf8(cp866);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (const char c : cp866) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (IsControlByte(byte)) {
      text += "\\x";
      // The high half of the byte comes first: 1Bh gives index 1 and then index 11, written as
      // "1B".
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    } else {
      text += Cp866ToUtf8(std::string_view(&c, 1));
    }
  }
  return text + "\"";
}

// One key's value into the preferences; false when the value is not one.
bool SetValue(std::string_view key, std::string_view value, Preferences& p) {
  Settings& s = p.settings;
  if (key == "house_system") {
    const std::optional<int> n = ParseInteger(value);
    // A text that is no number and a number without a house system both end as an empty value, so
    // one test covers them and the old setting stays.
    const std::optional<HouseSystem> system = n ? HouseSystemOfNumber(*n) : std::nullopt;
    if (system) s.chart.house_system = *system;
    return system.has_value();
  }
  if (key == "node_planet") {
    if (value == "none") {
      s.chart.node_planet.reset();
      return true;
    }
    const std::optional<int> n = ParseInteger(value);
    // The order matters: ObjectAt is reached just for numbers that IsObjectIndex has accepted.
    if (!n || !IsObjectIndex(*n) || !CanBeNodePlanet(ObjectAt(*n))) return false;
    s.chart.node_planet = ObjectAt(*n);
    return true;
  }
  if (key == "object_marks") {
    const std::optional<std::vector<int>> marks = SplitNumbers(value);
    // The list goes by position, so a count other than kObjectCount is refused rather than filled
    // up or cut.
    if (!marks || marks->size() != static_cast<std::size_t>(kObjectCount)) return false;
    for (int k = 0; k < kObjectCount; ++k) {
      const int mark = (*marks)[static_cast<std::size_t>(k)];
      if (mark != kMarkOff && mark != kMarkCounted && mark != kMarkNotAspected && mark != kMarkConjunctionsOnly)
        return false;
      p.marks[ObjectAt(k)] = static_cast<ObjectMark>(mark);
    }
    return true;
  }
  if (key == "aspects") {
    const std::optional<std::vector<int>> numbers = SplitNumbers(value);
    if (!numbers) return false;
    // Built from empty so that the line replaces the set instead of adding to it: over a start set
    // of 1 to 5, "1,3" leaves 1 and 3.
    AspectSet set;
    for (const int n : *numbers) {
      if (n < 1 || n > kAspectCount) return false;
      set.Add(static_cast<AspectNumber>(n));
    }
    s.current_aspects = set;
    return true;
  }
  if (key == "buffer_directory" || key == "database_file") {
    const std::optional<std::string> text = PathValue(value);
    // An empty buffer_directory is a valid choice; an empty database_file is not, and
    // PreferencesProblem refuses it on the way out too.
    if (!text || (key == "database_file" && text->empty())) return false;
    (key == "buffer_directory" ? s.buffer_directory : s.database_file) = *text;
    return true;
  }
  if (key == "printer_check" || key == "pluto_from_file") {
    const std::optional<bool> yes = YesNo(value);
    if (yes) (key == "printer_check" ? s.printer_check : s.chart.pluto_from_file) = *yes;
    return yes.has_value();
  }
  if (key == "ephemeris") {
    if (value != "theory" && value != "precise") return false;
    s.chart.ephemeris = value == "precise" ? EphemerisTier::kPrecise : EphemerisTier::kTheory;
    return true;
  }
  if (key == "house_latitude") {
    if (value == "ephemeris") s.chart.house_latitude.reset();
    else if (value == "geocentric") s.chart.house_latitude = HouseLatitude::kGeocentric;
    else if (value == "geographic") s.chart.house_latitude = HouseLatitude::kGeographic;
    else return false;
    return true;
  }
  if (key == "greenwich_correction") {
    const std::optional<double> packed = ParseReal(value);
    // The finite test is needed for NaN, which compares false with 24.0 and would otherwise get
    // through.
    if (!packed || !std::isfinite(*packed) || std::fabs(*packed) > 24.0) return false;
    // The text holds hours and minutes, the setting decimal hours: 5.30 stands for 5 h 30 min,
    // kept as 5.5. The limit is tested again on the converted value, by which time the field is
    // already written.
    s.greenwich_correction = RoundToMinute(FromPacked(*packed));
    return std::fabs(s.greenwich_correction) <= 24.0;
  }
  return false;
}

// ReadPreferences asks this list before it calls SetValue, so a key handled there but absent here
// is reported as unknown. It also keeps views into these literals.
constexpr std::string_view kKeys[] = {"house_system", "node_planet",   "object_marks",    "aspects",
                                      "buffer_directory", "database_file", "printer_check", "pluto_from_file",
                                      "greenwich_correction", "ephemeris", "house_latitude"};

bool KnownKey(std::string_view key) {
  for (const std::string_view k : kKeys)
    if (k == key) return true;
  return false;
}

std::string Line(std::size_t number, std::string_view what) { return "строка " + std::to_string(number) + ": " + std::string(what); }

// The file a path names through its symbolic links (a link's relative
// target from the link's own folder), or the path itself; ELOOP past the
// system's own limit of links.
std::optional<FileError> FileBehindLinks(const std::filesystem::path& path, std::filesystem::path& file) {
  // Hop 0 looks at the path itself and hop 40 at what the fortieth link names; if that is a link
  // as well, the loop runs out and ELOOP is returned.
  constexpr int kMostLinks = 40;
  file = path;
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
      // A link whose target does not exist ends here too, with file already set to that target, so
      // the save creates the target and not a file in place of the link.
      if (errno == ENOENT) return std::nullopt;  // made by the save
      return SystemFileError(path.string(), "open", errno);
    }
    if (!S_ISLNK(info.st_mode)) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
    if (ec) return SystemFileError(path.string(), "open", ec.value());
    // A relative target is joined to the link's folder, not the current one: cfg/radix.ini
    // pointing to ../dot/radix.ini gives cfg/../dot/radix.ini.
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return SystemFileError(path.string(), "open", ELOOP);
}

}  // namespace

std::optional<std::string> PreferencesProblem(const Preferences& p) {
  const Settings& s = p.settings;
  // Length and emptiness are tested before the read-back so that the user gets the actual reason;
  // the read-back would just call the value wrong.
  const std::pair<std::string_view, const std::string*> names[] = {{"buffer_directory", &s.buffer_directory},
                                                                   {"database_file", &s.database_file}};
  for (const auto& [key, name] : names)
    if (name->size() > kPathTextMax)
      return std::string(key) + ": имя длиннее " + std::to_string(kPathTextMax) + " знаков, файл его не сохранит";
  if (s.database_file.empty()) return std::string("database_file: пустое имя, базы карт с ним нет");
  // The rest cannot be set wrong on the screens; a value made otherwise is
  // still refused rather than written as one the next start would not take.
  const std::string text = PreferencesText(p);
  // Just the reported problems matter here; the values read are dropped.
  const PreferencesRead back = ReadPreferences(text, p);
  if (!back.problems.empty()) return back.problems.front();
  return std::nullopt;
}

std::string PreferencesText(const Preferences& p) {
  const Settings& s = p.settings;
  // SetValue gives the marks back by position through ObjectAt, so kAllObjects has to run in that
  // same order.
  std::vector<int> marks;
  for (const ObjectId object : kAllObjects) marks.push_back(p.marks[object]);
  std::vector<int> aspects;
  for (int n = 1; n <= kAspectCount; ++n)
    if (s.current_aspects.Contains(static_cast<AspectNumber>(n))) aspects.push_back(n);
  std::string text = std::string(kHeader) + "\n# Radix: the choices saved on the setup screen (F6)\n";
  text += "house_system = " + std::to_string(static_cast<int>(s.chart.house_system)) + "\n";
  text += "node_planet = " + (s.chart.node_planet ? std::to_string(static_cast<int>(*s.chart.node_planet)) : std::string("none")) + "\n";
  text += "object_marks = " + JoinNumbers(marks) + "\n";
  text += "aspects = " + JoinNumbers(aspects) + "\n";
  text += "buffer_directory = " + PathText(s.buffer_directory) + "\n";
  text += "database_file = " + PathText(s.database_file) + "\n";
  text += std::string("printer_check = ") + (s.printer_check ? "yes" : "no") + "\n";
  text += std::string("pluto_from_file = ") + (s.chart.pluto_from_file ? "yes" : "no") + "\n";
  // This must be the packed form that SetValue unpacks; plain decimal hours would read back as
  // another time, 5.5 as 5 h 50 min.
  text += "greenwich_correction = " + FormatHoursMinutes(s.greenwich_correction) + "\n";
  text += std::string("ephemeris = ") + (s.chart.ephemeris == EphemerisTier::kPrecise ? "precise" : "theory") + "\n";
  text += std::string("house_latitude = ") +
          (!s.chart.house_latitude                                   ? "ephemeris"
           : *s.chart.house_latitude == HouseLatitude::kGeographic ? "geographic"
                                                                   : "geocentric") +
          "\n";
  return text;
}

PreferencesRead ReadPreferences(std::string_view text, const Preferences& start) {
  Preferences read = start;
  std::vector<std::string> problems;
  std::vector<std::string_view> seen;
  bool header = false;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line feed is still taken: the rest becomes empty and the loop ends
    // after it. A line feed at the very end adds no extra line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank and comment lines count as well, so the number in a message agrees with what an editor
    // shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string trimmed = Trim(line);
    if (!header) {
      // Tested before blank and comment lines are skipped, so nothing may stand above the header.
      if (trimmed != kHeader) return {std::nullopt, {Line(number, "это не файл параметров Radix (первая строка не \"radix-preferences 1\")")}};
      header = true;
      continue;
    }
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // The first equals sign divides the line, so a name may hold more of them: "database_file =
    // A=B.ddd" gives A=B.ddd.
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string::npos) {
      problems.push_back(Line(number, "нет \"ключ = значение\""));
      continue;
    }
    const std::string key = Trim(std::string_view(trimmed).substr(0, equals));
    const std::string value = Trim(std::string_view(trimmed).substr(equals + 1));
    if (!KnownKey(key)) {
      problems.push_back(Line(number, "неизвестный ключ " + ShownText(key)));
      continue;
    }
    // A key counts as seen even when its value was refused, so the first line for a key decides
    // and a later one is not tried.
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
      problems.push_back(Line(number, "ключ " + key + " повторен"));
      continue;
    }
    // The view is taken from kKeys because key is a local string that ends with this pass of the
    // loop; a view of it would dangle.
    for (const std::string_view k : kKeys)
      if (k == key) seen.push_back(k);
    // A value that does not read leaves the setting as it was.
    Preferences tried = read;
    // SetValue can fail halfway, for example after storing the first object marks of a list with a
    // bad one at its end. Working on a copy lets a failed line be dropped whole.
    if (SetValue(key, value, tried)) {
      read = std::move(tried);
    } else {
      problems.push_back(Line(number, "неверное значение " + key));
    }
  }
  // Reached just for a text without a single line, since a wrong first line has already returned
  // above.
  if (!header) return {std::nullopt, {"пустой файл"}};
  return {read, std::move(problems)};
}

std::optional<std::filesystem::path> PreferencesPath(const std::filesystem::path& working_folder,
                                                     const char* xdg_config_home, const char* home) {
  std::error_code ec;
  const std::filesystem::path here = working_folder / kPreferencesFileName;
  // The link itself is examined, so a radix.ini that is a broken link still counts as present. An
  // error in the look-up counts as not there.
  if (std::filesystem::exists(std::filesystem::symlink_status(here, ec))) return here;
  std::filesystem::path base;
  // An unset, empty or relative variable is passed over, and HOME is tried under the same rule.
  if (xdg_config_home != nullptr && std::filesystem::path(xdg_config_home).is_absolute()) {
    base = xdg_config_home;
  } else if (home != nullptr && std::filesystem::path(home).is_absolute()) {
    base = std::filesystem::path(home) / ".config";
  } else {
    return std::nullopt;
  }
  return base / "radix" / kPreferencesFileName;
}

std::optional<std::filesystem::path> ProgramPreferencesPath() {
  // The dot keeps the result relative, so it follows the current folder at the time the path is
  // used.
  return PreferencesPath(".", std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

PreferencesLoad LoadPreferences(const std::optional<std::filesystem::path>& path, const Preferences& start) {
  PreferencesLoad load;
  if (!path) return load;
  load.path = *path;
  std::error_code ec;
  // A broken link passes this test and goes on to the read, rather than being taken silently for a
  // missing file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(*path, ec))) return load;
  const FileRead file = ReadWholeFile(*path, kPreferencesBytesMax);
  const std::string where = path->string();
  if (file.fault != FileReadFault::kNone) {
    load.note = where + ": не прочитан (" +
                (file.fault == FileReadFault::kTooLarge    ? std::string("слишком длинный для файла параметров")
                 : file.fault == FileReadFault::kNotRegular ? std::string("не обычный файл")
                                                            : SystemReasonText(file.error_number)) +
                ")";
    return load;
  }
  PreferencesRead read = ReadPreferences(file.bytes, start);
  if (!read.preferences) {
    // front() is valid here: both returns of ReadPreferences without values carry exactly one
    // problem.
    load.note = where + ": " + read.problems.front();
    return load;
  }
  load.preferences = std::move(read.preferences);
  load.problems = std::move(read.problems);
  // On success the note is just the path, so a caller tells a read file from a refused one by
  // preferences, not by the note.
  load.note = where;
  return load;
}

std::optional<FileError> SavePreferences(const std::filesystem::path& path, const Preferences& preferences) {
  // Tested before the disk is touched, so refused choices leave the folder and the old file as
  // they were.
  if (PreferencesProblem(preferences)) return FileError{path.string(), "write", "a value the file cannot keep"};
  std::error_code ec;
  // A bare file name has no parent folder to make; ec then stays clear and the next test passes.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return SystemFileError(path.parent_path().string(), "write", ec.value());
  std::filesystem::path file;
  if (std::optional<FileError> error = FileBehindLinks(path, file)) return error;
  return WriteFileAtomically(file, PreferencesText(preferences));
}

}  // namespace radix
