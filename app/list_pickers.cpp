// The subject and message pickers, the save buttons, the recipients view
// and the way from the sender labels to the settings.
#include "app/FormMail.h"
#include "lists/Form_Memo.h"
#include "lists/list_files.h"
#include "platform/file_system.h"

namespace pelmo {

using namespace main_window;

void TMorvMail::sbSelSubjectClick() {
  if (!FileExists(DataFilePath(kSubjectFile))) return;
  formMemo_.MoveTo(left_, top_);
  std::string subject = Subject();
  if (!formMemo_.PickSubject(subject)) return;
  Control(kLePredmet).text = subject;
  focused_ = &kLePredmet;
}

void TMorvMail::sbSelMessClick() {
  if (!FileExists(DataFilePath(kMessageFile))) return;
  formMemo_.MoveTo(left_, top_);
  std::string message = MessageText();
  if (!formMemo_.PickStoredMessage(message)) return;
  Control(kMemoZprava).text = message;
  memoZpravaChange();
  focused_ = &kMemoZprava;
}

void TMorvMail::sbSaveClick(int tag) {
  if (tag == kRecipientTag) AppendRecipient(Control(kLePrijemce).text);
  if (tag == kSubjectTag) AppendSubject(Subject());
  if (tag == kMessageTag) AppendMessage(MessageText());
}

void TMorvMail::sbSeznamMailClick() { formMemo_.ShowRecipients(); }

void TMorvMail::LabelEMailClick() { sbSetClick(); }

void TMorvMail::LabelNameClick() { sbSetClick(); }

}  // namespace pelmo
