#include "lists/menu_definition.h"

#include "platform/decimal_text.h"
#include "platform/text_between.h"

namespace pelmo {

namespace {
constexpr unsigned char kLastControlByte = 0x1B;

bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x01 && byte <= kLastControlByte;
}

bool IsSegmentMarker(char c) { return c == '~' || c == kMenuSeparatorMark; }

// Takes a "‡x" marker out of the value part; the part itself follows the first ‡.
bool TakeMarker(std::string& valuePart, char marker) {
  bool found = false;
  if (!valuePart.empty() && valuePart[0] == marker) {
    valuePart.erase(0, 1);
    found = true;
  }
  const std::string twoBytes{kMenuValueMark, marker};
  for (std::size_t at; (at = valuePart.find(twoBytes)) != std::string::npos;) {
    valuePart.erase(at, 2);
    found = true;
  }
  return found;
}

void RemoveAll(std::string& text, std::string_view what) {
  for (std::size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
}
}  // namespace

MenuOptions::MenuOptions(std::string_view optionString) {
  std::string rest;
  for (const char c : optionString) {
    if (IsControlByte(c)) {
      flags_ += c;
    } else {
      rest += c;
    }
  }
  currentIndex_ = SignedDecimal(rest);
}

bool MenuOptions::Has(MenuOption option) const {
  return flags_.find(static_cast<char>(option)) != std::string::npos;
}

int MenuOptions::ItemHeight() const {
  if (Has(MenuOption::Height19)) return 19;
  if (Has(MenuOption::Height23)) return 23;
  if (Has(MenuOption::Height30)) return 30;
  return 25;
}

bool MenuOptions::FocusFrame() const { return !Has(MenuOption::Height19) && !Has(MenuOption::Height23); }

CaptionAlignment MenuOptions::Alignment() const {
  if (Has(MenuOption::AlignLeft)) return CaptionAlignment::Left;
  if (Has(MenuOption::AlignRight)) return CaptionAlignment::Right;
  return CaptionAlignment::Centre;
}

int MenuOptions::ItemSpacing() const { return Has(MenuOption::ExtraSpacing) ? 5 : 0; }

std::vector<std::string> SplitMenuDefinition(std::string_view definition, bool keepUnderscores) {
  std::string text(definition);
  while (!text.empty() && text.back() == '~') text.pop_back();
  if (text.empty() || text[0] != '|') text.insert(text.begin(), '|');
  std::string marked;
  for (const char c : text) {
    if (IsSegmentMarker(c) && marked.back() != '|') marked += '|';
    marked += c;
  }

  std::vector<std::string> segments;
  std::size_t start = 1;  // past the leading "|"
  while (start <= marked.size()) {
    std::size_t end = marked.find('|', start);
    if (end == std::string::npos) end = marked.size();
    if (end == start) break;  // an empty segment ends the menu
    segments.push_back(marked.substr(start, end - start));
    start = end + 1;
  }
  // A leading "#" segment holds numbers for a layout the program never uses.
  if (!segments.empty() && segments.front().starts_with('#')) segments.erase(segments.begin());
  if (!keepUnderscores) {
    for (std::string& segment : segments) {
      const std::size_t captionEnd = segment.find(kMenuValueMark);
      std::string cleaned;
      for (std::size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] == '_' && (captionEnd == std::string::npos || i < captionEnd)) continue;
        cleaned += segment[i];
      }
      segment = std::move(cleaned);
    }
  }
  return segments;
}

MenuElement ReadItemSegment(std::string_view segment) {
  MenuElement element;
  std::string text(segment);
  if (const std::size_t caret = text.find('^'); caret != std::string::npos) {
    text.erase(caret, 1);
    if (caret < text.size()) element.accelerator = text[caret];
  }
  const std::size_t mark = text.find(kMenuValueMark);
  element.caption = text.substr(0, mark);
  std::string valuePart = mark == std::string::npos ? std::string() : text.substr(mark + 1);
  RemoveAll(valuePart, "\r\n");
  element.enabled = !TakeMarker(valuePart, '-');
  element.focusFirst = TakeMarker(valuePart, '+');
  element.payload = TakeBetween(valuePart, '<', '>');
  element.tooltip = TakeBetween(valuePart, kMenuTooltipOpen, kMenuTooltipClose);
  RemoveAll(valuePart, " ");
  element.valueText = valuePart;
  element.value = SignedDecimal(valuePart).value_or(0);
  return element;
}

std::vector<MenuElement> ReadMenuDefinition(std::string_view definition, const MenuOptions& options) {
  std::vector<MenuElement> elements;
  int itemIndex = 0;
  for (const std::string& segment : SplitMenuDefinition(definition, options.Has(MenuOption::KeepUnderscores))) {
    MenuElement element;
    if (segment == "~") {
      element.kind = MenuElementKind::Gap;
    } else if (segment[0] == '~') {
      element.kind = MenuElementKind::Heading;
      element.caption = segment.substr(1);
    } else if (segment[0] == kMenuSeparatorMark) {
      element.kind = MenuElementKind::Separator;
    } else if (segment[0] == kMenuCheckBoxMark) {
      element = ReadItemSegment(std::string_view(segment).substr(1));
      element.kind = MenuElementKind::CheckBox;
    } else {
      element = ReadItemSegment(segment);
      element.itemIndex = itemIndex++;
    }
    elements.push_back(std::move(element));
  }
  return elements;
}

int ChooseCurrentItem(const std::vector<MenuElement>& elements, const MenuOptions& options, int valueIn) {
  if (options.currentIndex()) return *options.currentIndex();
  for (const MenuElement& e : elements) {
    if (e.kind == MenuElementKind::Item && e.focusFirst) return e.itemIndex;
  }
  for (const MenuElement& e : elements) {
    if (e.kind == MenuElementKind::Item && e.value == valueIn) return e.itemIndex;
  }
  return 0;
}

}  // namespace pelmo
