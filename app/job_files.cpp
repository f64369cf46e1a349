// The job files other programs hand over: a PDF distribution job and a
// mailing-list job, both code page 1250 text read whole.
#include "app/FormMail.h"
#include "app/job_text.h"
#include "delivery/U_mail.h"
#include "lists/Form_Memo.h"
#include "platform/cp_text.h"

namespace pelmo {
namespace {

// The job file's lines; none when it cannot be read, so that the intake
// stops there without a word.
std::optional<Lines> LoadJobFile(const std::string& handedOverFile) {
  return LoadLines(AttachmentPath(handedOverFile));
}

std::string CountText(int count) { return "počet příjemců: "_cp + std::to_string(count); }

}  // namespace

void TMorvMail::ReadPdfJob() {
  const std::optional<Lines> lines = LoadJobFile(job_.handedOverFile);
  if (!lines) return;
  job_.jobLines = *lines;
  std::string subject = braceSubject_;
  std::string firstPart;
  std::string secondPart;
  for (const std::string& line : job_.jobLines) {
    if (HoldsKey(line, "PREDMET=")) subject = ValueAfterEquals(line);
    if (HoldsKey(line, "ZPRAVA1=")) firstPart = ValueAfterEquals(line);
    if (HoldsKey(line, "ZPRAVA2=")) secondPart = ValueAfterEquals(line);
    if (Holds(line, "@")) ++job_.jobRecipientCount;
  }
  SetFieldEnabled(main_window::kLePrijemce, false);
  Control(main_window::kLePrijemce).text = CountText(job_.jobRecipientCount);
  Control(main_window::kLePredmet).text = subject;
  Control(main_window::kMemoZprava).text = firstPart + "\r\n" + secondPart;
  memoZpravaChange();
  for (const ControlSpec* control :
       {&main_window::kSbFile, &main_window::kSbFileInfo, &main_window::kSbSelEmail,
        &main_window::kSbSaveEmail, &main_window::kSbSelSubject, &main_window::kSbSaveSubject,
        &main_window::kSbSelMess, &main_window::kSbSaveMess}) {
    Control(*control).visible = false;
  }
  Control(main_window::kLabelFile).caption = "Zaslání PDF souborů uživatelům"_cp;
  Control(main_window::kCbOK).caption = "OK, odeslat PDF soubory"_cp;
  job_.mode = ModePdfJob;
}

void TMorvMail::ReadMailtoJob() {
  std::string& message = Control(main_window::kMemoZprava).text;
  message.clear();
  formMemo_.recipientsText().clear();
  const std::optional<Lines> lines = LoadJobFile(job_.handedOverFile);
  if (!lines) return;
  bool inHead = true;
  for (const std::string& line : *lines) {
    const std::string_view marker = std::string_view(line).substr(0, 3);
    if (inHead && line.starts_with("[Data]")) {
      inHead = false;
    } else if (marker == "<M>") {
      message += line.substr(3) + "\r\n";
    } else if (marker == "<S>") {
      if (inHead) Control(main_window::kLePredmet).text = line.substr(3);
    } else if (!inHead && Holds(line, "@")) {
      const std::string address = line.substr(0, line.find(' '));
      job_.jobLines.push_back(address);
      formMemo_.recipientsText() += address + "\r\n";
      ++job_.jobRecipientCount;
    }
  }
  memoZpravaChange();
  // The job's addresses are whom it sends to; the job file itself is no
  // attachment.
  job_.recipients = job_.jobLines;
  job_.listedRecipients = true;
  std::erase(job_.attachments, AttachmentPath(job_.handedOverFile));
  Control(main_window::kLePrijemce).text = CountText(job_.jobRecipientCount) + "  (" + job_.groupName + ")";
  SetFieldEnabled(main_window::kLePrijemce, false);
  Control(main_window::kSbSeznamMail).visible = true;
  Control(main_window::kLabelFile).visible = false;
  Control(main_window::kSbFileInfo).visible = false;
  job_.mode = ModeMailtoJob;
  Control(main_window::kSbFile).enabled = false;
  job_.handedOverFile.clear();
  focused_ = &main_window::kMemoZprava;
}

}  // namespace pelmo
