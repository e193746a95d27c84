#include "kit/view.h"

#include <optional>

#include "base/cp866.h"
#include "kit/help_view.h"
#include "kit/keys.h"

namespace radix::kit {

bool IsEscape(KeyCode key) { return (key & 0xFF) == 0x1B; }

namespace {

// Shows the view's help with the two keys the loop itself answers; false
// when the view has none.
bool ShowViewHelp(Console& console, const View& view, bool escape_closes) {
  KeyHelp help = view.Help();
  if (help.lines.empty()) return false;
  if (escape_closes) AddKeyLine(help, keys::kEsc, "закрыть окно"_cp);
  AddKeyLine(help, keys::kF1, "эта справка"_cp);
  ShowKeyHelp(console, help);
  return true;
}

}  // namespace

int RunModal(Console& console, View& view, const ModalOptions& options) {
  Screen& screen = console.screen();
  const ScreenState caller = screen.SaveState();
  const SavedRegion saved = screen.SaveRegion(view.Area());
  std::optional<WindowCover> cover;
  if (!view.LeavesClockRow()) cover.emplace(screen, view.Area());

  view.Draw(console);
  ViewOutcome outcome;
  while (!outcome.done) {
    const KeyCode key = console.ReadKey();
    const std::optional<int> escape_value = view.EscapeValue();
    if (IsEscape(key) && escape_value) {
      outcome = ViewOutcome::Close(*escape_value);
    } else if (PlainKey(key) == keys::kF1 && ShowViewHelp(console, view, escape_value.has_value())) {
      // the help has come and gone; the view goes on
    } else {
      outcome = view.HandleKey(console, key);
    }
  }

  if (options.restore_area) screen.RestoreRegion(saved);
  if (options.restore_state) screen.RestoreState(caller);
  if (options.show_on_close) console.Flush();
  return outcome.value;
}

}  // namespace radix::kit
