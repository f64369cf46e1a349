// The send button: remember the recipient, test the connection, question
// an empty subject or text, then take exactly one send path.
#include "app/FormMail.h"
#include "app/job_text.h"
#include "delivery/U_mail.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"
#include "settings/settings_values.h"

namespace pelmo {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

bool TMorvMail::PressSend() {
  // Remembering the recipient is a convenience: a data directory that takes
  // no writes must not stop the send.
  SaveLastRecipient();
  Control(main_window::kLabelOdeslano).caption.clear();
  Control(main_window::kLabelTime).caption.clear();
  RepaintWindow();
  if (!TestConnection()) {
    Screen().ShowMessage("Pravděpodobně nejste připojení k internetu,\r\nprotože pokus o spojení selhalo."_cp,
                         "Spojení nenavázáno"_cp, MsgButtons::OkCancel, MsgIcon::None);
    return false;
  }
  if (!AskAboutEmptyParts()) return false;
  if (job_.mode == ModePdfJob) {
    RunPdfJob();
    return false;
  }
  // A mailing-list job keeps its mode: like a group it is served in batches.
  if (job_.mode != ModeGroup && job_.mode != ModeMailtoJob) job_.mode = ModeSingle;
  TakeTypedRecipient();
  if (!job_.attachments.empty()) {
    RunPerRecipient();
  } else if (SendsBatches()) {
    RunBatches();
  } else {
    return SendSingle();
  }
  return false;
}

// A group or a mailing-list job without attachments goes out in batches;
// the same before and after the press turns the other modes to ModeSingle.
bool TMorvMail::SendsBatches() const {
  return job_.attachments.empty() && (job_.mode == ModeGroup || job_.mode == ModeMailtoJob);
}

// False when the user wants to correct the fields first.
bool TMorvMail::AskAboutEmptyParts() {
  std::string missing;
  if (Subject().empty()) missing = Quoted("předmět zprávy"_cp);
  if (MessageText().empty()) missing += (missing.empty() ? "" : " a ") + Quoted("text ve zprávě"_cp);
  if (missing.empty()) return true;
  const std::string text = "Zjistil jsem, že "_cp + missing + " není vyplněn.\n"_cp +
                           "Příjemce této zprávy může být zmaten.\n\n"_cp +
                           "Poslat e-mail tak jak je (stisk Ano)\n"_cp +
                           "Opravit vstupní údaje (stisk Ne)"_cp;
  return Screen().ShowMessage(text, "Co vlastně chceš odeslat ?"_cp, MsgButtons::YesNoCancel,
                              MsgIcon::Exclamation) == MsgResult::Yes;
}

bool TMorvMail::SendSingle() {
  const std::string recipient = Control(main_window::kLePrijemce).text;
  const std::string subject = Subject();
  const std::string text = MessageText();
  if (recipient.empty()) {
    focused_ = &main_window::kLePrijemce;
    return false;
  }
  if (!Holds(recipient, "@")) {
    const std::string question = "V e-mailové adrese \""_cp + recipient + "\" je pravděpodobně chyba.\n"_cp +
                                 "Chybí zde znak tzv. zavináč.\n\n"_cp + "Opravíte e-mailovou adresu ?"_cp;
    if (Screen().ShowMessage(question, "Asi chybná adresa"_cp, MsgButtons::OkCancel, MsgIcon::Exclamation) ==
        MsgResult::Ok) {
      focused_ = &main_window::kLePrijemce;
    } else {
      EndProgram();
    }
    return false;
  }
  job_.lastRecipient = recipient;
  job_.proposedSubject = subject;
  LoadStartValues(true);
  ControlState& problem = Control(main_window::kLabelProblem);
  problem.caption = "E-mail bude odeslán na určenou adresu."_cp;
  Repaint(main_window::kLabelProblem);
  RepaintWindow();
  if (!SendMail(true, true, TheSettings().deliveryRoute, recipient, "", subject, text, job_.attachments)) return false;
  problem.caption = "E-mail byl odeslán na určenou adresu."_cp;
  Repaint(main_window::kLabelProblem);
  RepaintWindow();
  return true;
}

void TMorvMail::cbCancelClick() { EndProgram(); }

}  // namespace pelmo
