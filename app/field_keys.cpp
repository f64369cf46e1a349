// Keys of the three input fields, the message label's tooltip, leaving
// the recipient field and the typed recipient a send takes.
#include "app/FormMail.h"

namespace pelmo {
namespace {

constexpr std::size_t kShortestTooltipMessage = 30;

}  // namespace

// Insert offers a picker unless exactly one of Shift, Ctrl and Alt is held
// (Ctrl+Insert and Shift+Insert stay the field's copy and paste).
bool TMorvMail::InsertOpensPicker(Modifiers modifiers) const {
  const int held = int(modifiers.shift) + int(modifiers.ctrl) + int(modifiers.alt);
  return held != 1 && (job_.mode == ModeTyped || job_.mode == ModeGroup);
}

void TMorvMail::leKeyDown(int tag, int& key, Modifiers modifiers) {
  if (key == vk::Return) key = 0;
  if (key == vk::Escape) EndProgram();
  if (key != vk::Insert || !InsertOpensPicker(modifiers)) return;
  if (tag == main_window::kRecipientTag) sbSelEmailClick();
  if (tag == main_window::kSubjectTag) sbSelSubjectClick();
}

void TMorvMail::memoZpravaKeyDown(int& key, Modifiers modifiers) {
  if (key == vk::Escape) EndProgram();
  if (key == vk::Insert && InsertOpensPicker(modifiers)) sbSelMessClick();
}

void TMorvMail::memoZpravaChange() {
  const std::string& text = MessageText();
  Control(main_window::kLabelZprava).tooltip = text.size() >= kShortestTooltipMessage ? text : std::string();
}

void TMorvMail::lePrijemceExit() {
  if (job_.mode != ModeTyped) return;
  job_.recipients = {Control(main_window::kLePrijemce).text};
}

void TMorvMail::TakeTypedRecipient() {
  const bool listed = job_.listedRecipients || job_.mode == ModeGroup || job_.mode == ModeMailtoJob;
  if (listed || job_.mode == ModePdfJob) return;
  job_.recipients = {Control(main_window::kLePrijemce).text};
}

}  // namespace pelmo
