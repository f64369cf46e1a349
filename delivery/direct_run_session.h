// The direct route for the messages of a run: the SMTP settings read once,
// one shared SMTP session for all the messages (TSmtpRunSession), each
// message composed as the single send composes it, its attachments read
// from their files while they are sent.
#pragma once

#include <string>
#include <vector>

#include "delivery/smtp_settings.h"
#include "net/smtp_client.h"
#include "net/smtp_run_session.h"

namespace pelmo {

class TDirectRunSession {
 public:
  // The SMTP settings and MaxPerSession as the store holds them now.
  TDirectRunSession();
  TDirectRunSession(const SmtpSettings& settings, int maxPerSession);

  // One message to the addresses of a recipients text; the outcome has
  // one entry for each of them, in order. Throws FileReadError, before
  // anything is sent, for an attachment that cannot be opened.
  TTransactionOutcome Send(const std::string& recipients, const std::string& subject, const std::string& body,
                           const std::vector<std::string>& attachments);
  // Message lines made elsewhere, to the addresses of a recipients text.
  TTransactionOutcome SendLines(const std::string& recipients, const std::vector<std::string>& lines);
  // QUIT, e.g. before a long pause; the next Send opens a new session.
  void Close() { session_.Close(); }
  int Connections() const { return session_.Connections(); }

 private:
  SmtpSettings settings_;
  TSmtpClient client_;
  TSmtpRunSession session_;
};

}  // namespace pelmo
