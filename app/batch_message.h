// The plain message a group is sent in batches with: header lines of the
// program's own, text in UTF-8. A batch for several recipients carries no To
// line, so that no recipient's copy names the others.
#pragma once

#include <ctime>
#include <string>

#include "platform/text_file.h"

namespace pelmo {

// Texts are code page 1250. furtherRecipients empty means the message goes
// to the recipient alone and names it in a To line.
Lines BatchMessageLines(const std::string& senderAddress, const std::string& senderName,
                        const std::string& recipient, const std::string& furtherRecipients,
                        const std::string& subject, const Lines& bodyLines, std::time_t date);

// The envelope's recipients: the recipient, then the further ones after a
// "," (no "," when the recipient is empty).
std::string BatchEnvelope(const std::string& recipient, const std::string& furtherRecipients);

}  // namespace pelmo
