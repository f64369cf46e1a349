// The recipient and subject fields as labelled edits: their keys,
// characters, entering and leaving go through the field's input rules, then
// to the main window's own handlers; the fields' colours come from here.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "app/FormMail.h"

namespace pelmo {
namespace {

namespace mw = main_window;

void SetUp(TKLabeledEdit& field, int maxLength) {
  UseProgramFieldSettings(field);
  field.MaxLength = maxLength;
  field.Loaded();
}

}  // namespace

void TMorvMail::SetUpFields() {
  SetUp(lePrijemce_, mw::kRecipientMaxLength);
  // Enter in the recipient field stays there; Down and Up still move on.
  lePrijemce_.KeyLikeTab = {.keyEnter = false, .keyDownUp = true};
  SetUp(lePredmet_, mw::kSubjectMaxLength);
}

const TKLabeledEdit& TMorvMail::Field(const ControlSpec& control) const {
  if (&control == &mw::kLePrijemce) return lePrijemce_;
  if (&control == &mw::kLePredmet) return lePredmet_;
  std::abort();  // the window has no other labelled edit
}

TKLabeledEdit* TMorvMail::FindField(const ControlSpec* control) {
  if (control == &mw::kLePrijemce) return &lePrijemce_;
  if (control == &mw::kLePredmet) return &lePredmet_;
  return nullptr;
}

Colour TMorvMail::FieldColour(const ControlSpec& control) const {
  if (&control == &mw::kLePrijemce || &control == &mw::kLePredmet) return Field(control).colour();
  if (&control == &mw::kMemoZprava && memoFocused_) return kFieldFocusColour;
  return Colour::Of(SystemColour::Window);
}

void TMorvMail::SetFieldEnabled(const ControlSpec& control, bool enabled) {
  Control(control).enabled = enabled;
  if (TKLabeledEdit* field = FindField(&control)) field->SetEnabled(enabled);
}

TKLabeledEdit& TMorvMail::FieldShowingState(const ControlSpec& control, TKLabeledEdit& field) {
  const ControlState& state = Control(control);
  if (field.Text() != state.text) field.SetText(state.text);
  if (field.enabled() != state.enabled) field.SetEnabled(state.enabled);
  return field;
}

EventOutcome TMorvMail::FieldEvent(const ControlSpec& control, TKLabeledEdit& edit, const UiEvent& event) {
  TKLabeledEdit& field = FieldShowingState(control, edit);
  std::string& shown = Control(control).text;
  const int tag = &control == &mw::kLePrijemce ? mw::kRecipientTag : mw::kSubjectTag;
  switch (event.kind) {
    case UiEventKind::KeyDown: {
      const EditAnswer answer = field.KeyDown(event);
      if (answer.consumed) return Answered(control, answer);
      int key = event.key;
      leKeyDown(tag, key, event.modifiers);
      return key == 0 || Closed() ? EventOutcome::Consumed : EventOutcome::Default;
    }
    case UiEventKind::Char: {
      if (!field.enabled()) return EventOutcome::Consumed;
      const EditAnswer answer = field.TypeCharacter(event);
      shown = field.Text();
      if (answer.consumed) return Answered(control, answer);
      // Other control characters (copy, paste) stay the edit box's own.
      const bool edited = event.character == '\b' || static_cast<unsigned char>(event.character) >= ' ';
      return edited ? EventOutcome::Consumed : EventOutcome::Default;
    }
    case UiEventKind::Change:
      field.SetText(event.text);
      shown = event.text;
      return EventOutcome::Consumed;
    case UiEventKind::Enter:
      field.DoEnter();
      focused_ = &control;
      return EventOutcome::Default;
    case UiEventKind::Exit: {
      const EditAnswer answer = field.DoExit();
      shown = field.Text();
      if (answer.focusBack) {
        focused_ = &control;
        return EventOutcome::Consumed;
      }
      if (&control == &mw::kLePrijemce) lePrijemceExit();
      return EventOutcome::Default;
    }
    default:
      return EventOutcome::Default;
  }
}

// A field's answer may move the focus through the fields.
EventOutcome TMorvMail::Answered(const ControlSpec& control, const EditAnswer& answer) {
  if (answer.move == FocusMove::Next) MoveFocus(control, 1);
  if (answer.move == FocusMove::Previous) MoveFocus(control, -1);
  return answer.consumed ? EventOutcome::Consumed : EventOutcome::Default;
}

// To the next or previous field that can take the focus, as Tab goes round
// the window's tab order.
void TMorvMail::MoveFocus(const ControlSpec& from, int step) {
  const int count = static_cast<int>(std::size(mw::kTabOrder));
  const auto* at = std::find(std::begin(mw::kTabOrder), std::end(mw::kTabOrder), &from);
  if (at == std::end(mw::kTabOrder)) return;
  const int start = static_cast<int>(at - std::begin(mw::kTabOrder));
  for (int moved = 1; moved < count; ++moved) {
    const ControlSpec* next = mw::kTabOrder[(start + step * moved + count * count) % count];
    const ControlState& state = Control(*next);
    if (state.enabled && state.visible) {
      focused_ = next;
      return;
    }
  }
}

}  // namespace pelmo
