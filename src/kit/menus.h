// PopupMenu and PickListWindow: the framed vertical menu every menu of the
// program uses, and a framed pick list whose item texts come on demand.
//
// A menu is one string: items separated by "&", the list ended by "@"
// (nothing after it is read). An item with a "*" in it is left out of the
// menu but still counts for the width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/console.h"
#include "kit/pick_list.h"

namespace radix::kit {

inline constexpr int kMenuMaxItems = 18;
inline constexpr std::size_t kMenuItemMax = 80;

// The items that stay in the menu and the width w of its inside.
struct MenuItems {
  std::vector<std::string> items;
  int width = 0;
};
// The item string read up to "@" (or its end, when "@" is missing): at most
// 18 items stay, each cut to 80 characters.
MenuItems ParseMenuItems(std::string_view item_string);

// Shows the menu with its frame's top-left corner at (x, y), the frame and
// the items in the normal attribute, the bar in the bar attribute on the
// initial item (item 1 when the initial item is not one of them), and runs
// it through kit::RunModal: Up and Down move the bar round, Enter returns the bar's item (1 up,
// counted among the items shown), Esc returns 0, other keys are ignored. The
// screen's frame set becomes the double-line set and stays so; the caller's
// window, text attribute, cursor and the screen under the menu come back.
int PopupMenu(Console& console, std::string_view item_string, std::string_view title, int x, int y,
              std::uint8_t normal_attribute, std::uint8_t bar_attribute, int initial_item);

// The pick-list colours of the program's list windows: window 70h, frame and
// title 7Eh, the bar and the marked items 47h, 31h and 2Fh.
inline constexpr PickColours kListWindowColours{0x70, 0x7E, 0x7E, 0x47, 0x31, 0x2F};

// A pick list of item_count items in a framed window from (left, top) to
// (right, bottom) with the title in the top edge, in `columns` columns, the
// bar starting on current_item. True when the user picked an item with Enter
// (current_item := that item); false for Esc or when there are no items.
// The whole screen is the active window afterwards.
bool PickListWindow(Console& console, int left, int top, int right, int bottom, int columns, int item_count,
                    const ItemTextFunction& item_text, std::string_view title, int& current_item);

}  // namespace radix::kit
