// The direct route for the messages of a run: the SMTP settings read once,
// one shared SMTP session for all the messages (TSmtpRunSession), each
// message composed as the single send composes it, its attachments read
// from their files while they are sent. Where the run names the message
// that follows, that one is composed before this one goes, so that its
// commands can follow this one's data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "delivery/smtp_settings.h"
#include "mime/mime_message.h"
#include "net/smtp_client.h"
#include "net/smtp_run_session.h"

namespace pelmo {

// One message of a run, as the direct route composes it.
struct TRunMessage {
  std::string recipients;
  std::string subject;
  std::string body;
  std::vector<std::string> attachments;
  bool operator==(const TRunMessage&) const = default;
};

// Message lines made elsewhere, to the addresses of a recipients text.
struct TRunLines {
  std::string recipients;
  std::vector<std::string> lines;
};

class TDirectRunSession {
 public:
  // The SMTP settings and MaxPerSession as the store holds them now.
  TDirectRunSession();
  TDirectRunSession(const SmtpSettings& settings, int maxPerSession);
  ~TDirectRunSession();

  // One message; the outcome has one entry for each address of its
  // recipients text, in order. Throws FileReadError, before anything is
  // sent, for an attachment that cannot be opened. next: the message the
  // run sends right after this one (one whose attachment cannot be opened
  // is left to fail on its own turn).
  TTransactionOutcome Send(const TRunMessage& message, const TRunMessage* next = nullptr);
  // As a batch of a group: next follows only where this one reached every
  // recipient, as a refused one is tried on its own first.
  TTransactionOutcome SendLines(const TRunLines& message, const TRunLines* next = nullptr);
  // The message named as next does not come next after all.
  void Withdraw() { session_.Withdraw(); }
  // QUIT, e.g. before a long pause; the next Send opens a new session.
  void Close() { session_.Close(); }
  int Connections() const { return session_.Connections(); }

 private:
  struct TComposed {
    TRunMessage what;
    TMailMessage message;
  };
  std::unique_ptr<TComposed> Compose(const TRunMessage& message) const;
  // nextSource: the message that follows, to nextRecipients; or none.
  TTransactionOutcome SendSource(const std::string& recipients, TMessageSource& source,
                                 const std::string* nextRecipients, TMessageSource* nextSource,
                                 bool nextAfterAllAccepted = false);

  SmtpSettings settings_;
  TSmtpClient client_;
  TSmtpRunSession session_;
  std::string sender_;  // the bare address of the envelope
  // The message named as next, composed.
  std::unique_ptr<TComposed> following_;
};

}  // namespace pelmo
