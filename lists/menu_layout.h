// Where the menu picker's elements stand and how wide the menu is.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "lists/menu_definition.h"
#include "platform/window_system.h"

namespace pelmo {

struct MenuBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct MenuLayout {
  int contentWidth = 0;  // W
  std::vector<MenuBox> boxes;  // one per element; a gap's box is empty
  int bottom = 0;              // the bottom edge of the last element
};

using TextMeasure = std::function<int(std::string_view text, const TextFont& font)>;

// The menu font is 9 points; 10 and 12 make items and headings taller, any
// other size counts as 9.
int MenuFontPoints(int requested);

// minimumWidth widens the content (W) beyond what the elements and the
// title ask for.
MenuLayout LayOutMenu(const std::vector<MenuElement>& elements, const MenuOptions& options,
                      std::string_view title, int fontPoints, const TextMeasure& measure, int minimumWidth = 0);

}  // namespace pelmo
