#include "tests/smtp/smtp_dialogue.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <optional>

#include "net/smtp_client.h"
#include "net/smtp_outcome.h"
#include "net/smtp_run_session.h"
#include "tests/support/loopback_port.h"
#include "tests/support/scripted_smtp_peer.h"
#include "tests/support/test_certificates.h"

namespace pelmo::testing {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(Trimmed(part));
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? "|" : "") + parts[i];
  return joined;
}

std::string BoolText(bool value) { return value ? "true" : "false"; }

// Plays the client's side of one dialogue.
class ClientScript {
 public:
  ClientScript(ScriptedSmtpPeer& peer, std::vector<std::string>& faults) : peer_(peer), faults_(faults) {
    NewClient();
  }

  void Run(const std::string& line) {
    if (StartsWith(line, "set: ")) {
      Set(line.substr(5));
    } else if (StartsWith(line, "line: ") || line == "line:") {
      lines_.push_back(Unescape(line.size() > 6 ? line.substr(6) : ""));
    } else if (StartsWith(line, "filler: ")) {
      const std::vector<std::string> size = Split(line.substr(8), ' ');
      lines_.insert(lines_.end(), std::stoul(size.at(0)), std::string(std::stoul(size.at(1)), 'x'));
    } else if (StartsWith(line, "call: ")) {
      Call(line.substr(6));
    } else if (StartsWith(line, "check: ")) {
      Check(line.substr(7));
    } else if (StartsWith(line, "signal: ")) {
      peer_.Signal(line.substr(8));
    } else {
      faults_.push_back("unknown client line: " + line);
    }
  }

  // The client goes, closing its connection as it does.
  void End() {
    run_.reset();
    client_.reset();
  }

 private:
  void NewClient() {
    client_ = std::make_unique<TSmtpClient>();
    client_->TargetPort = std::to_string(peer_.port());
    client_->SystemName = "pelmo.test";
  }

  void Set(const std::string& assignment) {
    const std::size_t equals = assignment.find('=');
    const std::string name = Trimmed(assignment.substr(0, equals));
    const std::string value = Unescape(Trimmed(assignment.substr(equals + 1)));
    TSmtpClient& c = *client_;
    if (name == "UserName") c.UserName = value;
    else if (name == "Password") c.Password = value;
    else if (name == "SystemName") c.SystemName = value;
    else if (name == "TargetPort") c.TargetPort = value;
    else if (name == "Timeout") c.Timeout = std::stoi(value);
    else if (name == "AutoTLS") c.AutoTLS = value == "true";
    else if (name == "FullSSL") c.FullSSL = value == "true";
    else if (name == "RequireTLS") c.RequireTLS = value == "true";
    else if (name == "TlsCaFile") c.TlsCaFile = value;
    else if (name == "SendBufferSize") c.Sock().SetSendBufferSize(std::stoi(value));
    else if (name == "MaxPerSession") maxPerSession_ = std::stoi(value);
    else faults_.push_back("unknown setting: " + name);
  }

  void Call(const std::string& call) {
    const std::size_t arrow = call.rfind(" => ");
    const std::string expected = arrow == std::string::npos ? "" : Trimmed(call.substr(arrow + 4));
    const std::string invocation = call.substr(0, arrow);
    const std::size_t blank = invocation.find(' ');
    const std::string op = invocation.substr(0, blank);
    std::vector<std::string> args =
        blank == std::string::npos ? std::vector<std::string>{} : Split(invocation.substr(blank + 1), '|');
    for (auto& arg : args) arg = Unescape(arg);
    const std::string result = Invoke(op, args);
    if (result != expected) faults_.push_back(call + ": gave " + result);
  }

  std::string Invoke(const std::string& op, const std::vector<std::string>& a) {
    TSmtpClient& c = *client_;
    const auto arg = [&](std::size_t i) { return i < a.size() ? a[i] : std::string(); };
    if (op == "OpenConnection") return BoolText(c.OpenConnection());
    if (op == "ReadReply") return std::to_string(c.ReadReply());
    if (op == "SignOn") return BoolText(c.SignOn());
    if (op == "AnnounceSender") return BoolText(c.AnnounceSender(arg(0), std::stoll(arg(1))));
    if (op == "AddRecipient") return BoolText(c.AddRecipient(arg(0)));
    if (op == "TransferMessage") return BoolText(c.TransferMessage(lines_));
    if (op == "SignOff") return BoolText(c.SignOff());
    if (op == "DeliverLines")
      return BoolText(DeliverLines(arg(0), arg(1), arg(2), lines_, arg(3), arg(4)));
    if (op == "DeliverSimple") return BoolText(DeliverSimple(arg(0), arg(1), arg(2), arg(3), lines_));
    if (op == "DeliverThrough") {
      SmtpOutcomeRecorder recorder;
      const bool delivered = DeliverThrough(c, arg(0), arg(1), lines_);
      outcome_ = recorder.Last();
      return BoolText(delivered);
    }
    if (op == "RunSend" || op == "RunSendAhead") {
      if (!run_) run_ = std::make_unique<TSmtpRunSession>(c, maxPerSession_);
      TLinesSource message(lines_);
      const std::vector<std::string> following = Split(arg(2), ',');
      const TNextTransaction next{arg(0), following, message.Size()};
      return TransactionText(run_->Send(arg(0), Split(arg(1), ','), message, op == "RunSend" ? nullptr : &next));
    }
    if (op == "RunWithdraw") {
      if (run_) run_->Withdraw();
      return {};
    }
    if (op == "RunClose") {
      if (run_) run_->Close();
      return run_ ? std::to_string(run_->Connections()) : "0";
    }
    faults_.push_back("unknown call: " + op);
    return {};
  }

