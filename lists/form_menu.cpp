#include "lists/form_menu.h"

#include "platform/cp1250_case.h"

namespace pelmo {
namespace {

// Frame and margins that the placement rule adds around the content width.
constexpr int kContentToRequestedWidth = 34;
// What the placement rule's menu frame adds to the requested width.
constexpr int kRequestedToOuterWidth = 51;
// Beside its caption a title bar holds the system menu's icon and the close
// box, each about as wide as the bar is high, and a margin of as much.
constexpr int kTitleBarBoxes = 3;

bool IsAcceleratorCharacter(char c) {
  return c == ' ' || (c >= '*' && c <= '9') || c == '=' || c == '\\' || AnsiUpper(c) != AnsiLower(c);
}

}  // namespace

int TitleBarWidth(std::string_view caption, int fontPoints) {
  return Screen().TextWidth(caption, {fontPoints, true}) + kTitleBarBoxes * CaptionHeight() + 2 * kFrameBorder;
}

TFormMenu::TFormMenu(int left, int top, std::string_view options, std::string_view definition,
                     std::string_view title, int value, int fontPoints)
    : options_(options),
      elements_(ReadMenuDefinition(definition, options_)),
      checked_(elements_.size(), false),
      caption_("  " + std::string(title)),
      currentItem_(ChooseCurrentItem(elements_, options_, value)),
      markCurrent_(!options_.Has(MenuOption::NoCurrentBold) && value != -1) {
  const TextMeasure measure = [](std::string_view text, const TextFont& font) { return Screen().TextWidth(text, font); };
  layout_ = LayOutMenu(elements_, options_, title, fontPoints, measure);
  // The title's own term in the content width leaves the caption short of
  // the title bar's boxes: the menu widens until the whole caption shows.
  const int titleBar = TitleBarWidth(caption_, MenuFontPoints(fontPoints));
  const int outer = layout_.contentWidth - kContentToRequestedWidth + kRequestedToOuterWidth;
  if (outer < titleBar) {
    layout_ = LayOutMenu(elements_, options_, title, fontPoints, measure,
                         titleBar - kRequestedToOuterWidth + kContentToRequestedWidth);
  }
  PlaceWindow(left, top, frame_, true, layout_.contentWidth - kContentToRequestedWidth, layout_.bottom);
}

int TFormMenu::Pick(int left, int top, std::string_view options, std::string_view definition,
                    std::string_view title, int& value, std::string& payload) {
  if (definition.empty()) return -2;
  TFormMenu menu(left, top, options, definition, title, value);
  Screen().ShowModal(menu);
  const int index = menu.chosenIndex();
  if (index >= 0) {
    value = menu.chosenValue();
    payload = menu.chosenPayload();
  }
  return index;
}

EventOutcome TFormMenu::HandleEvent(const UiEvent& event) {
  switch (event.kind) {
    case UiEventKind::Activate:
      FormActivate();
      return EventOutcome::Consumed;
    case UiEventKind::Enter:
      ElementEnter(event.index);
      return EventOutcome::Default;
    case UiEventKind::Click:
      ElementClick(event.index);
      return EventOutcome::Consumed;
    case UiEventKind::KeyDown:
      return ElementKeyDown(event.index, event.key, event.modifiers);
    case UiEventKind::Char:
      return ElementKeyPress(event.character);
    case UiEventKind::CloseBox:
      FormCloseBox();
      return EventOutcome::Consumed;
    default:
      return EventOutcome::Default;
  }
}

void TFormMenu::FormActivate() {
  Screen().MakeTopmost(WindowName());
  for (int e = 0; e < static_cast<int>(elements_.size()); ++e) {
    if (elements_[e].kind == MenuElementKind::Item && elements_[e].itemIndex == currentItem_) {
      FocusElement(e);  // only when it can take the focus
      return;
    }
  }
}

void TFormMenu::ElementEnter(int element) {
  if (CanFocus(element)) FocusElement(element);
}

void TFormMenu::ElementClick(int element) {
  if (!CanFocus(element)) return;
  FocusElement(element);
  if (elements_[element].kind == MenuElementKind::CheckBox) {
    checked_[element] = !checked_[element];
  } else {
    Choose(element);
  }
}

EventOutcome TFormMenu::ElementKeyDown(int element, int key, const Modifiers& modifiers) {
  const int from = CanFocus(element) ? element : focused_;
  switch (key) {
    case vk::Escape:
      Close(ModalResult::Cancel);
      return EventOutcome::Consumed;
    case vk::Home:
    case vk::PageUp:
      FocusElement(FirstFocusable());
      return EventOutcome::Consumed;
    case vk::End:
    case vk::PageDown:
      FocusElement(LastFocusable());
      return EventOutcome::Consumed;
    case vk::Up:
    case vk::Left:
      FocusElement(NextFocusable(from, -1));
      return EventOutcome::Consumed;
    case vk::Down:
    case vk::Right:
      FocusElement(NextFocusable(from, +1));
      return EventOutcome::Consumed;
    case vk::Tab:
      FocusElement(NextFocusable(from, modifiers.shift ? -1 : +1));
      return EventOutcome::Consumed;
    case vk::Return:
      if (from >= 0) ElementClick(from);
      return EventOutcome::Consumed;
    default:
      return EventOutcome::Default;
  }
}

EventOutcome TFormMenu::ElementKeyPress(char character) {
  if (!IsAcceleratorCharacter(character)) return EventOutcome::Default;
  for (int e = 0; e < static_cast<int>(elements_.size()); ++e) {
    const MenuElement& item = elements_[e];
    // A disabled item cannot be chosen, not even by its accelerator.
    if (item.kind == MenuElementKind::Item && item.enabled && item.accelerator != 0 &&
        AnsiUpper(item.accelerator) == AnsiUpper(character)) {
      FocusElement(e);
      Choose(e);
      return EventOutcome::Consumed;
    }
  }
  return EventOutcome::Default;
}

void TFormMenu::FormCloseBox() { Close(ModalResult::Cancel); }

bool TFormMenu::CaptionBold(int element) const {
  const MenuElement& e = elements_[element];
  if (e.kind == MenuElementKind::Heading) return options_.Has(MenuOption::HeadingsBold);
  if (e.kind != MenuElementKind::Item) return false;
  return options_.Has(MenuOption::AllBold) || (options_.Has(MenuOption::FocusedBold) && focused_ == element) ||
         (markCurrent_ && e.itemIndex == currentItem_);
}

Colour TFormMenu::ElementColour(int element) const {
  if (elements_[element].kind != MenuElementKind::Item || !elements_[element].enabled) return kWindowFace;
  if (options_.Has(MenuOption::WindowColour) || options_.Has(MenuOption::SystemColours)) return kWindowFace;
  return kMenuItemColour;
}

Colour TFormMenu::TextColour(int /*element*/) const {
  return options_.Has(MenuOption::SystemColours) ? Colour::Of(SystemColour::WindowText) : kMenuTextColour;
}

int TFormMenu::chosenIndex() const {
  if (modalResult() != ModalResult::Ok || pending_ < 0) return -1;
  return elements_[pending_].itemIndex;
}

int TFormMenu::chosenValue() const { return pending_ < 0 ? 0 : elements_[pending_].value; }

std::string TFormMenu::chosenPayload() const {
  if (pending_ < 0) return {};
  std::string payload = elements_[pending_].payload;
  for (std::size_t e = 0; e < elements_.size(); ++e) {
    if (elements_[e].kind == MenuElementKind::CheckBox && checked_[e]) {
      payload += kMenuValueMark;
      payload += elements_[e].valueText;
    }
  }
  return payload;
}

bool TFormMenu::CanFocus(int element) const {
  if (element < 0 || element >= static_cast<int>(elements_.size())) return false;
  const MenuElement& e = elements_[element];
  return (e.kind == MenuElementKind::Item && e.enabled) || e.kind == MenuElementKind::CheckBox;
}

int TFormMenu::FirstFocusable() const { return NextFocusable(-1, +1); }

int TFormMenu::LastFocusable() const { return NextFocusable(static_cast<int>(elements_.size()), -1); }

// The focus order wraps around, as the window's tab order does.
int TFormMenu::NextFocusable(int from, int step) const {
  const int count = static_cast<int>(elements_.size());
  if (count == 0) return -1;
  int at = from;
  for (int tried = 0; tried <= count; ++tried) {
    at += step;
    if (at < 0) at = count - 1;
    if (at >= count) at = 0;
    if (CanFocus(at)) return at;
  }
  return -1;
}

void TFormMenu::FocusElement(int element) {
  if (!CanFocus(element)) return;
  focused_ = element;
  if (elements_[element].kind == MenuElementKind::Item) pending_ = element;
}

void TFormMenu::Choose(int element) {
  pending_ = element;
  Close(ModalResult::Ok);
}

}  // namespace pelmo
