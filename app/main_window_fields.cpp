// The recipient and subject fields as labelled edits: their keys,
// characters, entering and leaving go through the field's input rules, then
// to the main window's own handlers; the fields' colours come from here.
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
  TKLabeledEdit& recipient = fields_.Host(mw::kLePrijemce);
  SetUp(recipient, mw::kRecipientMaxLength);
  // Enter in the recipient field stays there; Down and Up still move on.
  recipient.KeyLikeTab = {.keyEnter = false, .keyDownUp = true};
  SetUp(fields_.Host(mw::kLePredmet), mw::kSubjectMaxLength);
}

const TKLabeledEdit& TMorvMail::Field(const ControlSpec& control) const { return fields_.Field(control); }

Colour TMorvMail::FieldColour(const ControlSpec& control) const {
  if (fields_.Hosts(&control)) return Field(control).colour();
  if (&control == &mw::kMemoZprava && memoFocused_) return kFieldFocusColour;
  return Colour::Of(SystemColour::Window);
}

void TMorvMail::SetFieldEnabled(const ControlSpec& control, bool enabled) { Control(control).enabled = enabled; }

EventOutcome TMorvMail::FieldEvent(const ControlSpec& control, const UiEvent& event) {
  const HostedAnswer answer = fields_.Handle(control, event);
  if (!answer.windowHandles) return answer.outcome;
  if (event.kind == UiEventKind::KeyDown) {
    int key = event.key;
    leKeyDown(&control == &mw::kLePrijemce ? mw::kRecipientTag : mw::kSubjectTag, key, event.modifiers);
    return key == 0 || Closed() ? EventOutcome::Consumed : EventOutcome::Default;
  }
  if (event.kind == UiEventKind::Exit && &control == &mw::kLePrijemce) lePrijemceExit();
  return answer.outcome;
}

}  // namespace pelmo
