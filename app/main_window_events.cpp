// The screen's events, dispatched to the main window's handlers. The view
// forwards every event here and copies the control states back.
#include <algorithm>

#include "app/FormMail.h"
#include "platform/caption_shortcut.h"

namespace pelmo {
namespace {

namespace mw = main_window;

constexpr ButtonHandler<TMorvMail> kButtons[] = {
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
  if (PressCaptionShortcut(*this, controls_, event)) return EventOutcome::Consumed;
  const ControlSpec* control = controls_.Find(event.control);
  if (fields_.Hosts(control)) return FieldEvent(*control, event);
  switch (event.kind) {
    case UiEventKind::Activate:
      FormActivate();
      return EventOutcome::Consumed;
    case UiEventKind::Click:
      return Clicked(control);
    case UiEventKind::KeyDown:
      return IsMemo(control) ? KeyPressed(event.key, event.modifiers) : EventOutcome::Default;
    case UiEventKind::Char:
      return IsMemo(control) ? Typed(event.character, event.selection) : EventOutcome::Default;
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
  if (control == nullptr) return EventOutcome::Default;
  // A disabled control takes no click, also when the window is driven by a script.
  if (!Control(*control).enabled) return EventOutcome::Consumed;
  if (ClickButton(*this, kButtons, control)) return EventOutcome::Consumed;
  for (const SaveButton& save : kSaveButtons) {
    if (save.control != control) continue;
    sbSaveClick(save.tag);
    return EventOutcome::Consumed;
  }
  return EventOutcome::Default;
}

EventOutcome TMorvMail::KeyPressed(int key, Modifiers modifiers) {
  memoZpravaKeyDown(key, modifiers);
  return key == 0 || Closed() ? EventOutcome::Consumed : EventOutcome::Default;
}

// The message field keeps its text in its control state: typed characters
// land here, in place of the selection, or at the end where the screen
// names none.
EventOutcome TMorvMail::Typed(char character, std::optional<TextSelection> selection) {
  ControlState& state = Control(mw::kMemoZprava);
  if (!state.enabled) return EventOutcome::Consumed;
  if (character != '\b' && character != '\r' && static_cast<unsigned char>(character) < ' ') {
    return EventOutcome::Default;
  }
  std::string& text = state.text;
  const int size = static_cast<int>(text.size());
  int start = selection ? std::clamp(selection->start, 0, size) : size;
  int length = selection ? std::clamp(selection->length, 0, size - start) : 0;
  if (character == '\b' && length == 0 && start > 0) {
    // Backspace takes the character before the caret, a line break whole.
    length = start >= 2 && text.compare(static_cast<std::size_t>(start - 2), 2, "\r\n") == 0 ? 2 : 1;
    start -= length;
  }
  text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
  if (character == '\r') text.insert(static_cast<std::size_t>(start), "\r\n");
  if (character != '\b' && character != '\r') text.insert(static_cast<std::size_t>(start), 1, character);
  memoZpravaChange();
  return EventOutcome::Consumed;
}

}  // namespace pelmo
