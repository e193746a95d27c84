#include "kit/view.h"

namespace radix::kit {

bool IsEscape(KeyCode key) { return (key & 0xFF) == 0x1B; }

int RunModal(Console& console, View& view, const ModalOptions& options) {
  Screen& screen = console.screen();
  const ScreenState caller = screen.SaveState();
  const SavedRegion saved = screen.SaveRegion(view.Area());

  view.Draw(console);
  ViewOutcome outcome;
  while (!outcome.done) {
    const KeyCode key = console.ReadKey();
    const std::optional<int> escape_value = view.EscapeValue();
    if (IsEscape(key) && escape_value) {
      outcome = ViewOutcome::Close(*escape_value);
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
