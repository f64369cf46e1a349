// What the last SMTP session of a one-call delivery ended with, for a caller
// that needs more than the boolean: a run that writes a result line for each
// recipient and tries a delivery again when the reason may pass. A recorder
// listens for as long as it lives; without one nothing is kept.
#pragma once

#include <optional>
#include <string>

namespace pelmo {

struct SmtpOutcome {
  bool delivered = false;
  int replyCode = 0;       // the last reply's code; 0 when no reply came
  std::string reply;       // that reply's last line, or why the client would not go on
  int socketError = 0;     // the socket's error code when the connection failed
  std::string socketErrorText;
  // The connection was lost or timed out after the final "." of the data:
  // the server may have taken the message, so it must not be sent again on
  // its own.
  bool uncertain = false;
};

class SmtpOutcomeRecorder {
 public:
  SmtpOutcomeRecorder();
  ~SmtpOutcomeRecorder();
  SmtpOutcomeRecorder(const SmtpOutcomeRecorder&) = delete;
  SmtpOutcomeRecorder& operator=(const SmtpOutcomeRecorder&) = delete;

  // The outcome of the last session since the recorder began or was cleared.
  const std::optional<SmtpOutcome>& Last() const { return last_; }
  void Clear() { last_.reset(); }

  // Called by the delivery at the end of each session.
  static void Note(const SmtpOutcome& outcome);

 private:
  SmtpOutcomeRecorder* previous_;
  std::optional<SmtpOutcome> last_;
};

}  // namespace pelmo
