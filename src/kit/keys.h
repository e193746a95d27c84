// BIOS key codes: scan code in the high byte, character in the low byte.
// Every key the program reacts to, by name.
#pragma once

#include "kit/terminal.h"

namespace radix::kit {

constexpr KeyCode MakeKey(std::uint8_t scan, std::uint8_t character) {
  return static_cast<KeyCode>((scan << 8) | character);
}
constexpr std::uint8_t ScanOf(KeyCode key) { return static_cast<std::uint8_t>(key >> 8); }
constexpr std::uint8_t CharOf(KeyCode key) { return static_cast<std::uint8_t>(key & 0xFF); }
// The grey keys of the extended keyboard (arrows, Home, End, Ins, Del ...)
// carry E0h as their character; this is the key with 0 there, the code of
// the same key in the numeric block, which is the one the program names.
constexpr KeyCode PlainKey(KeyCode key) { return CharOf(key) == 0xE0 ? MakeKey(ScanOf(key), 0) : key; }

namespace keys {
inline constexpr KeyCode kNone = 0;
inline constexpr KeyCode kEsc = 0x011B;
inline constexpr KeyCode kBackspace = 0x0E08;
inline constexpr KeyCode kTab = 0x0F09;
inline constexpr KeyCode kShiftTab = 0x0F00;
inline constexpr KeyCode kEnter = 0x1C0D;
inline constexpr KeyCode kCtrlEnter = 0x1C0A;
inline constexpr KeyCode kSpace = 0x3920;

inline constexpr KeyCode kF1 = 0x3B00, kF2 = 0x3C00, kF3 = 0x3D00, kF4 = 0x3E00, kF5 = 0x3F00,
                         kF6 = 0x4000, kF7 = 0x4100, kF8 = 0x4200, kF9 = 0x4300, kF10 = 0x4400;
inline constexpr KeyCode kF11 = 0x8500, kF12 = 0x8600;
// Shift-F1..F10: 0x5400..0x5D00; Ctrl-F1..F10: 0x5E00..0x6700; Alt-F1..F10: 0x6800..0x7100.
inline constexpr KeyCode kShiftF1 = 0x5400, kCtrlF1 = 0x5E00, kAltF1 = 0x6800;
inline constexpr KeyCode kShiftF11 = 0x8700, kShiftF12 = 0x8800, kCtrlF11 = 0x8900, kCtrlF12 = 0x8A00,
                         kAltF11 = 0x8B00, kAltF12 = 0x8C00;
inline constexpr KeyCode kAltF2 = 0x6900, kAltF3 = 0x6A00, kAltF7 = 0x6E00, kCtrlF7 = 0x6400;

inline constexpr KeyCode kHome = 0x4700, kUp = 0x4800, kPgUp = 0x4900, kLeft = 0x4B00, kRight = 0x4D00,
                         kEnd = 0x4F00, kDown = 0x5000, kPgDn = 0x5100, kIns = 0x5200, kDel = 0x5300;
inline constexpr KeyCode kCtrlLeft = 0x7300, kCtrlRight = 0x7400, kCtrlEnd = 0x7500, kCtrlPgDn = 0x7600,
                         kCtrlHome = 0x7700, kCtrlPgUp = 0x8400;

inline constexpr KeyCode kAltX = 0x2D00;
}  // namespace keys

// Function key n (1..12) with no modifier, Shift, Ctrl or Alt.
constexpr KeyCode FunctionKey(int n) { return n <= 10 ? MakeKey(0x3A + n, 0) : MakeKey(0x85 + n - 11, 0); }
constexpr KeyCode ShiftFunctionKey(int n) { return n <= 10 ? MakeKey(0x53 + n, 0) : MakeKey(0x87 + n - 11, 0); }
constexpr KeyCode CtrlFunctionKey(int n) { return n <= 10 ? MakeKey(0x5D + n, 0) : MakeKey(0x89 + n - 11, 0); }
constexpr KeyCode AltFunctionKey(int n) { return n <= 10 ? MakeKey(0x67 + n, 0) : MakeKey(0x8B + n - 11, 0); }

}  // namespace radix::kit
