// The screen's events, dispatched to the main window's handlers. The view
// forwards every event here and copies the control states back.
#include <algorithm>

#include "app/FormMail.h"

namespace pelmo {
namespace {

namespace mw = main_window;

struct ClickHandler {
  const ControlSpec* control;
  void (TMorvMail::*handler)();
};

constexpr ClickHandler kClickHandlers[] = {
    {&mw::kCbOK, &TMorvMail::cbOKClick},
    {&mw::kCbCancel, &TMorvMail::cbCancelClick},
    {&mw::kSbSet, &TMorvMail::sbSetClick},
    {&mw::kSbError, &TMorvMail::sbErrorClick},
    {&mw::kSbSeznamMail, &TMorvMail::sbSeznamMailClick},
    {&mw::kSbFile, &TMorvMail::sbFileClick},
    {&mw::kSbFileInfo, &TMorvMail::sbFileInfoClick},
    {&mw::kLabelFile, &TMorvMail::LabelFileClick},
    {&mw::kSbSelEmail, &TMorvMail::sbSelEmailClick},
    {&mw::kSbSelSubject, &TMorvMail::sbSelSubjectClick},
    {&mw::kSbSelMess, &TMorvMail::sbSelMessClick},
    {&mw::kLabelEMail, &TMorvMail::LabelEMailClick},
    {&mw::kLabelName, &TMorvMail::LabelNameClick},
};

struct SaveButton {
  const ControlSpec* control;
  int tag;
};

constexpr SaveButton kSaveButtons[] = {
    {&mw::kSbSaveEmail, mw::kRecipientTag},
    {&mw::kSbSaveSubject, mw::kSubjectTag},
    {&mw::kSbSaveMess, mw::kMessageTag},
};

// The longest text a field takes; 0: no limit.
std::size_t MaxLengthOf(const ControlSpec& field) {
  if (&field == &mw::kLePrijemce) return mw::kRecipientMaxLength;
  if (&field == &mw::kLePredmet) return mw::kSubjectMaxLength;
  return 0;
}

bool IsField(const ControlSpec* control) {
  return control == &mw::kLePrijemce || control == &mw::kLePredmet || control == &mw::kMemoZprava;
}

}  // namespace

EventOutcome TMorvMail::HandleEvent(const UiEvent& event) {
  const ControlSpec* control = controls_.Find(event.control);
  switch (event.kind) {
    case UiEventKind::Activate:
      FormActivate();
      return EventOutcome::Consumed;
    case UiEventKind::Click:
      return Clicked(control);
    case UiEventKind::KeyDown:
      return IsField(control) ? KeyPressed(*control, event.key, event.modifiers) : EventOutcome::Default;
    case UiEventKind::Char:
      return IsField(control) ? Typed(*control, event.character) : EventOutcome::Default;
    case UiEventKind::Change:
      if (!IsField(control)) return EventOutcome::Default;
      Control(*control).text = event.text;
      if (control == &mw::kMemoZprava) memoZpravaChange();
      return EventOutcome::Consumed;
    case UiEventKind::Enter:
      if (IsField(control)) focused_ = control;
      return EventOutcome::Default;
    case UiEventKind::Exit:
      if (control == &mw::kLePrijemce) lePrijemceExit();
      return EventOutcome::Default;
    case UiEventKind::DropFiles:
      FilesDropped(event.files);
      return EventOutcome::Consumed;
    case UiEventKind::CloseBox:
      EndProgram();
      return EventOutcome::Consumed;
    default:
      return EventOutcome::Default;
  }
}

EventOutcome TMorvMail::Clicked(const ControlSpec* control) {
  for (const ClickHandler& click : kClickHandlers) {
    if (click.control == control) {
      if (Control(*control).enabled) (this->*click.handler)();
      return EventOutcome::Consumed;
    }
  }
  for (const SaveButton& save : kSaveButtons) {
    if (save.control == control) {
      if (Control(*control).enabled) sbSaveClick(save.tag);
      return EventOutcome::Consumed;
    }
  }
  return EventOutcome::Default;
}

EventOutcome TMorvMail::KeyPressed(const ControlSpec& field, int key, Modifiers modifiers) {
  if (&field == &mw::kMemoZprava) {
    memoZpravaKeyDown(key, modifiers);
  } else {
    leKeyDown(&field == &mw::kLePrijemce ? mw::kRecipientTag : mw::kSubjectTag, key, modifiers);
  }
  return key == 0 || Closed() ? EventOutcome::Consumed : EventOutcome::Default;
}

// The fields are the model of their texts: typed characters land here.
EventOutcome TMorvMail::Typed(const ControlSpec& field, char character) {
  ControlState& state = Control(field);
  if (!state.enabled) return EventOutcome::Consumed;
  std::string& text = state.text;
  if (character == '\b') {
    if (!text.empty()) text.pop_back();
  } else if (character == '\r' && &field == &mw::kMemoZprava) {
    text += "\r\n";
  } else if (static_cast<unsigned char>(character) < ' ') {
    return EventOutcome::Default;
  } else if (MaxLengthOf(field) == 0 || text.size() < MaxLengthOf(field)) {
    text += character;
  }
  if (&field == &mw::kMemoZprava) memoZpravaChange();
  return EventOutcome::Consumed;
}

}  // namespace pelmo