  // "delivered 250; 250,550" for a run's message and each recipient's
  // code; "uncertain" for a message that may have arrived.
  static std::string TransactionText(const TTransactionOutcome& outcome) {
    const SmtpOutcome& m = outcome.message;
    std::string text = m.delivered ? "delivered" : m.uncertain ? "uncertain" : "not delivered";
    text += " " + std::to_string(m.replyCode) + ";";
    for (std::size_t i = 0; i < outcome.recipients.size(); ++i)
      text += (i ? "," : " ") + std::to_string(outcome.recipients[i].replyCode);
    return text;
  }

  std::string Property(const std::string& name) {
    TSmtpClient& c = *client_;
    if (name == "ResultCode") return std::to_string(c.ResultCode());
    if (name == "ResultString") return c.ResultString();
    if (name == "FullResult") return Joined(c.FullResult());
    if (name == "ESMTPcap") return Joined(c.ESMTPcap());
    if (name == "ESMTP") return BoolText(c.ESMTP());
    if (name == "AuthDone") return BoolText(c.AuthDone());
    if (name == "ESMTPSize") return BoolText(c.ESMTPSize());
    if (name == "MaxSize") return std::to_string(c.MaxSize());
    if (name == "EnhCode")
      return std::to_string(c.EnhCode1()) + "." + std::to_string(c.EnhCode2()) + "." +
             std::to_string(c.EnhCode3());
    if (name == "SockError") return std::to_string(c.Sock().LastErrorCode());
    if (name == "SockErrorText") return c.Sock().LastErrorText();
    if (name == "Refusal") return c.Refusal();
    if (name == "Uncertain") return BoolText(c.Uncertain());
    if (name == "Outcome") return OutcomeText();
    faults_.push_back("unknown property: " + name);
    return {};
  }

  void Check(const std::string& check) {
    const std::size_t equals = check.find('=');
    const std::string name = Trimmed(check.substr(0, equals));
    std::string value = equals == std::string::npos ? "" : check.substr(equals + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    const std::string expected = Unescape(value);
    const std::string actual = Property(name);
    if (actual != expected) faults_.push_back(name + " is '" + actual + "', not '" + expected + "'");
  }

  // The outcome that the last DeliverThrough noted, in one line.
  std::string OutcomeText() const {
    if (!outcome_) return "none";
    return std::string(outcome_->delivered ? "delivered" : "not delivered") + ", code " +
           std::to_string(outcome_->replyCode) + ", reply '" + outcome_->reply + "', error " +
           std::to_string(outcome_->socketError) + (outcome_->uncertain ? ", uncertain" : "");
  }

  ScriptedSmtpPeer& peer_;
  std::vector<std::string>& faults_;
  std::optional<SmtpOutcome> outcome_;
  std::unique_ptr<TSmtpClient> client_;
  std::vector<std::string> lines_;
  int maxPerSession_ = 100;
  std::unique_ptr<TSmtpRunSession> run_;
};

}  // namespace

std::vector<SmtpDialogue> LoadSmtpDialogues(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::vector<SmtpDialogue> dialogues;
  PeerStep step;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (StartsWith(line, "== ")) {
      dialogues.push_back({line.substr(3), {}, {}, 0, {}, 0, {}});
    } else if (dialogues.empty()) {
      throw std::runtime_error("a line before the first case: " + line);
    } else if (StartsWith(line, "port: ")) {
      dialogues.back().port = std::stoi(line.substr(6));
    } else if (StartsWith(line, "build: ")) {
      dialogues.back().build = line.substr(7);
    } else if (StartsWith(line, "receive-buffer: ")) {
      dialogues.back().receiveBuffer = std::stoi(line.substr(16));
    } else if (StartsWith(line, "lacks: ")) {
      dialogues.back().lacks.push_back(Unescape(line.substr(7)));
    } else if (ParsePeerStep(line, step)) {
      dialogues.back().peerLines.push_back(line);
    } else {
      dialogues.back().clientLines.push_back(line);
    }
  }
  return dialogues;
}

std::vector<std::string> RunSmtpDialogue(const SmtpDialogue& dialogue) {
  std::vector<std::string> peerLines;
  for (const auto& line : dialogue.peerLines)
    peerLines.push_back(Replaced(line, "{hostname}", TBlockingSocket::LocalHostName()));
  ScriptedSmtpPeer::Options options;
  options.port = dialogue.port;
  options.receiveBufferBytes = dialogue.receiveBuffer;
  const bool tls = std::find(peerLines.begin(), peerLines.end(), "tls:") != peerLines.end();
  if (tls) options.certificate = SharedTestCertificates().good();
  ScriptedSmtpPeer peer(ParsePeerScript(peerLines), options);
  std::vector<std::string> faults;
  {
    ClientScript client(peer, faults);
    const std::string closedPort = std::to_string(UnusedLoopbackPort());
    // With forward slashes: a dialogue reads a backslash as an escape.
    const std::string caFile = tls ? SharedTestCertificates().caFile().generic_string() : "";
    for (const auto& line : dialogue.clientLines)
      client.Run(Replaced(Replaced(Replaced(Replaced(line, "{server}", peer.serverText()), "{port}",
                                            std::to_string(peer.port())),
                                   "{closedport}", closedPort),
                          "{cafile}", caFile));
    client.End();
  }
  for (auto& fault : peer.Finish()) faults.push_back("peer: " + fault);
  const std::string received = peer.Received();
  for (const auto& text : dialogue.lacks) {
    if (received.find(text) != std::string::npos) faults.push_back("the peer received '" + text + "'");
  }
  return faults;
}

}  // namespace pelmo::testing
