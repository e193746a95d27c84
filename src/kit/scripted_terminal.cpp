/*
 * Plays a list of keys against a virtual clock that moves only in Sleep and in ReadKey. A key's
 * delay starts when the key reaches the head of the script, and Now turns the same clock into a
 * date. Running out of keys ends in an exception, so a program that goes on reading or polling
 * cannot loop forever.
 */
#include "kit/scripted_terminal.h"

#include "kit/screen.h"

namespace radix::kit {

namespace {

// Days since 1 January 1970 of a Gregorian date, and back (the usual
// era-of-400-years arithmetic).
long long DaysFromCivil(long long y, int m, int d) {
  // The year is counted from March, which puts the leap day at its end. 1 January 1970 becomes y
  // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp 0 is March; 10 and 11 are January and February, which belong to the next civil year, hence
  // the 1 added below.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

constexpr long long kMillisecondsPerDay = 86400000LL;
constexpr int kExhaustedReadLimit = 1000;

}  // namespace

void ScriptedTerminal::PushKey(KeyCode key, int after_milliseconds) {
  script_.push_back({key, after_milliseconds < 0 ? 0 : after_milliseconds});
  // Only a key landing on an empty script starts its delay here; the others wait until ReadKey
  // makes them the head.
  if (script_.size() == 1) StartHead();
}

void ScriptedTerminal::PushKeys(const std::vector<KeyCode>& keys) {
  for (KeyCode key : keys) PushKey(key);
}

void ScriptedTerminal::PushText(std::string_view cp866) {
  // The step through uint8_t keeps the scan code byte zero: where char is signed, 80h would
  // otherwise become FF80h.
  for (char c : cp866) PushKey(static_cast<KeyCode>(static_cast<std::uint8_t>(c)));
}

void ScriptedTerminal::StartHead() {
  if (!script_.empty()) head_due_ms_ = clock_ms_ + script_.front().after_ms;
}

void ScriptedTerminal::SetNow(const LocalDateTime& now) {
  start_ = now;
  start_offset_ms_ = clock_ms_;
}

bool ScriptedTerminal::KeyWaiting() {
  if (script_.empty()) {
    if (++idle_polls_ > idle_poll_limit_)
      throw ScriptExhausted("the key script is empty and the program keeps polling for keys");
    return false;
  }
  idle_polls_ = 0;
  return clock_ms_ >= head_due_ms_;
}

KeyCode ScriptedTerminal::ReadKey() {
  if (script_.empty()) {
    if (!exhausted_key_) throw ScriptExhausted("the key script has no more keys to read");
    // Nothing resets this count, so the limit covers all such reads of the object: the 1001st
    // throws.
    if (++exhausted_reads_ > kExhaustedReadLimit)
      throw ScriptExhausted("the program keeps reading keys past the end of the key script");
    ++read_count_;
    return *exhausted_key_;
  }
  // Waiting for a key that is not due yet takes virtual time only.
  if (clock_ms_ < head_due_ms_) clock_ms_ = head_due_ms_;
  KeyCode key = script_.front().key;
  script_.pop_front();
  // Must come after the clock has moved, as the next key's delay counts from this read.
  StartHead();
  idle_polls_ = 0;
  ++read_count_;
  return key;
}

void ScriptedTerminal::Show(const CellGrid& cells, const CursorState& cursor) {
  shown_ = cells;
  shown_cursor_ = cursor;
  ++show_count_;
}

LocalDateTime ScriptedTerminal::Now() {
  long long elapsed = clock_ms_ - start_offset_ms_;
  long long start_ms = DaysFromCivil(start_.year, start_.month, start_.day) * kMillisecondsPerDay +
                       ((start_.hour * 60LL + start_.minute) * 60LL + start_.second) * 1000LL;
  long long total = start_ms + elapsed;
  // Rounds down before 1970 too: a total of -1 gives day -1, and in_day is then 86399, which is
  // 23:59:59.
  long long days = total >= 0 ? total / kMillisecondsPerDay : -((-total + kMillisecondsPerDay - 1) / kMillisecondsPerDay);
  long long in_day = (total - days * kMillisecondsPerDay) / 1000;
  LocalDateTime now;
  CivilFromDays(days, now.year, now.month, now.day);
  now.hour = static_cast<int>(in_day / 3600);
  now.minute = static_cast<int>(in_day / 60 % 60);
  now.second = static_cast<int>(in_day % 60);
  return now;
}

void ScriptedTerminal::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  clock_ms_ += milliseconds;
  slept_ms_ += milliseconds;
}

void ScriptedTerminal::Tone(int hertz, int milliseconds) {
  tones_.push_back({hertz, milliseconds, clock_ms_});
}

std::vector<std::string> ScriptedTerminal::ShownText() const { return ScreenText(shown_); }
std::string ScriptedTerminal::ShownRow(int row) const { return RowText(shown_, row); }
std::vector<std::string> ScriptedTerminal::ShownAttributes() const { return AttributeMap(shown_); }

}  // namespace radix::kit
