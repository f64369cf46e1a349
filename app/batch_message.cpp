#include "app/batch_message.h"

#include <algorithm>

#include "mime/charsets.h"
#include "mime/mime_words.h"
#include "net/text_codec.h"

namespace pelmo {
namespace {

bool IsPlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Plain ASCII goes as it is; anything else as UTF-8 encoded words, which a
// mail reader decodes whatever charset it assumes for raw header bytes.
std::string SubjectText(const std::string& subject) {
  const std::string line = OnOneLine(subject);
  if (IsPlainAscii(line)) return line;
  return EncodeWords(line, SystemCharset(), TCharset::UTF_8);
}

// An encoded word inside quotes is not decoded, so only a plain name is
// quoted; a quote inside it is escaped, so that it cannot end the name early
// and forge another sender.
std::string DisplayName(const std::string& senderName) {
  const std::string name = OnOneLine(senderName);
  if (name.empty()) return "";
  if (IsPlainAscii(name)) return " " + QuotedString(name) + " ";
  return " " + EncodeSingleWord(name, SystemCharset(), TCharset::UTF_8) + " ";
}

std::string FromLine(const std::string& senderAddress, const std::string& senderName) {
  return "From: " + DisplayName(senderName) + "<" + OnOneLine(senderAddress) + ">";
}

std::string BodyText(const Lines& bodyLines) {
  return RecodeText(JoinLines(bodyLines), SystemCharset(), TCharset::UTF_8);
}

}  // namespace

Lines BatchMessageLines(const std::string& senderAddress, const std::string& senderName,
                        const std::string& recipient, const std::string& furtherRecipients,
                        const std::string& subject, const Lines& bodyLines, std::time_t date) {
  Lines lines = {
      "MIME-Version: 1.0",
      "Content-Type: text/plain;charset=utf-8",
      "Content-Transfer-Encoding: 8bit",
      FromLine(senderAddress, senderName),
  };
  if (furtherRecipients.empty()) lines.push_back("To: " + OnOneLine(recipient));
  lines.push_back("Date: " + FormatMailDate(date));
  lines.push_back("Subject: " + SubjectText(subject));
  lines.push_back("X-mailer: program Pelmo");
  lines.push_back("");
  lines.push_back(BodyText(bodyLines));
  return lines;
}

std::string BatchEnvelope(const std::string& recipient, const std::string& furtherRecipients) {
  if (furtherRecipients.empty()) return recipient;
  return recipient.empty() ? furtherRecipients : recipient + "," + furtherRecipients;
}

}  // namespace pelmo
