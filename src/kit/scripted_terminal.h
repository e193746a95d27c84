// ScriptedTerminal: the terminal of the tests. Keys come from a script,
// time is virtual (Sleep advances it, a tone takes none, as on the real
// terminal; nothing waits in real time),
// the local date and time can be set, and the last screen shown is kept so
// a test can read it as UTF-8 text and attributes.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/terminal.h"

namespace radix::kit {

// Thrown when a test's key script has run out (and no exhausted key is
// set), or when a program keeps reading or polling past the end of the
// script far longer than any test needs.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RecordedTone {
  int hertz;
  int milliseconds;
  long long at_millisecond;  // virtual time when it started
  bool operator==(const RecordedTone&) const = default;
};

class ScriptedTerminal final : public Terminal {
 public:
  ScriptedTerminal() = default;

  // --- the script ---
  // The key becomes available after_milliseconds of virtual time after the
  // key before it in the script was read (or, for a key pushed onto an
  // empty script, after the time of pushing).
  void PushKey(KeyCode key, int after_milliseconds = 0);
  void PushKeys(const std::vector<KeyCode>& keys);
  // The CP866 text typed key by key (character codes with no scan code;
  // the widgets look at the character only).
  void PushText(std::string_view cp866);
  std::size_t KeysLeft() const { return script_.size(); }
  // With an exhausted key set, ReadKey past the end of the script returns it
  // instead of throwing (up to a limit of reads, then it throws as well).
  void SetExhaustedKey(std::optional<KeyCode> key) { exhausted_key_ = key; }
  // How many KeyWaiting calls in a row may find the script empty before
  // ScriptExhausted is thrown (a poll loop with nothing left would otherwise
  // never end). Default 1000000.
  void SetIdlePollLimit(long long polls) { idle_poll_limit_ = polls; }

  // --- virtual time ---
  long long Milliseconds() const { return clock_ms_; }
  // The local date and time at virtual time 0; Now adds the elapsed time.
  void SetStartTime(const LocalDateTime& start) { start_ = start; }
  // Sets the local date and time to come out of Now from this moment on.
  void SetNow(const LocalDateTime& now);

  // --- what was shown ---
  int ShowCount() const { return show_count_; }
  const CellGrid& Shown() const { return shown_; }
  const CursorState& ShownCursor() const { return shown_cursor_; }
  std::vector<std::string> ShownText() const;       // 25 UTF-8 rows, trailing blanks removed
  std::string ShownRow(int row) const;              // 80 glyphs, UTF-8
  std::vector<std::string> ShownAttributes() const; // 25 rows of hex pairs
  const std::vector<RecordedTone>& Tones() const { return tones_; }
  long long SleptMilliseconds() const { return slept_ms_; }
  int ReadCount() const { return read_count_; }

  // --- Terminal ---
  bool KeyWaiting() override;
  KeyCode ReadKey() override;
  void Show(const CellGrid& cells, const CursorState& cursor) override;
  LocalDateTime Now() override;
  void Sleep(int milliseconds) override;
  void Tone(int hertz, int milliseconds) override;

 private:
  struct ScriptedKey {
    KeyCode key;
    int after_ms;
  };
  void StartHead();

  std::deque<ScriptedKey> script_;
  long long head_due_ms_ = 0;
  std::optional<KeyCode> exhausted_key_;
  int exhausted_reads_ = 0;
  long long idle_polls_ = 0;
  long long idle_poll_limit_ = 1000000;
  long long clock_ms_ = 0;
  long long slept_ms_ = 0;
  LocalDateTime start_{};
  long long start_offset_ms_ = 0;  // virtual time at which start_ holds
  int show_count_ = 0;
  int read_count_ = 0;
  CellGrid shown_{};
  CursorState shown_cursor_{};
  std::vector<RecordedTone> tones_;
};

}  // namespace radix::kit
