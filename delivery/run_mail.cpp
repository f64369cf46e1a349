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
    if (!session_) session_ = std::make_unique<TDirectRunSession>();
    const TTransactionOutcome outcome = session_->Send(recipients, subject, body, attachments);
    SmtpOutcomeRecorder::Note(outcome.message);
    return outcome.message.delivered;
  } catch (const std::exception& error) {
    ShowRouteBroke(route, error);
  }
  return false;
}

void TRunMail::Close() {
  if (session_) session_->Close();
}

}  // namespace pelmo
