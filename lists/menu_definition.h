// Menu-definition strings and option strings of the menu picker: what the
// menu holds and which layout features are on. Pure text work.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

// Each byte present in the option string switches its feature on.
enum class MenuOption : unsigned char {
  HeadingsBold = 0x01,
  FocusedBold = 0x02,
  HeadingsCentred = 0x03,
  ExtraSpacing = 0x04,
  CompactHeadings = 0x05,
  LightButtons = 0x06,
  WindowColour = 0x07,
  Height30 = 0x08,
  AlignLeft = 0x0C,
  Height23 = 0x0D,
  NoCurrentBold = 0x0E,
  PageWise = 0x10,
  AlignRight = 0x12,
  Height19 = 0x13,
  KeepUnderscores = 0x15,
  SystemColours = 0x17,
  AllBold = 0x1A,
};

enum class CaptionAlignment { Left, Centre, Right };

class MenuOptions {
 public:
  explicit MenuOptions(std::string_view optionString);

  bool Has(MenuOption option) const;
  // The number left after every control byte is taken out: the item to
  // focus first.
  std::optional<int> currentIndex() const { return currentIndex_; }

  int ItemHeight() const;
  bool FocusFrame() const;
  CaptionAlignment Alignment() const;
  int ItemSpacing() const;

 private:
  std::string flags_;
  std::optional<int> currentIndex_;
};

enum class MenuElementKind { Item, Heading, Gap, Separator, CheckBox };

struct MenuElement {
  MenuElementKind kind = MenuElementKind::Item;
  std::string caption;
  std::string valueText;  // what remained of the value part, as text
  int value = 0;
  std::string payload;  // between "<" and ">"
  std::string tooltip;  // between 0xA4 and 0xA5
  bool enabled = true;
  bool focusFirst = false;  // "‡+"
  char accelerator = 0;     // 0: none
  int itemIndex = -1;       // items only, counting items alone
};

inline constexpr char kMenuValueMark = '\x87';  // ‡
inline constexpr char kMenuSeparatorMark = '\xAC';
inline constexpr char kMenuCheckBoxMark = '\xB0';
inline constexpr char kMenuTooltipOpen = '\xA4';
inline constexpr char kMenuTooltipClose = '\xA5';

// The segments of a definition, in order, up to the first empty one.
std::vector<std::string> SplitMenuDefinition(std::string_view definition, bool keepUnderscores);
// An item's (or check box's) caption, accelerator, value, payload, tooltip
// and markers.
MenuElement ReadItemSegment(std::string_view segment);
std::vector<MenuElement> ReadMenuDefinition(std::string_view definition, const MenuOptions& options);

// The item index to focus first; may lie past the last item, when nothing is
// focused.
int ChooseCurrentItem(const std::vector<MenuElement>& elements, const MenuOptions& options, int valueIn);

}  // namespace pelmo
