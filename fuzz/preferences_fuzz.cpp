// The preferences file both ways: F2's writer into the start-up reader.
// The input is read twice over. As a file's text: whatever the reader takes
// is choices the writer keeps, written and read again to the same choices.
// As choices: a house system, a node planet, the object marks, an aspect
// set, the two switches, a correction in minutes and two names of any
// bytes; the writer keeps all but a name past 255 characters or an empty
// database name, and what it keeps comes back from the reader exactly,
// every line taken, with no control byte in the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_require.h"
#include "shell/preferences.h"
#include "sphere/houses.h"

namespace {

using namespace radix;

bool SameChoices(const Preferences& a, const Preferences& b) {
  const Settings& x = a.settings;
  const Settings& y = b.settings;
  return x.chart == y.chart && x.current_aspects == y.current_aspects && x.buffer_directory == y.buffer_directory &&
         x.database_file == y.database_file && x.printer_check == y.printer_check &&
         x.greenwich_correction == y.greenwich_correction && a.marks == b.marks;
}

// Another start than the one the choices were laid over, so that a value
// the reader failed to take would show.
Preferences OtherStart() {
  Preferences start;
  start.settings.chart.house_system = kKoch;
  start.settings.database_file = "OTHER.ddd";
  start.settings.buffer_directory = "/elsewhere/";
  start.settings.printer_check = false;
  start.settings.greenwich_correction = -7.25;
  for (const ObjectId object : kAllObjects) start.marks[object] = kMarkNotAspected;
  return start;
}

void NoControlBytes(std::string_view text) {
  for (const char c : text) Require(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
}

// What the reader takes the writer keeps, and reads back the same.
void AsText(std::string_view text) {
  const PreferencesRead read = ReadPreferences(text, Preferences{});
  if (!read.preferences) {
    Require(read.problems.size() == 1);
    return;
  }
  Require(!PreferencesProblem(*read.preferences).has_value());
  const std::string written = PreferencesText(*read.preferences);
  NoControlBytes(written);
  const PreferencesRead again = ReadPreferences(written, OtherStart());
  Require(again.preferences.has_value() && again.problems.empty());
  Require(SameChoices(*again.preferences, *read.preferences));
  Require(PreferencesText(*again.preferences) == written);
}

// Choices made from the bytes.
void AsChoices(std::string_view bytes) {
  if (bytes.size() < 48) return;
  const auto byte = [&bytes](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  Preferences chosen;
  Settings& s = chosen.settings;
  s.chart.house_system = HouseSystemOfNumber(byte(0) % 6).value_or(kTopocentric);
  if (byte(1) % 9 >= 1) s.chart.node_planet = ObjectAt(2 + byte(1) % 8);
  static constexpr ObjectMark kMarks[] = {kMarkOff, kMarkCounted, kMarkNotAspected, kMarkConjunctionsOnly};
  for (int k = 0; k < kObjectCount; ++k) chosen.marks[ObjectAt(k)] = kMarks[byte(2 + k) % 4];
  AspectSet aspects;
  const std::uint32_t bits = byte(33) | byte(34) << 8 | (byte(35) & 0x0F) << 16;
  for (int n = 1; n <= kAspectCount; ++n)
    if (bits & (1u << (n - 1))) aspects.Add(static_cast<AspectNumber>(n));
  s.current_aspects = aspects;
  s.printer_check = byte(36) & 1;
  s.chart.pluto_from_file = byte(36) & 2;
  const int minutes = static_cast<int>((byte(37) | byte(38) << 8) % 2881) - 1440;  // -24 h .. 24 h
  s.greenwich_correction = minutes / 60.0;
  const std::size_t split = 48 + std::min<std::size_t>(byte(39) | byte(40) << 8, bytes.size() - 48);
  s.buffer_directory = std::string(bytes.substr(48, split - 48));
  s.database_file = std::string(bytes.substr(split));

  // Too long a name, or none for the database, is all the writer refuses.
  const bool unkept = s.buffer_directory.size() > 255 || s.database_file.size() > 255 || s.database_file.empty();
  const bool kept = !PreferencesProblem(chosen).has_value();
  Require(kept == !unkept);
  if (!kept) return;
  const std::string written = PreferencesText(chosen);
  NoControlBytes(written);
  const PreferencesRead read = ReadPreferences(written, OtherStart());
  Require(read.preferences.has_value() && read.problems.empty());
  Require(SameChoices(*read.preferences, chosen));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  AsText(bytes);
  AsChoices(bytes);
  return 0;
}
