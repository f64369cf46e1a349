// How the messages of a run leave the program: the direct route through one
// SMTP session for the whole run, opened at its first message; the
// mail-program routes as the single send hands them over. Each message
// notes its outcome for an SmtpOutcomeRecorder, as a one-call delivery does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "delivery/direct_run_session.h"

namespace pelmo {

class TRunMail {
 public:
  TRunMail();
  ~TRunMail();
  TRunMail(const TRunMail&) = delete;
  TRunMail& operator=(const TRunMail&) = delete;

  // As SendMail without boxes for the outcome: an exception ends in one
  // message box and false. next: the message the run sends right after
  // this one, with nothing between them.
  bool Send(int route, const TRunMessage& message, const TRunMessage* next = nullptr);
  // Message lines made elsewhere (a batch of a group), always over SMTP to
  // the server of the direct route, in the same session; next follows only
  // a message that reached every recipient.
  TTransactionOutcome SendLines(const TRunLines& message, const TRunLines* next = nullptr);
  // The message named as next does not come next after all (a retry, a
  // pause, a question).
  void Withdraw();
  // Says goodbye to the server, e.g. before a long pause; the next message
  // opens a new session.
  void Close();

 private:
  // The run's session, opened at its first message.
  TDirectRunSession& Session();
  static const TTransactionOutcome& Noted(const TTransactionOutcome& outcome);

  std::unique_ptr<TDirectRunSession> session_;
};

}  // namespace pelmo
