#include "ui/labeled_edit_host.h"

#include <algorithm>
#include <cstdlib>

namespace pelmo {

LabeledEditHost::LabeledEditHost(ControlStates& states, std::span<const ControlSpec* const> tabOrder,
                                 TabWrap wrap, const ControlSpec*& focus)
    : states_(states), tabOrder_(tabOrder), wrap_(wrap), focus_(focus) {}

TKLabeledEdit& LabeledEditHost::Host(const ControlSpec& control) {
  return fields_.emplace_back(&control, TKLabeledEdit(control.name)).second;
}

bool LabeledEditHost::Hosts(const ControlSpec* control) const {
  return std::any_of(fields_.begin(), fields_.end(), [&](const auto& hosted) { return hosted.first == control; });
}

const TKLabeledEdit& LabeledEditHost::Field(const ControlSpec& control) const { return Synced(control); }

TKLabeledEdit& LabeledEditHost::Synced(const ControlSpec& control) const {
  for (auto& [hosted, field] : fields_) {
    if (hosted != &control) continue;
    const ControlState& state = states_[control];
    if (field.Text() != state.text) field.SetText(state.text);
    if (field.enabled() != state.enabled) field.SetEnabled(state.enabled);
    if (field.visible() != state.visible) field.SetVisible(state.visible);
    return field;
  }
  std::abort();  // a window asks only for the fields it hosts
}

HostedAnswer LabeledEditHost::Handle(const ControlSpec& control, const UiEvent& event) {
  TKLabeledEdit& field = Synced(control);
  std::string& shown = states_[control].text;
  switch (event.kind) {
    case UiEventKind::KeyDown: {
      const EditAnswer answer = field.KeyDown(event);
      shown = field.Text();
      if (answer.consumed) return {Answered(control, answer)};
      return {EventOutcome::Default, true};
    }
    case UiEventKind::Char: {
      if (!field.enabled()) return {EventOutcome::Consumed};
      const EditAnswer answer = field.TypeCharacter(event);
      shown = field.Text();
      if (answer.consumed) return {Answered(control, answer)};
      // Other control characters (copy, paste) stay the edit box's own.
      const bool edited = event.character == '\b' || static_cast<unsigned char>(event.character) >= ' ';
      return {edited ? EventOutcome::Consumed : EventOutcome::Default};
    }
    case UiEventKind::Change:
      field.SetText(event.text);
      shown = event.text;
      return {EventOutcome::Consumed};
    case UiEventKind::Enter:
      field.DoEnter();
      focus_ = &control;
      return {EventOutcome::Default};
    case UiEventKind::Exit: {
      const EditAnswer answer = field.DoExit();
      shown = field.Text();
      if (!answer.focusBack) return {EventOutcome::Default, true};
      focus_ = &control;
      return {EventOutcome::Consumed};
    }
    default:
      return {EventOutcome::Default};
  }
}

// A field's answer may move the focus through the tab order.
EventOutcome LabeledEditHost::Answered(const ControlSpec& control, const EditAnswer& answer) {
  if (answer.move == FocusMove::Next) MoveFocus(control, 1);
  if (answer.move == FocusMove::Previous) MoveFocus(control, -1);
  return answer.consumed ? EventOutcome::Consumed : EventOutcome::Default;
}

// To the next or previous control that can take the focus: enabled and shown.
void LabeledEditHost::MoveFocus(const ControlSpec& from, int step) {
  const int count = static_cast<int>(tabOrder_.size());
  const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), &from);
  if (at == tabOrder_.end()) return;
  int index = static_cast<int>(at - tabOrder_.begin());
  for (int moved = 1; moved < count; ++moved) {
    index += step;
    if (wrap_ == TabWrap::StopAtEnds && (index < 0 || index >= count)) return;
    const ControlSpec* next = tabOrder_[static_cast<std::size_t>((index % count + count) % count)];
    const ControlState& state = states_[*next];
    if (state.enabled && state.visible) {
      focus_ = next;
      return;
    }
  }
}

}  // namespace pelmo
