#include "net/smtp_reply_framing.h"

#include <climits>

namespace pelmo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ReplyTimeLimit(int packetLimitMs) {
  if (packetLimitMs < 0) return -1;
  return packetLimitMs > INT_MAX / kReplyTimeFactor ? INT_MAX : packetLimitMs * kReplyTimeFactor;
}

int ReplyLineCode(std::string_view line) {
  if (line.size() < 3 || !IsDigit(line[0]) || !IsDigit(line[1]) || !IsDigit(line[2])) return 0;
  if (line.size() > 3 && line[3] != ' ' && line[3] != '-') return 0;
  const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
  return code >= 100 && code <= 599 ? code : 0;
}

bool IsContinuationLine(std::string_view line) { return line.size() > 3 && line[3] == '-'; }

TReplyState ReplyState(const std::vector<std::string>& lines) {
  const std::string& last = lines.back();
  if (ReplyLineCode(last) == 0) return TReplyState::Malformed;
  if (!IsContinuationLine(last)) return TReplyState::Complete;
  return lines.size() >= kMaxReplyLines ? TReplyState::TooLarge : TReplyState::Incomplete;
}

}  // namespace pelmo
