/*
 * Draws a scrolling grid of items in a framed window and turns keys into bar moves or the end of a
 * run. Run opens the window and hands RunModal a small view, which passes each key to Step and
 * redraws as long as Step returns nothing. Step changes only the bar and the top row; Redraw then
 * brings the two back into agreement through KeepBarVisible before DrawItems paints. Items are
 * numbered from 1 and rows from 0, and a current item of 0 means the list is empty.
 */
#include "kit/pick_list.h"

#include <algorithm>

#include "base/cp866.h"
#include "base/text.h"
#include "kit/keys.h"
#include "kit/view.h"

namespace radix::kit {

namespace {

enum class PickMove { kPick, kCancel, kUp, kDown, kLeft, kRight, kPgUp, kPgDn, kHome, kEnd };
// The across flag serves Help alone; Step checks the number of columns itself for Left and Right.
struct PickKey {
  KeyCode key;
  std::string_view description;
  PickMove move;
  bool across = false;  // only in a list of several columns
};
// The list's own keys.
constexpr PickKey kPickKeys[] = {
    {keys::kEnter, "", PickMove::kPick},  // SetPickHelp says what it does
    {keys::kUp, "строка вверх"_cp, PickMove::kUp},
    {keys::kDown, "строка вниз"_cp, PickMove::kDown},
    {keys::kLeft, "предыдущий элемент"_cp, PickMove::kLeft, true},
    {keys::kRight, "следующий элемент"_cp, PickMove::kRight, true},
    {keys::kPgUp, "страница вверх"_cp, PickMove::kPgUp},
    {keys::kPgDn, "страница вниз"_cp, PickMove::kPgDn},
    {keys::kHome, "первый элемент"_cp, PickMove::kHome},
    {keys::kEnd, "последний элемент"_cp, PickMove::kEnd},
    {keys::kEsc, "закрыть окно"_cp, PickMove::kCancel},
};

}  // namespace

// The console is held by reference, so it must outlive the list. A negative count becomes 0, and
// SetCurrent then makes the current item 0 instead of 1.
PickList::PickList(Console& console, const TextWindow& area, int item_count, ItemTextFunction item_text)
    : console_(console), area_(area), item_count_(std::max(item_count, 0)), item_text_(std::move(item_text)) {
  SetCurrent(1);
}

PickList::~PickList() { Close(); }

// The bar is clamped again because the list may have shrunk under it: with item 9 current, a new
// count of 5 moves it to 5. Nothing is drawn until the next Redraw or Run.
void PickList::SetItemCount(int item_count) {
  item_count_ = std::max(item_count, 0);
  SetCurrent(current_);
}

// Adding a key a second time replaces its command and description in place, so each key has one
// entry and keeps its position in the help.
void PickList::AddCommandKey(KeyCode key, int command, std::string_view description) {
  for (CommandKey& k : command_keys_)
    if (k.key == key) {
      k.command = command;
      k.description = std::string(description);
      return;
    }
  command_keys_.push_back({key, command, std::string(description)});
}

void PickList::SetCurrent(int item) {
  if (item_count_ == 0) {
    current_ = 0;
    return;
  }
  current_ = std::clamp(item, 1, item_count_);
}

// Two lines go to the frame. The minimum of 1 keeps a page from being zero rows.
int PickList::Rows() const { return std::max(area_.Height() - 2, 1); }

// Division drops the remainder: an area 40 wide with 3 columns gives 38 / 3 = 12, and two cells at
// the right stay blank.
int PickList::ColumnWidth() const { return std::max((area_.Width() - 2) / columns_, 1); }

void PickList::KeepBarVisible() {
  // Rounds up so that a part-filled last row counts: 10 items in 3 columns make 4 rows.
  const int total_rows = (item_count_ + columns_ - 1) / columns_;
  // Step may leave the top row negative or past the end after a page key; it is brought into range
  // here.
  first_row_ = std::clamp(first_row_, 0, std::max(total_rows - Rows(), 0));
  if (current_ < 1) return;
  const int row = (current_ - 1) / columns_;
  if (row < first_row_) first_row_ = row;
  // Scrolls just far enough to put the bar on the bottom line: with 3 columns, 2 visible rows and
  // top row 0, item 7 is in row 2, so the top row becomes 1.
  if (row >= first_row_ + Rows()) first_row_ = row - Rows() + 1;
}

void PickList::Open() {
  if (window_) return;
  // The title and frame colours are handed over only here, so setting them while the window is
  // open matters from the next opening on.
  window_ = std::make_unique<FramedWindow>(console_.screen(), area_, colours_.window, colours_.frame,
                                           colours_.title, title_);
  console_.screen().SetCursorVisible(false);
}

void PickList::Close() { window_.reset(); }

void PickList::DrawItems() {
  Screen& screen = console_.screen();
  const TextWindow inside = window_->Inside();
  const int width = ColumnWidth();
  screen.FillArea(inside, Cell{' ', colours_.window});
  for (int line = 0; line < Rows() && line < inside.Height(); ++line) {
    for (int column = 0; column < columns_; ++column) {
      // Numbers run across, then down: with 3 columns and top row 1, the second cell of the first
      // line is item 5.
      const int item = (first_row_ + line) * columns_ + column + 1;
      if (item > item_count_) break;
      const bool marked = marked_ && marked_(item);
      const bool under_bar = item == current_;
      std::uint8_t attribute = under_bar ? (marked ? colours_.marked_bar : colours_.bar)
                                         : (marked ? colours_.marked : colours_.window);
      std::string text = item_text_ ? item_text_(item) : std::string();
      // Cuts long text and pads short text, so the bar colour fills the whole column.
      text.resize(static_cast<std::size_t>(width), ' ');
      const int x = inside.left + column * width;
      // With more columns than inside cells the width is held at 1 and the last columns fall
      // outside the frame; room is then 0 or less and they are not written.
      const int room = std::min(width, inside.right - x + 1);
      if (room > 0) screen.WriteAt(x, inside.top + line, std::string_view(text).substr(0, room), attribute);
    }
  }
}

void PickList::Redraw() {
  Open();
  KeepBarVisible();
  DrawItems();
}

// The list as a view for RunModal: the window is already open (it stays open
// between runs), so nothing is saved or put back; every key goes to Step,
// Esc included, since an added key may be Esc.
class PickList::RunView final : public View {
 public:
  explicit RunView(PickList& list) : list_(list) {}
  TextWindow Area() const override { return {1, 1, 0, 0}; }
  void Draw(Console&) override { list_.Redraw(); }
  ViewOutcome HandleKey(Console&, KeyCode key) override {
    outcome = list_.Step(key);
    // The close value carries nothing; Run reads the result from the outcome member.
    if (outcome) return ViewOutcome::Close(0);
    list_.Redraw();
    return ViewOutcome::Continue();
  }
  std::optional<int> EscapeValue() const override { return std::nullopt; }
  KeyHelp Help() const override { return list_.Help(); }

