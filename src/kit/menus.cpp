#include "kit/menus.h"

#include <algorithm>

#include "base/text.h"
#include "kit/keys.h"
#include "kit/screen.h"

namespace radix::kit {

MenuItems ParseMenuItems(std::string_view item_string) {
  MenuItems menu;
  std::string item;
  const auto end_item = [&menu, &item](bool last) {
    const std::string cut = CutTo(item, kMenuItemMax);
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

bool IsKey(KeyCode key, KeyCode wanted) {
  // The grey keys of the extended keyboard carry E0h as their character.
  return key == wanted || (CharOf(wanted) == 0 && ScanOf(key) == ScanOf(wanted) && CharOf(key) == 0xE0);
}

}  // namespace

int PopupMenu(Console& console, std::string_view item_string, std::string_view title, int x, int y,
              std::uint8_t normal_attribute, std::uint8_t bar_attribute, int initial_item) {
  Screen& screen = console.screen();
  screen.SetFrame(kDoubleFrame);
  const ScreenState caller = screen.SaveState();
  screen.SetCursorVisible(false);

  const MenuItems menu = ParseMenuItems(item_string);
  const int w = menu.width;
  const int n = static_cast<int>(menu.items.size());
  const TextWindow area{x, y, x + w + 1, y + n + 1};
  const SavedRegion saved = screen.SaveRegion(area);

  screen.FillArea({x + 1, y + 1, x + w, y + n}, Cell{' ', screen.TextAttribute()});
  screen.DrawFrame(area, normal_attribute, title, normal_attribute);
  for (int i = 1; i <= n; ++i) {
    screen.WriteAt(x + 1, y + i, menu.items[static_cast<std::size_t>(i - 1)], normal_attribute);
    screen.SetAttributeAt(x + 1, y + i, w, normal_attribute);
  }

  int bar = initial_item >= 1 && initial_item <= n ? initial_item : 1;
  int chosen = -1;
  while (chosen < 0) {
    screen.SetAttributeAt(x + 1, y + bar, w, bar_attribute);
    const KeyCode key = console.ReadKey();
    const int before = bar;
    if (IsKey(key, keys::kUp)) {
      bar = bar == 1 ? n : bar - 1;
    } else if (IsKey(key, keys::kDown)) {
      bar = bar == n ? 1 : bar + 1;
    } else if (CharOf(key) == '\r') {
      chosen = bar;
    } else if (CharOf(key) == 0x1B) {
      chosen = 0;
    }
    if (bar != before) screen.SetAttributeAt(x + 1, y + before, w, normal_attribute);
  }

  screen.RestoreRegion(saved);
  screen.RestoreState(caller);
  return chosen;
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
    for (;;) {
      const PickOutcome outcome = list.Run();
      if (outcome.end == PickEnd::kSelected) {
        current_item = outcome.item;
        picked = true;
        break;
      }
      if (outcome.end == PickEnd::kCancelled) break;
    }
    list.Close();
  }
  screen.FullWindow();
  return picked;
}

}  // namespace radix::kit
