/*
 * Turns key codes into the CP866 names that help shows, and collects them into help lines. KeyName
 * tries the table of named keys, then the function keys, then a printable character, and falls
 * back to hex, so a code always gets some text. AddKeyLine builds on it and merges neighbours with
 * equal text, which makes the order of its calls matter.
 */
#include "kit/key_help.h"

#include <array>
#include <cstdio>

#include "base/cp866.h"

namespace radix::kit {

namespace {

struct NamedKey {
  KeyCode key;
  std::string_view name;
};

// The keys with a name of their own; the function keys are named below.
constexpr NamedKey kNamedKeys[] = {
    {keys::kEsc, "Esc"},
    {keys::kEnter, "Enter"},
    {keys::kCtrlEnter, "Ctrl-Enter"},
    {keys::kTab, "Tab"},
    {keys::kShiftTab, "Shift-Tab"},
    {keys::kBackspace, "Backspace"},
    {keys::kSpace, "Пробел"_cp},
    {keys::kUp, "Вверх"_cp},
    {keys::kDown, "Вниз"_cp},
    {keys::kLeft, "Влево"_cp},
    {keys::kRight, "Вправо"_cp},
    {keys::kHome, "Home"},
    {keys::kEnd, "End"},
    {keys::kPgUp, "PgUp"},
    {keys::kPgDn, "PgDn"},
    {keys::kIns, "Ins"},
    {keys::kDel, "Del"},
    {keys::kAltX, "Alt-X"},
};

// "F5", "Alt-F3" ...: the function key of the code, or empty.
std::string FunctionKeyName(KeyCode key) {
  struct Family {
    KeyCode (*make)(int);
    std::string_view prefix;
  };
  constexpr std::array<Family, 4> kFamilies = {{{FunctionKey, ""},
                                                {ShiftFunctionKey, "Shift-"},
                                                {CtrlFunctionKey, "Ctrl-"},
                                                {AltFunctionKey, "Alt-"}}};
  // Runs the makers of keys.h backwards by trying their codes in turn: 6A00h equals
  // AltFunctionKey(3), 67h + 3 in the high byte, and gives "Alt-F3".
  for (const Family& family : kFamilies) {
    for (int n = 1; n <= 12; ++n) {
      if (family.make(n) == key) return std::string(family.prefix) + "F" + std::to_string(n);
    }
  }
  return {};
}

}  // namespace

std::string KeyName(KeyCode key) {
  const KeyCode plain = PlainKey(key);
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == plain) return std::string(named.name);
  }
  if (std::string name = FunctionKeyName(plain); !name.empty()) return name;
  const std::uint8_t character = CharOf(plain);
  // Space is excluded, so 3920h has to get its name from the table above; a code with character 0,
  // such as 1E00h, goes on to hex.
  if (character > 0x20 && character != 0x7F) return std::string(1, static_cast<char>(character));
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04Xh", static_cast<unsigned>(plain));
  return hex;
}

void AddKeyLine(KeyHelp& help, KeyCode key, std::string_view text) {
  // Only the last line is compared, so equal texts with another row between them stay on separate
  // lines.
  if (!help.lines.empty() && help.lines.back().text == text) {
    help.lines.back().keys += ", " + KeyName(key);
    return;
  }
  help.lines.push_back({KeyName(key), std::string(text)});
}

}  // namespace radix::kit
