#include "delivery/run_mail.h"

#include <exception>

#include "delivery/U_mail.h"
#include "delivery/direct_run_session.h"
#include "net/smtp_outcome.h"

namespace pelmo {

TRunMail::TRunMail() = default;
TRunMail::~TRunMail() = default;

bool TRunMail::Send(int route, const TRunMessage& message, const TRunMessage* next) {
  if (route != kRouteDirect) {
    return SendMail(false, false, route, message.recipients, "", message.subject, message.body,
                    message.attachments);
  }
  try {
    return Noted(Session().Send(message, next)).message.delivered;
  } catch (const std::exception& error) {
    ShowRouteBroke(route, error);
  }
  return false;
}

TTransactionOutcome TRunMail::SendLines(const TRunLines& message, const TRunLines* next) {
  return Noted(Session().SendLines(message, next));
}

TDirectRunSession& TRunMail::Session() {
  if (!session_) session_ = std::make_unique<TDirectRunSession>();
  return *session_;
}

const TTransactionOutcome& TRunMail::Noted(const TTransactionOutcome& outcome) {
  SmtpOutcomeRecorder::Note(outcome.message);
  return outcome;
}

void TRunMail::Withdraw() {
  if (session_) session_->Withdraw();
}

void TRunMail::Close() {
  if (session_) session_->Close();
}

}  // namespace pelmo
