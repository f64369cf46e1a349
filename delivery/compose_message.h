// The MIME message both the direct route and the local mail program send: a
// mixed root, the body as one quoted-printable text part and each attachment
// as a base64 part.
#pragma once

#include <string>
#include <vector>

#include "mime/mime_message.h"

namespace pelmo {

// The addresses of a recipients text as header entries, UTF-8, one entry per
// address (a comma between quotes does not separate), so that a display name
// keeps its own address and no address after the first is lost.
std::vector<std::string> RecipientEntries(std::string recipients);

// The sender text of the settings: the display name quoted, then the
// address in angle brackets.
std::string SenderText(const std::string& senderAddress, const std::string& senderName);

enum class TAttachmentBodies {
  Read,      // encoded into the message's lines now
  Streamed,  // measured now, read while the message is sent (TComposedMessage)
};

// from is the sender text (display name and address, or empty). Header texts
// are held as UTF-8, so the header encoder picks their charset itself.
// Throws FileReadError for an attachment that cannot be read.
void ComposeMessage(TMailMessage& message, const std::string& from, const std::string& recipients,
                    const std::string& subject, const std::string& body,
                    const std::vector<std::string>& attachments,
                    TAttachmentBodies bodies = TAttachmentBodies::Read);

}  // namespace pelmo
