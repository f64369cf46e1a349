// How the messages of a run leave the program: the direct route through one
// SMTP session for the whole run, opened at its first message; the
// mail-program routes as the single send hands them over. Each message
// notes its outcome for an SmtpOutcomeRecorder, as a one-call delivery does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/smtp_run_session.h"

namespace pelmo {

class TDirectRunSession;

class TRunMail {
 public:
  TRunMail();
  ~TRunMail();
  TRunMail(const TRunMail&) = delete;
  TRunMail& operator=(const TRunMail&) = delete;

  // As SendMail without boxes for the outcome: an exception ends in one
  // message box and false.
  bool Send(int route, const std::string& recipients, const std::string& subject, const std::string& body,
            const std::vector<std::string>& attachments);
  // Message lines made elsewhere, always over SMTP to the server of the
  // direct route, in the same session.
  TTransactionOutcome SendLines(const std::string& recipients, const std::vector<std::string>& lines);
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
