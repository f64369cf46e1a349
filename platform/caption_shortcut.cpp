#include "platform/caption_shortcut.h"


namespace pelmo {
namespace {

bool IsLetterOrDigitKey(int key) {
  return (key >= vk::LetterA && key < vk::LetterA + 26) || (key >= vk::Digit0 && key < vk::Digit0 + 10);
}

// The letter after the caption's "&"; "&&" stands for a plain "&".
char MarkedLetter(std::string_view caption) {
  for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != '&') continue;
    if (caption[at + 1] != '&') return caption[at + 1];
    ++at;
  }
  return 0;
}

// Key codes name a letter by its capital; a marked letter outside A to Z
// has no key of its own.
int AsciiUpper(char letter) { return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter; }

}  // namespace

CaptionShortcut FindCaptionShortcut(const ControlStates& states, const UiEvent& event) {
  if (event.kind != UiEventKind::KeyDown || !event.modifiers.alt || event.modifiers.ctrl) return {};
  if (!IsLetterOrDigitKey(event.key)) return {};
  for (const ControlSpec* control : states.table()) {
    const ControlState& state = states[*control];
    if (!state.visible || !state.enabled) continue;
    const char marked = MarkedLetter(state.caption);
    if (marked != 0 && AsciiUpper(marked) == event.key) return {true, control};
  }
  return {true, nullptr};
}

bool PressCaptionShortcut(WindowLogic& window, const ControlStates& states, const UiEvent& event) {
  const CaptionShortcut shortcut = FindCaptionShortcut(states, event);
  if (!shortcut.isShortcut) return false;
  if (shortcut.control) {
    UiEvent click(UiEventKind::Click);
    click.control = std::string(shortcut.control->name);
    window.HandleEvent(click);
  }
  return true;
}

}  // namespace pelmo
