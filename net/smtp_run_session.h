// One SMTP session shared by the messages of a run: the connection, its
// greeting, EHLO, TLS and login happen once, and each message goes as a
// transaction of its own (MAIL, RCPT for each recipient, the data). A
// refused transaction is reset and the session goes on; a lost or timed-out
// session is opened again, once, for the next message; after MaxPerSession
// messages the session says goodbye and the next message opens a new one.
// With PIPELINING the envelope and DATA go as one group and their replies
// are read together (two waits a message); with CHUNKING too, BDAT carries
// the message in the same group (one wait). Every reply is checked against
// its own command, and a refused recipient refuses only itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/message_source.h"
#include "net/smtp_outcome.h"

namespace pelmo {

class TSmtpClient;

struct TTransactionOutcome {
  // The message as a whole: delivered to at least one recipient, or why
  // not. uncertain: the session was lost after the end of the data went.
  SmtpOutcome message;
  // One for each address given, in order: delivered, or the reply that
  // refused this recipient; the message's own reply where it failed as a
  // whole.
  std::vector<SmtpOutcome> recipients;
};

class TSmtpRunSession {
 public:
  // The client's target, login and encryption are set; it serves this
  // session alone while the session lives. maxPerSession below 1 counts as 1.
  TSmtpRunSession(TSmtpClient& client, int maxPerSession);
  ~TSmtpRunSession();
  TSmtpRunSession(const TSmtpRunSession&) = delete;
  TSmtpRunSession& operator=(const TSmtpRunSession&) = delete;

  // One message to bare addresses (empty ones are passed over, refused as
  // such); the session is opened first when it is not.
  TTransactionOutcome Send(const std::string& sender, const std::vector<std::string>& recipients,
                           TMessageSource& message);
  // QUIT and close, e.g. before a pause longer than a server waits for an
  // idle session; the next Send opens a new one.
  void Close();

  bool IsOpen() const { return open_; }
  // Connections opened so far (sign-ons tried).
  int Connections() const { return connections_; }

 private:
  bool EnsureOpen(TTransactionOutcome& outcome);
  // Whether the peer hung up or spoke out of turn while the session was idle.
  bool PeerLeft();
  void RunTransaction(const std::string& sender, const std::vector<std::string>& recipients,
                      TMessageSource& message, TTransactionOutcome& outcome);
  void RunPipelined(const std::vector<std::string>& envelope, TMessageSource& message, bool chunked,
                    TTransactionOutcome& outcome);
  void RunOneByOne(const std::vector<std::string>& envelope, TMessageSource& message,
                   TTransactionOutcome& outcome);
  // Whether the session is over: lost, or the server is closing (421).
  bool SessionEnded(int code);
  // Each takes the reply to its command; false when the session is over.
  bool TakeMailReply(int code);
  bool TakeRecipientReply(std::size_t index, int code, TTransactionOutcome& outcome);
  bool AnyAccepted() const;
  void FinishMessage(bool delivered, TTransactionOutcome& outcome);
  // Goodbye after a lost session, as the client's sign-off rules allow.
  void Drop();
  void Abandon();
  SmtpOutcome Current(bool delivered) const;

  TSmtpClient& client_;
  int maxPerSession_;
  bool open_ = false;
  int sentInSession_ = 0;
  int connections_ = 0;
  // The indexes into the recipients of the message in flight that get a RCPT.
  std::vector<std::size_t> rcptOf_;
  std::vector<bool> accepted_;
  // The refusal of MAIL in the transaction in flight.
  std::optional<SmtpOutcome> firstRefusal_;
  bool closing_ = false;
  // The whole message of the transaction in flight has gone out.
  bool dataEnded_ = false;
};

}  // namespace pelmo
