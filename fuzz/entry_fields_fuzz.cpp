// Arbitrary keys typed into entry forms: the text a field holds when it is
// left becomes its value, or is refused. Whatever is typed, every value is
// inside its field's range and the natal entry screen leaves a chart whose
// date exists, whose place is on the globe and whose record line reads back.
//
// Each input byte is one key: the editing keys, F2, Esc and Enter for a few
// byte values, the byte itself as a CP866 character otherwise. A tail of
// keys then clears whatever field a refusal left the cursor in and leaves.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_slot.h"
#include "chart/record_line.h"
#include "kit/console.h"
#include "kit/entry_screen.h"
#include "kit/keys.h"
#include "kit/scripted_terminal.h"
#include "screens/entry_screens.h"
#include "sphere/calendar.h"
#include "fuzz_require.h"

namespace {

using namespace radix;
using namespace radix::kit::keys;

kit::KeyCode KeyOf(std::uint8_t byte) {
  static constexpr kit::KeyCode kControl[] = {kEnter, kUp,        kDown, kTab, kShiftTab, kLeft, kRight,
                                              kHome,  kEnd,       kBackspace, kDel, kF2,  kEsc};
  if (byte < sizeof kControl / sizeof kControl[0]) return kControl[byte];
  return byte;
}

void PushKeys(kit::ScriptedTerminal& terminal, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) terminal.PushKey(KeyOf(data[i]));
  // Esc (out of the correction prompt, or past a message, or the end),
  // then the field the cursor is in emptied and given "1" (a valid value
  // for every field of the natal screen), and Esc again; a few times over,
  // for refusals in a row.
  for (int round = 0; round < 4; ++round) {
    terminal.PushKeys({kEsc, kHome});
    for (int i = 0; i < 60; ++i) terminal.PushKey(kDel);
    terminal.PushKeys({'1', kEsc});
  }
  terminal.SetExhaustedKey(kEsc);
}

void FuzzKitForm(const std::uint8_t* data, std::size_t size) {
  kit::ScriptedTerminal terminal;
  kit::Console console(terminal);
  PushKeys(terminal, data, size);
  std::int32_t year = 1990;
  std::uint8_t cycles = 5;
  double hour = 12.0, orb = 5.0;
  bool answer = true;
  std::string text = "abc";
  kit::EntryForm form(console);
  form.AddWholeField({"Y", 1, 1, 10, 1}, "#9999", -3000, 3000, year);
  form.AddWholeField({"C", 1, 2, 10, 2}, "9", 1, 9, cycles);
  form.AddRealField({"H", 1, 3, 10, 3}, "#99.9999", -10.0, 24.0, 7, hour);
  form.AddRealField({"O", 1, 4, 10, 4}, "9.9", -1.0, 10.0, 2, orb);
  form.AddYesNoField({"A", 1, 5, 10, 5}, answer);
  form.AddTextField({"T", 1, 6, 10, 6}, 5, text, 10);
  while (form.Edit() != kEsc) {
  }
  Require(year >= -3000 && year <= 3000);
  Require(cycles >= 1 && cycles <= 9);
  Require(std::isfinite(hour) && hour >= -10.0 && hour <= 24.0);
  Require(std::isfinite(orb) && orb >= -1.0 && orb <= 10.0);
  Require(text.size() <= 10);
}

void FuzzNatalScreen(const std::uint8_t* data, std::size_t size) {
  kit::ScriptedTerminal terminal;
  kit::Console console(terminal);
  PushKeys(terminal, data, size);
  ChartSlot slot;
  slot.name = "NonName";
  SetChartDate(slot, 1963, 4, 2, 1.5);
  slot.geo_latitude = 55.0;
  slot.geo_longitude = 37.0;
  double correction = 3.0;
  EntryScreen(console, kEntryScreenColumn, kEntryScreenRow, kNatalEntryTitle, slot, kNatalEntryFields, correction);
  Require(correction >= -24 && correction <= 24);
  Require(DateExists(slot.year, slot.month, slot.day));
  Require(std::isfinite(slot.time_of_day) && slot.time_of_day >= 0.0 && slot.time_of_day < 24.0);
  Require(slot.moment == MomentFromDate(slot.year, slot.month, slot.day, slot.time_of_day));
  Require(std::fabs(slot.geo_latitude) <= 90.0 && std::fabs(slot.geo_longitude) <= 180.0);
  Require(!slot.name.empty() && slot.name.find(' ') == std::string::npos);
  ChartSlot back;
  Require(ParseRecordLine(SplitRecordLine(WholeRecordLine(slot)).data, back));
  Require(back.year == slot.year && back.month == slot.month && back.day == slot.day);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;  // long scripts say nothing new and run slowly
  FuzzKitForm(data, size);
  FuzzNatalScreen(data, size);
  return 0;
}