  std::optional<PickOutcome> outcome;

 private:
  PickList& list_;
};

PickOutcome PickList::Run() {
  Open();
  SetCurrent(current_);
  RunView view(*this);
  RunModal(console_, view, {.restore_area = false, .show_on_close = false});
  // If the modal loop ends without an outcome from Step, the result is a cancel with key 0 and
  // item 0.
  return view.outcome.value_or(PickOutcome{});
}

std::optional<PickOutcome> PickList::Step(KeyCode key) {
  auto command = std::find_if(command_keys_.begin(), command_keys_.end(),
                              [key](const CommandKey& k) { return k.key == key; });
  if (command != command_keys_.end()) return PickOutcome{PickEnd::kCommand, command->command, key, current_};
  const PickKey* row = FindKeyRow(kPickKeys, key);
  if (row == nullptr) return std::nullopt;
  // Tested before the empty-list check, so Esc still closes a list without items, while Enter
  // there does nothing.
  if (row->move == PickMove::kCancel) return PickOutcome{PickEnd::kCancelled, 0, key, current_};
  if (item_count_ == 0) return std::nullopt;
  const int page = Rows() * columns_;
  switch (row->move) {
    case PickMove::kPick:
      return PickOutcome{PickEnd::kSelected, 0, key, current_};
    case PickMove::kUp:
      if (current_ - columns_ >= 1) current_ -= columns_;
      break;
    case PickMove::kDown:
      // A move that would pass the last item is refused, not shortened: with 10 items in 3
      // columns, Down from 8 stays on 8.
      if (current_ + columns_ <= item_count_) current_ += columns_;
      break;
    case PickMove::kLeft:
      if (columns_ > 1 && current_ > 1) --current_;
      break;
    case PickMove::kRight:
      if (columns_ > 1 && current_ < item_count_) ++current_;
      break;
    case PickMove::kPgUp:
      current_ = std::max(current_ - page, 1);
      // The top row moves by the same page as the bar, which keeps the bar on its screen line
      // unless an end of the list is reached.
      first_row_ -= Rows();
      break;
    case PickMove::kPgDn:
      current_ = std::min(current_ + page, item_count_);
      first_row_ += Rows();
      break;
    case PickMove::kHome:
      current_ = 1;
      break;
    case PickMove::kEnd:
      current_ = item_count_;
      break;
    case PickMove::kCancel:
      break;
  }
  return std::nullopt;
}

KeyHelp PickList::Help() const {
  const std::string title = Trim(title_);
  KeyHelp help{title.empty() ? std::string("Список"_cp) : title, {}};
  for (const CommandKey& k : command_keys_) {
    // An added key without a description gets no line, yet it still hides the list's own line for
    // that key below.
    if (!k.description.empty()) AddKeyLine(help, k.key, k.description);
  }
  for (const PickKey& row : kPickKeys) {
    if (row.across && columns_ == 1) continue;
    // An added key that takes the place of one of the list's own is named once.
    const bool taken = std::any_of(command_keys_.begin(), command_keys_.end(),
                                   [&row](const CommandKey& k) { return k.key == row.key; });
    if (taken) continue;
    if (row.move == PickMove::kPick) {
      if (!pick_help_.empty()) AddKeyLine(help, row.key, pick_help_);
    } else {
      AddKeyLine(help, row.key, row.description);
    }
  }
  return help;
}

}  // namespace radix::kit
