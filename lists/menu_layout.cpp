#include "lists/menu_layout.h"

#include <algorithm>

namespace pelmo {
namespace {

constexpr int kTop = 4;
constexpr int kLeft = 5;
constexpr int kHeadingStep = 20;
constexpr int kCompactHeadingStep = 14;
constexpr int kHeadingLabelHeight = 16;
constexpr int kGapStep = 5;
constexpr int kCheckBoxLeft = 15;
constexpr int kCheckBoxHeight = 17;

int FontExtra(int points) {
  if (points == 10) return 2;
  if (points == 12) return 5;
  return 0;
}

int ContentWidth(const std::vector<MenuElement>& elements, const MenuOptions& options, std::string_view title,
                 int points, const TextMeasure& measure) {
  int width = measure(title, {points, true}) + 20;
  for (const MenuElement& e : elements) {
    if (e.kind == MenuElementKind::Item) {
      width = std::max(width, measure(e.caption, {points, options.Has(MenuOption::AllBold)}) + 30);
    } else if (e.kind == MenuElementKind::Heading) {
      width = std::max(width, measure(e.caption, {points, options.Has(MenuOption::HeadingsBold)}) + 5);
    }
  }
  return width;
}

}  // namespace

int MenuFontPoints(int requested) { return requested == 10 || requested == 12 ? requested : 9; }

MenuLayout LayOutMenu(const std::vector<MenuElement>& elements, const MenuOptions& options,
                      std::string_view title, int fontPoints, const TextMeasure& measure, int minimumWidth) {
  const int points = MenuFontPoints(fontPoints);
  const int extra = FontExtra(points);
  MenuLayout layout;
  const int w = std::max(ContentWidth(elements, options, title, points, measure), minimumWidth);
  layout.contentWidth = w;
  int y = kTop;
  bool afterHeading = false;
  for (const MenuElement& e : elements) {
    MenuBox box;
    switch (e.kind) {
      case MenuElementKind::Heading: {
        const bool compact = afterHeading && options.Has(MenuOption::CompactHeadings);
        y += (compact ? kCompactHeadingStep : kHeadingStep) + extra;
        const bool centred = options.Has(MenuOption::HeadingsCentred);
        const int textWidth = measure(e.caption, {points, options.Has(MenuOption::HeadingsBold)});
        box = {kLeft, y - kHeadingLabelHeight, centred ? w : textWidth, kHeadingLabelHeight};
        layout.bottom = box.top + box.height;
        break;
      }
      case MenuElementKind::Gap:
        y += kGapStep;
        box = {kLeft, y - kGapStep, 0, 0};
        layout.bottom = y;
        break;
      case MenuElementKind::Item: {
        const int height = options.ItemHeight() + extra;
        box = {kLeft, y, w, height};
        layout.bottom = y + height;
        y += height + options.ItemSpacing();
        break;
      }
      case MenuElementKind::Separator:
        box = {kLeft, y + 7, w + 36, 2};
        layout.bottom = box.top + box.height;
        y += 13;
        break;
      case MenuElementKind::CheckBox:
        box = {kCheckBoxLeft, y, w + 36, kCheckBoxHeight};
        layout.bottom = y + kCheckBoxHeight;
        y += kCheckBoxHeight + options.ItemSpacing();
        break;
    }
    afterHeading = e.kind == MenuElementKind::Heading;
    layout.boxes.push_back(box);
  }
  if (elements.empty()) layout.bottom = kTop;
  return layout;
}

}  // namespace pelmo
