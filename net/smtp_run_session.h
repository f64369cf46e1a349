// One SMTP session shared by the messages of a run: the connection, its
// greeting, EHLO, TLS and login happen once, and each message goes as a
// transaction of its own (MAIL, RCPT for each recipient, the data). A
// refused transaction is reset and the session goes on; a lost or timed-out
// session is opened again, once, for the next message; after MaxPerSession
// messages the session says goodbye and the next message opens a new one.
// With PIPELINING the envelope and DATA go as one group and their replies
// are read together (two waits a message); with CHUNKING too, BDAT carries
// the message in the same group (one wait). Where the caller names the
// message that follows, its MAIL, RCPTs and DATA go behind this message's
// final ".", so that each message costs one wait. Every reply is checked
// against its own command, and a refused recipient refuses only itself.
#pragma once

#include <cstdint>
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

// The message a run sends right after the one in hand, with nothing (a
// pause, a question) between them: its commands may go ahead.
struct TNextTransaction {
  const std::string& sender;
  const std::vector<std::string>& recipients;
  std::int64_t size;  // as its source will give it
  // It follows only a message that reached every recipient (the caller
  // tries a refused one on its own first).
  bool afterAllAccepted = false;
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
  // such); the session is opened first when it is not. next: the message
  // that follows, whose commands may go behind this one's data; its own
  // Send must come next, with the same envelope and size, or they are taken
  // back. The outcome is this message's alone, read to its final reply.
  TTransactionOutcome Send(const std::string& sender, const std::vector<std::string>& recipients,
                           TMessageSource& message, const TNextTransaction* next = nullptr);
  // Takes back the commands sent ahead for a message that does not come
  // next after all (a retry, a pause, a stop): their replies are read and
  // the transaction reset; one whose data the server already opened can
  // only be left by hanging up, so the next Send opens a new session.
  void Withdraw();
  // QUIT and close, e.g. before a pause longer than a server waits for an
  // idle session; the next Send opens a new one.
  void Close();

  bool IsOpen() const { return open_; }
  // Connections opened so far (sign-ons tried).
  int Connections() const { return connections_; }

 private:
  // The commands of a message's envelope: MAIL, then a RCPT for each of
  // rcptOf, the indexes of the recipients that get one.
  struct TEnvelope {
    std::vector<std::string> commands;
    std::vector<std::size_t> rcptOf;
  };
  TEnvelope EnvelopeOf(const std::string& sender, const std::vector<std::string>& recipients,
                       std::int64_t size) const;
  // Commands sent ahead for the message that follows.
  struct TAhead {
    std::string sender;
    std::vector<std::string> recipients;
    std::int64_t size = 0;
    std::size_t replies = 0;  // the replies owed: MAIL, each RCPT, DATA
  };
  // Whether this message's commands went ahead; other commands in flight
  // are withdrawn.
  bool TakeAhead(const std::string& sender, const std::vector<std::string>& recipients, TMessageSource& message);
  // The commands of the next message to send behind this one's data; none
  // where they may not go.
  std::vector<std::string> CommandsAhead(const TNextTransaction* next);
  bool EnsureOpen(TTransactionOutcome& outcome);
  // Whether the peer hung up or spoke out of turn while the session was idle.
  bool PeerLeft();
  // ahead: the envelope and DATA went behind the message before.
  void RunTransaction(const std::string& sender, const std::vector<std::string>& recipients,
                      TMessageSource& message, bool ahead, const TNextTransaction* next,
                      TTransactionOutcome& outcome);
  void RunPipelined(const std::vector<std::string>& envelope, TMessageSource& message, bool chunked, bool ahead,
                    const TNextTransaction* next, TTransactionOutcome& outcome);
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
  // Its data has begun to go.
  bool dataBegun_ = false;
  std::optional<TAhead> ahead_;
};

}  // namespace pelmo
