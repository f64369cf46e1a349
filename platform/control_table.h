// Each window declares its controls once, as a table of ControlSpec values
// beside its logic class:
//
//   inline constexpr ControlSpec kSbCancel{.name = "sbCancel", .kind = ControlKind::SpeedButton,
//       .left = 380, .top = 6, .width = 75, .height = 25, .caption = "Zpět"_cpv};
//   inline constexpr const ControlSpec* kFormMemoReadControls[] = {&kMemo1, &kSbCancel};
//
// The logic keeps the live state of those controls in a ControlStates built
// from the table, its tests name controls through the same constants, and the
// wx view creates its widgets from the table and copies the states to them.
// Nobody spells a control's name, position or caption a second time.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

enum class ControlKind {
  Label,
  LabeledEdit,
  Memo,
  RichEdit,
  Button,
  SpeedButton,
  CheckBox,
  Grid,
  Panel,
  GroupBox,
  PageControl,
  TabSheet,
  ListBox,
  Gauge,
  MenuItems,  // the menu picker's items, built at run time from its definition
};

// The edge of a label that stays where the design puts it as its text
// changes: Right keeps the right edge at left + width.
enum class TextAlign { Left, Right };

struct ControlSpec {
  std::string_view name;
  ControlKind kind;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string_view caption = {};  // code page 1250; a field's label, a button's text
  std::string_view tooltip = {};  // code page 1250
  bool visible = true;            // shown as designed
  std::string_view parent = {};   // the panel, group or tab it sits on; empty: the window
  std::string_view text = {};     // a field's content as designed, code page 1250
  TextAlign align = TextAlign::Left;
};

using ControlTable = std::span<const ControlSpec* const>;

// What a control shows at this moment.
struct ControlState {
  std::string caption;  // a field's label, a button's, label's or check box's text
  std::string text;     // a field's or memo's content
  std::string tooltip;
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const ControlState&) const = default;
};

// The live states of one window's controls, each starting as designed.
class ControlStates {
 public:
  explicit ControlStates(ControlTable table);

  ControlState& operator[](const ControlSpec& control);
  const ControlState& operator[](const ControlSpec& control) const;
  // By name, for events that arrive from the screen; nullptr for a name the
  // window does not have.
  const ControlSpec* Find(std::string_view name) const;

  ControlTable table() const { return table_; }

  // The controls whose state differs from when they were last taken, in
  // table order; all of them on the first take after Untaken(). A view
  // copies only these to its widgets after each event.
  std::vector<const ControlSpec*> TakeChanged() const;
  // A new view has shown nothing yet.
  void Untaken() const { taken_.clear(); }

 private:
  ControlTable table_;
  std::map<std::string, ControlState, std::less<>> states_;
  // What the view was last given; the logic's own changes never touch it.
  mutable std::map<std::string, ControlState, std::less<>> taken_;
};

// A window's buttons, each with the handler its click calls:
//
//   constexpr ButtonHandler<TFormMemo> kButtons[] = {{&kCbOK, &TFormMemo::cbOKClick}, ...};
template <class Window>
struct ButtonHandler {
  const ControlSpec* control;
  void (Window::*click)();
};

// Calls the handler of the button that control is; false when it is none
// of them.
template <class Window, std::size_t N>
bool ClickButton(Window& window, const ButtonHandler<Window> (&buttons)[N], const ControlSpec* control) {
  for (const auto& button : buttons) {
    if (button.control != control) continue;
    (window.*button.click)();
    return true;
  }
  return false;
}

}  // namespace pelmo
