// Reading replies: continuation lines, the reply code of the last line and
// the enhanced status code of the first.

#include "net/smtp_client.h"
#include "net/smtp_reply_framing.h"
#include "net/text_codec.h"
#include "net/time_limit.h"
#include "platform/decimal_text.h"

namespace pelmo {
namespace {

// Digits only; anything else is not a number.
bool ReadNumber(std::string_view text, int& value) {
  if (!IsDecimalDigits(text)) return false;
  value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return true;
}

// The text before the first delimiter; the rest after it (empty when none).
std::string_view TakeUntil(std::string_view& text, char delimiter) {
  const std::size_t at = text.find(delimiter);
  const std::string_view part = text.substr(0, at);
  text = at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
  return part;
}

}  // namespace

int TSmtpClient::ReadReply() {
  fullResult_.clear();
  const TTimeLimit replyLimit(ReplyTimeLimit(Timeout));
  TReplyState state = TReplyState::Incomplete;
  while (state == TReplyState::Incomplete) {
    resultString_ = sock_.ReceiveLine(Timeout, replyLimit.Left());
    fullResult_.push_back(resultString_);
    // A reply cut off by a close or a time-out is no reply at all.
    if (sock_.LastErrorCode() != 0) break;
    state = ReplyState(fullResult_);
  }
  if (state == TReplyState::TooLarge) sock_.SetError(socket_error::kNoBufferSpace);
  if (sock_.LastErrorCode() != 0 && fault_ == TFault::None) fault_ = TFault::Reading;
  const bool complete = state == TReplyState::Complete;
  resultCode_ = complete ? ReplyLineCode(fullResult_.back()) : 0;
  ParseEnhancedStatus(complete ? std::string_view(fullResult_.front()) : std::string_view());
  return resultCode_;
}

void TSmtpClient::ParseEnhancedStatus(std::string_view line) {
  enhCode1_ = enhCode2_ = enhCode3_ = 0;
  std::string_view rest = line.size() > 4 ? line.substr(4) : std::string_view{};
  const std::string_view classPart = Trimmed(TakeUntil(rest, '.'));
  const std::string_view subjectPart = Trimmed(TakeUntil(rest, '.'));
  const std::string_view detailPart = Trimmed(TakeUntil(rest, ' '));
  int statusClass = 0;
  if (classPart.size() != 1 || !ReadNumber(classPart, statusClass) || statusClass == 0) return;
  if (subjectPart.empty() || subjectPart.size() > 3) return;
  if (detailPart.empty() || detailPart.size() > 3) return;
  int subject = 0;
  int detail = 0;
  if (!ReadNumber(subjectPart, subject)) subject = 0;
  if (!ReadNumber(detailPart, detail)) detail = 0;
  enhCode1_ = statusClass;
  enhCode2_ = subject;
  enhCode3_ = detail;
}

}  // namespace pelmo
