// Reading replies: continuation lines, the reply code and the enhanced
// status code of the first line.
#include <cctype>

#include "net/smtp_client.h"
#include "net/text_codec.h"

namespace pelmo {
namespace {

// Digits only; anything else is not a number.
bool ReadNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  value = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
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
  do {
    resultString_ = sock_.ReceiveLine(Timeout);
    fullResult_.push_back(resultString_);
    // '250-SIZE 1000' goes on; '250 X-A' and '250 SIZE' end the reply.
  } while (sock_.LastErrorCode() == 0 && resultString_.find('-') == 3);
  const std::string& first = fullResult_.front();
  int code = 0;
  resultCode_ = first.size() >= 3 && ReadNumber(std::string_view(first).substr(0, 3), code) ? code : 0;
  ParseEnhancedStatus(first);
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
