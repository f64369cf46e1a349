#include "delivery/run_mail.h"

#include <exception>

#include "delivery/U_mail.h"
#include "delivery/direct_run_session.h"
#include "net/smtp_outcome.h"

namespace pelmo {

TRunMail::TRunMail() = default;
TRunMail::~TRunMail() = default;

bool TRunMail::Send(int route, const std::string& recipients, const std::string& subject, const std::string& body,
                    const std::vector<std::string>& attachments) {
  if (route != kRouteDirect) return SendMail(false, false, route, recipients, "", subject, body, attachments);
  try {
    return Noted(Session().Send(recipients, subject, body, attachments)).message.delivered;
  } catch (const std::exception& error) {
    ShowRouteBroke(route, error);
  }
  return false;
}

TTransactionOutcome TRunMail::SendLines(const std::string& recipients, const std::vector<std::string>& lines) {
  return Noted(Session().SendLines(recipients, lines));
}

TDirectRunSession& TRunMail::Session() {
  if (!session_) session_ = std::make_unique<TDirectRunSession>();
  return *session_;
}

const TTransactionOutcome& TRunMail::Noted(const TTransactionOutcome& outcome) {
  SmtpOutcomeRecorder::Note(outcome.message);
  return outcome;
}

void TRunMail::Close() {
  if (session_) session_->Close();
}

}  // namespace pelmo
