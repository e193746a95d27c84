/*
 * Runs two kinds of modal choice: a framed menu built from one string, and a pick list whose texts
 * come from a callback. PopupMenu parses the string, hands the items to a view and lets RunModal
 * feed it keys until it closes with a number. PickListWindow sets up a PickList, runs it and
 * reports the pick through current_item. The menu's dispatch and its help read the same key table.
 */
#include "kit/menus.h"

#include <algorithm>

#include "base/cp866.h"
#include "base/text.h"
#include "kit/key_help.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/view.h"

namespace radix::kit {

// The final item is kept even with a star, unless 18 are already in, so the result has at least
// one item; an empty string gives one empty item. "Open&*Save&Quit@" leaves Open and Quit with
// width 5, which comes from "*Save".
MenuItems ParseMenuItems(std::string_view item_string) {
  MenuItems menu;
  std::string item;
  const auto end_item = [&menu, &item](bool last) {
    const std::string cut = CutTo(item, kMenuItemMax);
    // Measured before the tests below, so items past the 18th widen the menu too.
    menu.width = std::max(menu.width, static_cast<int>(cut.size()));
    const bool dropped = !last && cut.find('*') != std::string::npos;
    if (!dropped && static_cast<int>(menu.items.size()) < kMenuMaxItems) menu.items.push_back(cut);
    item.clear();
  };
  for (const char c : item_string) {
    if (c == '@') break;
    if (c == '&') {
      end_item(false);
    } else {
      item += c;
    }
  }
  end_item(true);
  return menu;
}

namespace {

enum class MenuMove { kPick, kUp, kDown };
using MenuKey = KeyRow<MenuMove>;
// The menu's keys (Esc is the modal loop's). Enter is any key whose
// character is CR.
constexpr MenuKey kMenuKeys[] = {
    {keys::kUp, "предыдущий пункт (с первого - на последний)"_cp, MenuMove::kUp},
    {keys::kDown, "следующий пункт (с последнего - на первый)"_cp, MenuMove::kDown},
    {keys::kEnter, "выбрать пункт"_cp, MenuMove::kPick},
};

const MenuKey* FindMenuKey(KeyCode key) {
  // FindKeyRow compares the whole code, so a CR with another scan code, such as E00Dh, would miss
  // the Enter row without this mapping.
  return FindKeyRow(kMenuKeys, CharOf(key) == '\r' ? keys::kEnter : key);
}

// The menu as a view: the frame and the items, the bar on one item. Up and
// Down move the bar round, Enter closes with the bar's item, Esc with 0.
class MenuView final : public View {
 public:
  MenuView(MenuItems menu, std::string_view title, int x, int y, std::uint8_t normal_attribute,
           std::uint8_t bar_attribute, int initial_item)
      : menu_(std::move(menu)),
        title_(title),
        x_(x),
        y_(y),
        w_(menu_.width),
        n_(static_cast<int>(menu_.items.size())),
        normal_attribute_(normal_attribute),
        bar_attribute_(bar_attribute),
        bar_(initial_item >= 1 && initial_item <= n_ ? initial_item : 1) {}

  // Both corners are inclusive and the frame adds one cell on each side: at (10, 5) with width 5
  // and 2 items it ends at (16, 8), the items filling columns 11 to 15.
  TextWindow Area() const override { return {x_, y_, x_ + w_ + 1, y_ + n_ + 1}; }

  void Draw(Console& console) override {
    Screen& screen = console.screen();
    screen.SetCursorVisible(false);
    screen.FillArea({x_ + 1, y_ + 1, x_ + w_, y_ + n_}, Cell{' ', screen.TextAttribute()});
    screen.DrawFrame(Area(), normal_attribute_, title_, normal_attribute_);
    for (int i = 1; i <= n_; ++i) {
      screen.WriteAt(x_ + 1, y_ + i, menu_.items[static_cast<std::size_t>(i - 1)], normal_attribute_);
      screen.SetAttributeAt(x_ + 1, y_ + i, w_, normal_attribute_);
    }
    screen.SetAttributeAt(x_ + 1, y_ + bar_, w_, bar_attribute_);
  }

  ViewOutcome HandleKey(Console& console, KeyCode key) override {
    const MenuKey* row = FindMenuKey(key);
    if (row == nullptr) return ViewOutcome::Continue();
    if (row->move == MenuMove::kPick) return ViewOutcome::Close(bar_);
    const int before = bar_;
    // With 3 items, Up from 1 gives 3 and Down from 3 gives 1. A single item leads back to itself,
    // and then nothing is repainted.
    if (row->move == MenuMove::kUp) {
      bar_ = bar_ == 1 ? n_ : bar_ - 1;
    } else {
      bar_ = bar_ == n_ ? 1 : bar_ + 1;
    }
    if (bar_ != before) {
      Screen& screen = console.screen();
      screen.SetAttributeAt(x_ + 1, y_ + before, w_, normal_attribute_);
      screen.SetAttributeAt(x_ + 1, y_ + bar_, w_, bar_attribute_);
    }
    return ViewOutcome::Continue();
  }

  KeyHelp Help() const override {
    KeyHelp help{title_.empty() ? std::string("Меню"_cp) : Trim(title_), {}};
    AddKeyRows(help, kMenuKeys);
    return help;
  }

 private:
  // Must stay declared ahead of w_ and n_, which are initialised from it, and n_ ahead of bar_:
  // members are initialised in order of declaration.
  MenuItems menu_;
  std::string title_;
  int x_, y_, w_, n_;
  std::uint8_t normal_attribute_, bar_attribute_;
  int bar_;
};

}  // namespace

int PopupMenu(Console& console, std::string_view item_string, std::string_view title, int x, int y,
              std::uint8_t normal_attribute, std::uint8_t bar_attribute, int initial_item) {
  console.screen().SetFrame(kDoubleFrame);
  MenuView menu(ParseMenuItems(item_string), title, x, y, normal_attribute, bar_attribute, initial_item);
  return RunModal(console, menu, {.show_on_close = false});
}

bool PickListWindow(Console& console, int left, int top, int right, int bottom, int columns, int item_count,
                    const ItemTextFunction& item_text, std::string_view title, int& current_item) {
  Screen& screen = console.screen();
  if (item_count < 1 || !item_text) {
    screen.FullWindow();
    return false;
  }
  bool picked = false;
  {
    PickList list(console, {left, top, right, bottom}, item_count, item_text);
    list.SetColours(kListWindowColours);
    list.SetColumns(columns);
    list.SetTitle(title);
    list.SetCurrent(current_item);
    // No command keys are added, so a run ends with a pick or with Esc.
    const PickOutcome outcome = list.Run();
    if (outcome.end == PickEnd::kSelected) {
      current_item = outcome.item;
      picked = true;
    }
    list.Close();
  }
  // Comes after the list is closed and destroyed, so the full window is what the caller is left
  // with, as on the early return.
  screen.FullWindow();
  return picked;
}

}  // namespace radix::kit
