#include "net/smtp_run_session.h"

#include <algorithm>

#include "net/smtp_client.h"
#include "net/smtp_data.h"

namespace pelmo {
namespace {

bool IsPositive(int code) { return code >= 200 && code <= 299; }

// The server is ending the session, whatever command it answered.
constexpr int kServerClosing = 421;

SmtpOutcome Refused(std::string reason) { return {false, 0, std::move(reason), 0, {}, false}; }

constexpr std::string_view kControlCharacter = "address not sent: it holds a control character";

// Why the client will not send RCPT for this recipient; empty: it will.
std::string_view WhyNoRecipient(const std::string& address) {
  if (address.empty()) return "recipient without an address";
  if (!TSmtpClient::IsSendable(address)) return kControlCharacter;
  return {};
}

}  // namespace

TSmtpRunSession::TSmtpRunSession(TSmtpClient& client, int maxPerSession)
    : client_(client), maxPerSession_(std::max(maxPerSession, 1)) {}

TSmtpRunSession::~TSmtpRunSession() { Close(); }

SmtpOutcome TSmtpRunSession::Current(bool delivered) const {
  const std::string& reply = client_.Refusal().empty() ? client_.ResultString() : client_.Refusal();
  return {delivered,          client_.ResultCode(),  reply, client_.Sock().LastErrorCode(),
          client_.Sock().LastErrorText(), client_.Uncertain()};
}

void TSmtpRunSession::Close() {
  Withdraw();
  if (open_) client_.SignOff();
  open_ = false;
}

void TSmtpRunSession::Drop() {
  ahead_.reset();
  client_.SignOff();
  open_ = false;
}

// Nothing more goes to a server that has left or is closing, not even QUIT.
void TSmtpRunSession::Abandon() {
  ahead_.reset();
  client_.Sock().Close();
  open_ = false;
}

void TSmtpRunSession::Withdraw() {
  if (!ahead_) return;
  const std::size_t replies = ahead_->replies;
  ahead_.reset();
  int code = 0;
  for (std::size_t i = 0; i < replies; ++i) {
    code = client_.ReadReply();
    if (SessionEnded(code)) return Abandon();
  }
  // An empty "." would deliver an empty message: the server drops a
  // message whose connection ends inside its data.
  if (code == 354) return Abandon();
  if (client_.Command("RSET") != 250) Drop();
}

bool TSmtpRunSession::TakeAhead(const std::string& sender, const std::vector<std::string>& recipients,
                                TMessageSource& message) {
  if (!ahead_) return false;
  if (open_ && ahead_->sender == sender && ahead_->recipients == recipients && ahead_->size == message.Size()) {
    ahead_.reset();
    return true;
  }
  Withdraw();
  return false;
}

std::vector<std::string> TSmtpRunSession::CommandsAhead(const TNextTransaction* next) {
  if (next == nullptr || sentInSession_ >= maxPerSession_ || !TSmtpClient::IsSendable(next->sender)) return {};
  if (next->afterAllAccepted && std::find(accepted_.begin(), accepted_.end(), false) != accepted_.end()) return {};
  TEnvelope envelope = EnvelopeOf(next->sender, next->recipients, next->size);
  if (envelope.rcptOf.empty()) return {};
  envelope.commands.push_back("DATA");
  ahead_ = TAhead{next->sender, next->recipients, next->size, envelope.commands.size()};
  return envelope.commands;
}

// An idle session has nothing to read: anything there means the server
// hung up or gave up on us (a 421). A TLS record without data (a session
// ticket) leaves nothing to read and the session stands.
bool TSmtpRunSession::PeerLeft() {
  TTcpSocket& socket = client_.Sock();
  const std::string unsolicited = socket.ReceiveChunk(0);
  return !unsolicited.empty() || socket.LastErrorCode() != socket_error::kTimedOut;
}

bool TSmtpRunSession::EnsureOpen(TTransactionOutcome& outcome) {
  if (open_ && PeerLeft()) Abandon();
  if (open_) return true;
  ++connections_;
  sentInSession_ = 0;
  if (client_.SignOn()) return open_ = true;
  // As a one-call delivery: no QUIT after a failed sign-on.
  outcome.message = Current(false);
  std::fill(outcome.recipients.begin(), outcome.recipients.end(), outcome.message);
  client_.Sock().Close();
  return false;
}

TTransactionOutcome TSmtpRunSession::Send(const std::string& sender, const std::vector<std::string>& recipients,
                                          TMessageSource& message, const TNextTransaction* next) {
  TTransactionOutcome outcome;
  outcome.recipients.assign(recipients.size(), SmtpOutcome{});
  const bool ahead = TakeAhead(sender, recipients, message);
  if (!ahead && !EnsureOpen(outcome)) return outcome;
  ++sentInSession_;
  RunTransaction(sender, recipients, message, ahead, next, outcome);
  // Commands that went ahead into a session that ended before this
  // message's data went cost it nothing: it goes again, on a new session.
  if (ahead && !dataBegun_ && (closing_ || client_.ConnectionFailed())) {
    Abandon();
    outcome.recipients.assign(recipients.size(), SmtpOutcome{});
    if (!EnsureOpen(outcome)) return outcome;
    ++sentInSession_;
    RunTransaction(sender, recipients, message, false, next, outcome);
  }
  if (closing_) {
    Abandon();
  } else if (client_.ConnectionFailed()) {
    Drop();
  } else if (!outcome.message.delivered && !ahead_ && client_.Command("RSET") != 250) {
    // Behind a final "." the transaction is over whatever its reply: the
    // commands that went ahead start the next one, and need no RSET.
    Drop();
  }
  if (open_ && sentInSession_ >= maxPerSession_) Close();
  return outcome;
}

TSmtpRunSession::TEnvelope TSmtpRunSession::EnvelopeOf(const std::string& sender,
                                                       const std::vector<std::string>& recipients,
                                                       std::int64_t size) const {
  TEnvelope envelope;
  std::string mail = "MAIL FROM:<" + sender + ">";
  if (client_.ESMTPSize()) mail += " SIZE=" + std::to_string(size);
  envelope.commands.push_back(mail);
  for (std::size_t i = 0; i < recipients.size(); ++i) {
    if (!WhyNoRecipient(recipients[i]).empty()) continue;
    envelope.rcptOf.push_back(i);
    envelope.commands.push_back("RCPT TO:<" + recipients[i] + ">");
  }
  return envelope;
}

void TSmtpRunSession::RunTransaction(const std::string& sender, const std::vector<std::string>& recipients,
                                     TMessageSource& message, bool ahead, const TNextTransaction* next,
                                     TTransactionOutcome& outcome) {
  accepted_.clear();
  firstRefusal_.reset();
  closing_ = false;
  dataEnded_ = false;
  dataBegun_ = false;
  for (std::size_t i = 0; i < recipients.size(); ++i) {
    const std::string_view why = WhyNoRecipient(recipients[i]);
    if (!why.empty()) outcome.recipients[i] = Refused(std::string(why));
  }
  if (!TSmtpClient::IsSendable(sender)) {
    outcome.message = Refused(std::string(kControlCharacter));
    std::fill(outcome.recipients.begin(), outcome.recipients.end(), outcome.message);
    return;
  }
  const TEnvelope envelope = EnvelopeOf(sender, recipients, message.Size());
  rcptOf_ = envelope.rcptOf;
  if (rcptOf_.empty()) {
    outcome.message = Refused("no recipient with an address");
    return;
  }
  accepted_.assign(rcptOf_.size(), false);
  const bool pipelining = !client_.FindCapability("PIPELINING").empty();
  const bool chunking = pipelining && !client_.FindCapability("CHUNKING").empty();
  if (pipelining) {
    RunPipelined(envelope.commands, message, chunking, ahead, next, outcome);
  } else {
    RunOneByOne(envelope.commands, message, outcome);
  }
}

// MAIL, each RCPT and DATA (or BDAT with the whole message) go as one
// group, unless they went ahead behind the message before; the replies
// come back in the same order. With CHUNKING nothing goes ahead: BDAT
// carries the whole message, which could not be taken back.
void TSmtpRunSession::RunPipelined(const std::vector<std::string>& envelope, TMessageSource& message,
                                   bool chunked, bool ahead, const TNextTransaction* next,
                                   TTransactionOutcome& outcome) {
  std::vector<std::string> group = envelope;
  bool sent = true;
  if (chunked) {
    group.push_back("BDAT " + std::to_string(message.Size()) + " LAST");
    dataBegun_ = true;
    sent = dataEnded_ = client_.SendMessageData(message, TDataFraming::Counted, group);
  } else if (!ahead) {
    group.push_back("DATA");
    sent = client_.SendCommands(group);
  }
  if (!sent) return FinishMessage(false, outcome);
  if (!TakeMailReply(client_.ReadReply())) return FinishMessage(false, outcome);
  for (std::size_t j = 0; j < rcptOf_.size(); ++j) {
    if (!TakeRecipientReply(j, client_.ReadReply(), outcome)) return FinishMessage(false, outcome);
  }
  const bool willing = !firstRefusal_ && AnyAccepted();
  if (chunked) return FinishMessage(client_.AwaitMessageReply() && willing, outcome);
  if (client_.ReadReply() != 354) return FinishMessage(false, outcome);
  if (!willing) {
    // The server opened the data for nobody: it is closed at once, empty.
    const std::vector<std::string> none;
    TLinesSource empty(none);
    if (client_.SendMessageData(empty, TDataFraming::Stuffed)) client_.AwaitMessageReply();
    return FinishMessage(false, outcome);
  }
  dataBegun_ = true;
  const std::vector<std::string> following = CommandsAhead(next);
  const bool whole = client_.SendMessageData(message, TDataFraming::Stuffed, {}, following);
  if (!whole) ahead_.reset();
  FinishMessage(whole && client_.AwaitMessageReply(), outcome);
}

void TSmtpRunSession::RunOneByOne(const std::vector<std::string>& envelope, TMessageSource& message,
                                  TTransactionOutcome& outcome) {
  if (!TakeMailReply(client_.Command(envelope.front())) || firstRefusal_) return FinishMessage(false, outcome);
  for (std::size_t j = 0; j < rcptOf_.size(); ++j) {
    if (!TakeRecipientReply(j, client_.Command(envelope[j + 1]), outcome)) return FinishMessage(false, outcome);
  }
  FinishMessage(AnyAccepted() && client_.TransferMessage(message), outcome);
}

bool TSmtpRunSession::SessionEnded(int code) {
  closing_ = code == kServerClosing;
  return closing_ || client_.ConnectionFailed();
}

bool TSmtpRunSession::TakeMailReply(int code) {
  if (SessionEnded(code)) return false;
  if (!IsPositive(code)) firstRefusal_ = Current(false);
  return true;
}

bool TSmtpRunSession::TakeRecipientReply(std::size_t index, int code, TTransactionOutcome& outcome) {
  if (SessionEnded(code)) return false;
  accepted_[index] = IsPositive(code);
  if (!accepted_[index]) outcome.recipients[rcptOf_[index]] = Current(false);
  return true;
}

bool TSmtpRunSession::AnyAccepted() const {
  return std::find(accepted_.begin(), accepted_.end(), true) != accepted_.end();
}

// A lost session speaks for itself; otherwise a refusal of the whole
// envelope (MAIL, or every RCPT) says more than the reply to the data.
void TSmtpRunSession::FinishMessage(bool delivered, TTransactionOutcome& outcome) {
  if (client_.ResultCode() == kServerClosing) closing_ = true;
  const bool ended = closing_ || client_.ConnectionFailed();
  if (delivered || ended || !firstRefusal_) {
    outcome.message = Current(delivered);
  } else {
    outcome.message = *firstRefusal_;
  }
  if (!delivered && !ended && !firstRefusal_ && !AnyAccepted() && !rcptOf_.empty())
    outcome.message = outcome.recipients[rcptOf_.front()];
  // With BDAT the whole message went before any reply was read: a session
  // lost while reading any of them may have delivered it.
  if (!delivered && dataEnded_ && client_.ConnectionFailed() &&
      client_.Sock().LastErrorCode() != socket_error::kNoBufferSpace)
    outcome.message.uncertain = true;
  for (std::size_t j = 0; j < rcptOf_.size(); ++j) {
    if (accepted_[j] || ended || firstRefusal_) outcome.recipients[rcptOf_[j]] = outcome.message;
  }
}

}  // namespace pelmo
