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

// The message text; the two labelled edits have handlers of their own.
bool IsMemo(const ControlSpec* control) { return control == &mw::kMemoZprava; }

}  // namespace

EventOutcome TMorvMail::HandleEvent(const UiEvent& event) {
  const ControlSpec* control = controls_.Find(event.control);
  if (TKLabeledEdit* field = FindField(control)) return FieldEvent(*control, *field, event);
  switch (event.kind) {
    case UiEventKind::Activate:
      FormActivate();
      return EventOutcome::Consumed;
    case UiEventKind::Click:
      return Clicked(control);
    case UiEventKind::KeyDown:
      return IsMemo(control) ? KeyPressed(event.key, event.modifiers) : EventOutcome::Default;
    case UiEventKind::Char:
      return IsMemo(control) ? Typed(event.character) : EventOutcome::Default;
    case UiEventKind::Change:
      if (!IsMemo(control)) return EventOutcome::Default;
      Control(*control).text = event.text;
      memoZpravaChange();
      return EventOutcome::Consumed;
    case UiEventKind::Enter:
      if (!IsMemo(control)) return EventOutcome::Default;
      focused_ = control;
      memoFocused_ = true;
      return EventOutcome::Default;
    case UiEventKind::Exit:
      if (IsMemo(control)) memoFocused_ = false;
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

EventOutcome TMorvMail::KeyPressed(int key, Modifiers modifiers) {
  memoZpravaKeyDown(key, modifiers);
  return key == 0 || Closed() ? EventOutcome::Consumed : EventOutcome::Default;
}

// The message field keeps its text in its control state: typed characters land here.
EventOutcome TMorvMail::Typed(char character) {
  ControlState& state = Control(mw::kMemoZprava);
  if (!state.enabled) return EventOutcome::Consumed;
  std::string& text = state.text;
  if (character == '\b') {
    if (!text.empty()) text.pop_back();
  } else if (character == '\r') {
    text += "\r\n";
  } else if (static_cast<unsigned char>(character) < ' ') {
    return EventOutcome::Default;
  } else {
    text += character;
  }
  memoZpravaChange();
  return EventOutcome::Consumed;
}

}  // namespace pelmo
