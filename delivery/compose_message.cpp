#include "delivery/compose_message.h"

#include "delivery/U_mail.h"
#include "mime/charsets.h"
#include "net/text_codec.h"

namespace pelmo {

namespace {

std::string HeaderText(const std::string& text) { return RecodeText(text, SystemCharset(), TCharset::UTF_8); }

}  // namespace

std::vector<std::string> RecipientEntries(std::string recipients) {
  std::vector<std::string> entries;
  for (std::string_view rest = recipients; !rest.empty();) {
    const std::string field = TakeQuotedField(rest, ",", '"');
    const auto first = field.find_first_not_of(' ');
    if (first != std::string::npos) entries.push_back(HeaderText(field.substr(first)));
  }
  return entries;
}

std::string SenderText(const std::string& senderAddress, const std::string& senderName) {
  const std::string name = senderName.empty() ? std::string() : " " + QuotedString(senderName) + " ";
  return name + "<" + senderAddress + ">";
}

std::string AttachmentPath(std::string path) {
  for (char& c : path) {
    if (c == '?') c = ' ';
  }
  return path;
}

void ComposeMessage(TMailMessage& message, const std::string& from, const std::string& recipients,
                    const std::string& subject, const std::string& body,
                    const std::vector<std::string>& attachments, TAttachmentBodies bodies) {
  TBodyPart& root = message.NewMultipartPart("mixed");
  message.Header.From = HeaderText(from);
  message.Header.ToList = RecipientEntries(recipients);
  message.Header.Subject = HeaderText(subject);
  message.Header.CharsetCode = TCharset::UTF_8;
  // The whole body is one entry; its CR LF pairs stay inside it.
  message.NewTextPart({body}, &root);
  for (const auto& attachment : attachments) {
    if (bodies == TAttachmentBodies::Streamed) {
      message.NewStreamedFilePart(AttachmentPath(attachment), &root);
    } else {
      message.NewFilePart(AttachmentPath(attachment), &root);
    }
  }
  message.BuildMessage();
}

}  // namespace pelmo
