// Parts of a mailto: URL, percent-encoded so that no text can add fields of
// its own ("&attach=..." inside a subject stays part of the subject).
#pragma once

#include <string>
#include <string_view>

namespace pelmo {

// The address part: UTF-8 bytes percent-encoded, "@" and the "," between
// addresses kept (a "," inside double quotes is encoded).
std::string MailtoAddressPart(std::string_view utf8Addresses);
// A field value (subject, body, bcc): everything but the unreserved
// characters percent-encoded.
std::string MailtoFieldValue(std::string_view utf8Value);

}  // namespace pelmo
