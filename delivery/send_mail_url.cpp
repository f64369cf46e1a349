#include "delivery/U_mail.h"
#include "platform/desktop_open.h"
#include "platform/mailto_url.h"
#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

std::string JoinLinesWithBlanks(const std::string& body) {
  std::string out;
  out.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') {
      out += ' ';
      ++i;
    } else {
      out += body[i];
    }
  }
  return out;
}

}  // namespace

bool SendMailUrl(const std::string& recipients, const std::string& blindCopy, const std::string& subject,
                 const std::string& body) {
  const std::string url = "mailto:" + MailtoAddressPart(Cp1250ToUtf8(recipients)) +
                          "?subject=" + MailtoFieldValue(Cp1250ToUtf8(subject)) +
                          "&bcc=" + MailtoFieldValue(Cp1250ToUtf8(blindCopy)) +
                          "&body=" + MailtoFieldValue(Cp1250ToUtf8(JoinLinesWithBlanks(body)));
  OpenWithDesktop(url);
  return false;
}

}  // namespace pelmo
