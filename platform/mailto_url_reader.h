// Reading a mailto: URL that the desktop hands over as the program's
// argument: its addresses, subject and text. Only what a message needs is
// taken; attachments and any other field a URL may name are ignored, so a
// link never makes the program open a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

// Code page 1250 texts. The addresses come from the URL's path and its "to"
// and "cc" fields, in that order; the text's lines end with CR LF.
struct MailtoRequest {
  std::vector<std::string> recipients;
  std::string subject;
  std::string body;
};

// cp1250Url: the argument as the command line gives it. Nothing when it is
// no mailto: URL. Escaped bytes are UTF-8; a character code page 1250 lacks
// becomes kUnmappable, as typed text does.
std::optional<MailtoRequest> ReadMailtoUrl(std::string_view cp1250Url);

}  // namespace pelmo
