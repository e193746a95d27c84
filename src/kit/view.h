// Views and the one modal loop. A view is something on the screen that
// takes keys: a menu, a pick list, an entry form, a message box, a screen of
// the workstation. RunModal opens it, feeds it keys until it closes, and
// puts the screen back as it was:
//
//   MyWindow window(...);               // a kit::View
//   const int choice = kit::RunModal(console, window);
//
// The loop owns what every view would otherwise repeat: the saved screen
// state (window, text attribute, fill character, cursor) and the
// saved cells under the view's area, the key source (the console's, so the
// clock line runs when the shell installed it), Esc and the return value.
// The frame set is not restored: a view that changes it means it to stay.
//
// F1 is the loop's too: a view whose Help() has lines gets the help window
// (kit/help_view.h) with them, and with Esc and F1 themselves, and does not
// see the key; a view without help gets F1 like any other key.
#pragma once

#include <optional>

#include "kit/console.h"
#include "kit/key_help.h"
#include "kit/screen.h"

namespace radix::kit {

// What one key did to a view: it stays open, or it closes with a value that
// RunModal returns.
struct ViewOutcome {
  bool done = false;
  int value = 0;

  static constexpr ViewOutcome Continue() { return {}; }
  static constexpr ViewOutcome Close(int value) { return {true, value}; }
};

class View {
 public:
  virtual ~View() = default;

  // The screen area the view covers; saved when it opens and put back when
  // it closes. The whole screen unless a view says otherwise.
  virtual TextWindow Area() const { return {1, 1, kScreenColumns, kScreenRows}; }

  // Draws the view when it opens.
  virtual void Draw(Console& console) = 0;

  // Acts on one key and redraws what the key changed.
  virtual ViewOutcome HandleKey(Console& console, KeyCode key) = 0;

  // What Esc does. By default it closes the view with this value (0); a view
  // that gives Esc a meaning of its own returns nullopt and gets Esc in
  // HandleKey like any other key.
  virtual std::optional<int> EscapeValue() const { return 0; }

  // The view's keys and what they do, made from the table that dispatches
  // them, for F1. No lines: no help (F1 goes to HandleKey).
  virtual KeyHelp Help() const { return {}; }

  // True for a screen that leaves the clock its place on row 2 (the main
  // screen, the help, the chart on the screen). Any other view is a window:
  // while it is open the clock leaves the cells of its area alone.
  virtual bool LeavesClockRow() const { return false; }
};

struct ModalOptions {
  // Put the cells under the view back when it closes. A view that leaves
  // its result on the screen (the main screen clears it on Alt-X) says no.
  bool restore_area = true;
  // Put the caller's window, text attribute, fill character and cursor back
  // when the view closes. A view that leaves the cursor where it was working
  // (an entry form, which puts back only whether the cursor shows) says no.
  bool restore_state = true;
  // Bring the terminal up to date when the view closes. A widget whose
  // caller goes on drawing says no: the caller's next key read shows the
  // screen, so the terminal never shows the half-drawn state in between.
  bool show_on_close = true;
};

// True for the Esc key (its character is 1Bh whatever the scan code).
bool IsEscape(KeyCode key);

// Saves the screen state and the view's area, draws the view, then reads
// keys through the console (console.ReadKey) and hands each to the view
// until it closes; Esc closes it with EscapeValue() when that is set, F1
// shows its help when it has one. The
// area and the state come back (as the options say), the terminal is
// brought up to date and the view's value is returned.
int RunModal(Console& console, View& view, const ModalOptions& options = {});

}  // namespace radix::kit
