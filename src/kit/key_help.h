// What F1 shows: the keys of the screen or window that has the keyboard and
// what each does, in Russian. Every screen dispatches its keys through a
// table of rows {key, description, action}; its help is made from the same
// rows, so what the help says and what the keys do cannot drift apart.
//
//   constexpr MyKey kKeys[] = {{keys::kIns, "стандартный набор"_cp, ...}, ...};
//   const MyKey* row = FindKeyRow(std::span(kKeys), key);     // dispatch
//   KeyHelp help{"Окно"_cp, {}};  AddKeyRows(help, std::span(kKeys));  // F1
//
// kit::RunModal answers F1 for every view whose Help() has lines (see
// view.h); ShowKeyHelp shows a help from anywhere else (a print run).
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "kit/keys.h"

namespace radix::kit {

// One line of a help: the keys (CP866, e.g. "P, p") and what they do.
struct KeyHelpLine {
  std::string keys;
  std::string text;
};

// The help of one screen: its title and its lines, in table order.
struct KeyHelp {
  std::string title;
  std::vector<KeyHelpLine> lines;
};

// The key as the help names it (CP866): "F3", "Alt-F3", "Ctrl-Enter",
// "Пробел", "Вверх", "PgDn", a printable character as itself; any other
// code as four hex digits and "h".
std::string KeyName(KeyCode key);

// Adds a line for the key; a key whose text is the same as the line
// before's joins that line ("P, p").
void AddKeyLine(KeyHelp& help, KeyCode key, std::string_view text);

// The usual row of a key table: the key, what it does (CP866, for F1) and
// what the view does with it.
template <class Move>
struct KeyRow {
  KeyCode key;
  std::string_view description;
  Move move;
};

// The row of a key table (an array or a span of rows with `key`) that
// dispatches the key (the grey keys' E0h character counts as 0), or nullptr.
template <class Rows>
auto FindKeyRow(const Rows& rows, KeyCode key) -> decltype(&*std::begin(rows)) {
  const KeyCode plain = PlainKey(key);
  for (const auto& row : rows) {
    if (row.key == plain) return &row;
  }
  return nullptr;
}

// A line for every row of a key table (rows with `key` and `description`).
template <class Rows>
void AddKeyRows(KeyHelp& help, const Rows& rows) {
  for (const auto& row : rows) AddKeyLine(help, row.key, row.description);
}

}  // namespace radix::kit
