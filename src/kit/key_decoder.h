// Key decoder: the bytes a terminal sends become 16-bit BIOS key codes
// (scan code in the high byte, character in the low byte), without terminfo.
//
// It knows the sequences of xterm and its kin (VTE, konsole, tmux), the Linux
// console, rxvt, old konsole, the kitty keyboard protocol and xterm's
// modifyOtherKeys, UTF-8 text with Cyrillic letters placed on the keys of the
// ЙЦУКЕН layout, and the fallbacks that stand in for the function keys that
// desktops or the Linux console never pass on:
//
//   Alt-1 .. Alt-9, Alt-0, Alt-minus, Alt-equals        F1 .. F10, F11, F12
//   Alt-Shift-1 .. Alt-Shift-0 (also the Russian-layout  Alt-F1 .. Alt-F10
//     symbols " № ; : ? of those keys), Alt-_, Alt-+      Alt-F11, Alt-F12
//   Alt-Q Alt-W Alt-E Alt-R Alt-T Alt-Y Alt-U Alt-I      Ctrl-F1 .. Ctrl-F10
//     Alt-O Alt-P (Alt-Й .. Alt-З under a Russian layout)
//   Alt-K (Alt-Л)                                         End
//   Ctrl-J (line feed), Alt-Enter                         Ctrl-Enter
//
// So those Alt-letters and Alt-digits never reach the program as themselves;
// every other Alt-letter does (Alt-X is 0x2D00, and so is Alt-Ч).
//
// A lone Esc and the start of an escape sequence differ only in timing: the
// decoder holds an Esc back until the next byte arrives or the caller says
// that the escape delay passed without one (EscapeDelayPassed).
//
// Control strings the terminal sends (OSC "ESC ] ... BEL", DCS "ESC P ...
// ESC \", APC, PM, SOS: titles, answers to queries) are dropped whole,
// however long; ESC ] or ESC P with nothing after it in its burst is Alt
// with that key. A string whose end does not come before the escape delay
// passes is dropped there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/keys.h"

namespace radix::kit {

class KeyDecoder {
 public:
  // One byte from the terminal; the keys it completes are appended to keys.
  void Feed(std::uint8_t byte, std::vector<KeyCode>& keys);
  // No byte followed within the escape delay: a held Esc becomes the Esc key
  // (an Esc before "[" or "O" the Alt form of that letter) and an unfinished
  // sequence after it is dropped. Part of a UTF-8 character goes on waiting.
  void EscapeDelayPassed(std::vector<KeyCode>& keys);
  // No byte will ever follow: whatever is held is finished or dropped.
  void Finish(std::vector<KeyCode>& keys);
  // True while an Esc is held back: the caller waits the escape delay for
  // the next byte and then calls EscapeDelayPassed. An Esc followed by part
  // of a UTF-8 letter is not held back in this sense: it waits for the rest
  // of the letter however long that takes.
  bool HoldsEscape() const;

 private:
  // Drops a control string's byte; false when the byte is not one of it.
  bool InString(std::uint8_t byte);

  std::string pending_;
  bool discarding_ = false;  // inside the tail of an overlong sequence
  bool in_string_ = false;   // inside a control string (OSC, DCS, ...)
  bool string_escape_ = false;  // an Esc in it: with a backslash after it, the end
};

// All the keys of a burst of bytes that nothing follows.
std::vector<KeyCode> DecodeKeys(std::string_view bytes);

// The key of a typed character (a code point) with no modifier: ASCII with its
// US-layout scan code, control characters as their keys (CR Enter, LF
// Ctrl-Enter, Tab, BS and DEL Backspace, Esc), Cyrillic as its CP866 code with
// the scan code of its key in the ЙЦУКЕН layout; kNone for a character the
// program cannot take.
KeyCode KeyForCharacter(char32_t code_point);
// The key of Alt held with a character, fallbacks included (see above).
KeyCode AltKeyForCharacter(char32_t code_point);
// The key of Ctrl held with a character: Ctrl-letters (Cyrillic ones by their
// place), Ctrl-Enter, Ctrl-Tab, Ctrl-Backspace; kNone for others.
KeyCode CtrlKeyForCharacter(char32_t code_point);

}  // namespace radix::kit
