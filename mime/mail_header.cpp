// The message's own header lines.
#include <utility>

#include "mime/mime_message.h"
#include "mime/mime_words.h"
#include "net/text_codec.h"
#include "platform/text_case.h"

namespace pelmo {
namespace {

std::string AddressList(const std::vector<std::string>& entries, TCharset charset) {
  std::string joined;
  for (const std::string& entry : entries) {
    if (!joined.empty()) joined += ", ";
    joined += EncodeAddress(entry, charset);
  }
  return joined;
}

std::vector<std::string> PriorityLines(TMailPriority priority) {
  switch (priority) {
    case TMailPriority::MP_low:
      return {"Priority: non-urgent", "X-Priority: 5", "X-MSMAIL-Priority: low"};
    case TMailPriority::MP_high:
      return {"Priority: urgent", "X-Priority: 1", "X-MSMAIL-Priority: High"};
    default:
      return {};
  }
}

}  // namespace

void TMailHeader::WriteHeaderFields(std::vector<std::string>& list) {
  if (Date == 0) Date = std::time(nullptr);
  std::vector<std::string> fields;
  fields.push_back("From: " + EncodeAddress(From, CharsetCode));
  // A list with entries gives a line, even when its entries are empty.
  if (!ToList.empty()) fields.push_back("To: " + AddressList(ToList, CharsetCode));
  if (!Subject.empty()) fields.push_back("Subject: " + EncodeHeaderText(Subject, CharsetCode));
  fields.push_back("Date: " + FormatMailDate(Date));
  if (!CCList.empty()) fields.push_back("CC: " + AddressList(CCList, CharsetCode));
  if (!Organization.empty()) {
    fields.push_back("Organization: " + EncodeHeaderText(Organization, CharsetCode));
  }
  fields.push_back("MIME-Version: 1.0 (produced by Pelmo)");
  fields.push_back("X-mailer: " + (XMailer.empty() ? std::string("Pelmo - mail library") : XMailer));
  if (!MessageID.empty()) {
    fields.push_back("Message-ID: <" + std::string(Trimmed(MessageID)) + ">");
  }
  if (!ReplyTo.empty()) fields.push_back("Reply-To: " + ExtractAddress(ReplyTo));
  for (std::string& line : PriorityLines(Priority)) fields.push_back(std::move(line));
  for (const std::string& line : CustomHeaders) {
    if (!line.empty()) fields.push_back(line);
  }
  list.insert(list.begin(), std::make_move_iterator(fields.begin()),
              std::make_move_iterator(fields.end()));
}

}  // namespace pelmo
