// PickList: a framed window of items the user moves a bar over and picks
// from. Items come from a callback (item number 1..n -> CP866 text), are
// laid out in one or more columns across and then down, and may be drawn
// in an alternate colour when a second callback says they are marked. The
// caller may add keys that end the pick with a command of its own; the
// window stays on the screen between runs (so the caller can change what
// the items say and run again) until Close or the end of the object.
//
// Keys: Up/Down one row, Left/Right one item (only with more than one
// column), PgUp/PgDn one page, Home/End the first/last item, Enter picks,
// Esc cancels. The bar does not wrap around. Other keys are ignored. Keys
// come through the console's key source; F1 shows them all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp866.h"
#include "kit/console.h"
#include "kit/key_help.h"
#include "kit/screen.h"

namespace radix::kit {

// The six colours of a pick list.
struct PickColours {
  std::uint8_t window = 0x70;      // items and the inside of the window
  std::uint8_t frame = 0x7E;
  std::uint8_t title = 0x7E;
  std::uint8_t bar = 0x47;         // the item under the bar
  std::uint8_t marked = 0x31;      // a marked item
  std::uint8_t marked_bar = 0x2F;  // a marked item under the bar
  constexpr bool operator==(const PickColours&) const = default;
};

using ItemTextFunction = std::function<std::string(int item)>;
using ItemMarkedFunction = std::function<bool(int item)>;

enum class PickEnd {
  kSelected,   // Enter on an item
  kCancelled,  // Esc
  kCommand,    // one of the keys added with AddCommandKey
};

struct PickOutcome {
  PickEnd end = PickEnd::kCancelled;
  int command = 0;       // the added key's command (kCommand only)
  KeyCode key = 0;       // the key that ended the pick
  int item = 0;          // the item under the bar (0 when there are none)
};

class PickList {
 public:
  // area: the outer edge of the frame; the items fill the inside.
  PickList(Console& console, const TextWindow& area, int item_count, ItemTextFunction item_text);
  ~PickList();
  PickList(const PickList&) = delete;
  PickList& operator=(const PickList&) = delete;

  void SetTitle(std::string_view title) { title_ = std::string(title); }
  void SetColours(const PickColours& colours) { colours_ = colours; }
  // At least 1; the inside width is shared evenly by the columns.
  void SetColumns(int columns) { columns_ = columns < 1 ? 1 : columns; }
  void SetMarked(ItemMarkedFunction marked) { marked_ = std::move(marked); }
  void SetItemCount(int item_count);
  // The key ends a run with PickEnd::kCommand and this command. Added keys
  // are looked at before the list's own keys. The description (CP866) is
  // what F1 says the key does.
  void AddCommandKey(KeyCode key, int command, std::string_view description = {});
  // What F1 says Enter does (CP866); empty for a list in which Enter picks
  // nothing the caller acts on, so that F1 leaves it out.
  void SetPickHelp(std::string_view text) { pick_help_ = std::string(text); }

  // The item under the bar: a value below 1 becomes 1, one above the count
  // becomes the count.
  void SetCurrent(int item);
  int Current() const { return current_; }

  // Opens the window when it is not open yet, draws the items, and reads
  // keys until Enter, Esc or an added key (through kit::RunModal; the
  // window stays open afterwards).
  PickOutcome Run();
  // Draws the items again in place (opening the window if needed).
  void Redraw();
  // Puts back the screen under the window; later runs open it again.
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

 private:
  int Rows() const;          // visible item rows
  int ColumnWidth() const;
  void KeepBarVisible();
  void DrawItems();
  void Open();
  // What one key does while the list runs: the end of the run, or nothing
  // when the list goes on (the bar may have moved).
  std::optional<PickOutcome> Step(KeyCode key);
  // F1's lines: the added keys, then the list's own.
  KeyHelp Help() const;
  class RunView;

  Console& console_;
  TextWindow area_;
  int item_count_;
  ItemTextFunction item_text_;
  ItemMarkedFunction marked_;
  std::string title_;
  PickColours colours_{};
  int columns_ = 1;
  int current_ = 1;
  int first_row_ = 0;  // the item row (0-based) on the top line of the inside
  struct CommandKey {
    KeyCode key;
    int command;
    std::string description;
  };
  std::vector<CommandKey> command_keys_;
  std::string pick_help_ = std::string("выбрать элемент под курсором"_cp);
  std::unique_ptr<FramedWindow> window_;
};

}  // namespace radix::kit
