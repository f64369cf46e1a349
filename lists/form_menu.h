// The menu picker: a small modal menu built from a menu-definition string and
// an option string, returning the chosen item's index, value and payload.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lists/menu_definition.h"
#include "lists/menu_layout.h"
#include "platform/colour.h"
#include "platform/control_table.h"
#include "platform/window_system.h"
#include "ui/window_placement.h"

namespace pelmo {

// The items, headings, gaps and separators; events name the element by index.
inline constexpr ControlSpec kMenuElements{.name = "MenuElements", .kind = ControlKind::MenuItems};
inline constexpr const ControlSpec* kFormMenuControls[] = {&kMenuElements};

inline constexpr Colour kMenuItemColour = Colour::Rgb(255, 204, 153);
inline constexpr Colour kMenuTextColour = Colour::Rgb(0, 0, 0);

// The outer width a window needs to show this caption whole in its title
// bar, in the caption's bold font.
int TitleBarWidth(std::string_view caption, int fontPoints);

class TFormMenu : public WindowLogic {
 public:
  // Builds the menu; value is the caller's value (−1 also switches off the
  // marking of the current item).
  TFormMenu(int left, int top, std::string_view options, std::string_view definition, std::string_view title,
            int value, int fontPoints = 9);

  // The picker itself: the chosen item's index, −1 when cancelled (value and
  // payload then stay as they were), −2 without a window for an empty
  // definition.
  static int Pick(int left, int top, std::string_view options, std::string_view definition,
                  std::string_view title, int& value, std::string& payload);

  static constexpr std::string_view kWindowName = "TFormMenu";
  std::string_view WindowName() const override { return kWindowName; }
  EventOutcome HandleEvent(const UiEvent& event) override;

  void FormActivate();
  void ElementEnter(int element);
  void ElementClick(int element);
  EventOutcome ElementKeyDown(int element, int key, const Modifiers& modifiers);
  EventOutcome ElementKeyPress(char character);
  void FormCloseBox();

  // What the view draws.
  const std::vector<MenuElement>& elements() const { return elements_; }
  const MenuLayout& layout() const { return layout_; }
  const MenuOptions& options() const { return options_; }
  const WindowFrame& frame() const { return frame_; }
  const std::string& caption() const { return caption_; }
  int focused() const { return focused_; }  // element, −1: none
  bool CaptionBold(int element) const;
  Colour ElementColour(int element) const;
  Colour TextColour(int element) const;
  bool checked(int element) const { return checked_[element]; }

  // The outcome once the window has closed.
  int chosenIndex() const;
  int chosenValue() const;
  std::string chosenPayload() const;

 private:
  bool CanFocus(int element) const;
  int FirstFocusable() const;
  int LastFocusable() const;
  int NextFocusable(int from, int step) const;
  void FocusElement(int element);
  void Choose(int element);

  MenuOptions options_;
  std::vector<MenuElement> elements_;
  std::vector<bool> checked_;
  MenuLayout layout_;
  WindowFrame frame_;
  std::string caption_;
  int currentItem_ = 0;  // item index; may point past the last item
  bool markCurrent_ = true;
  int focused_ = -1;
  int pending_ = -1;  // element
};

}  // namespace pelmo
