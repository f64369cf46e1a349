// Routes 2 and 3 on Linux, which has no Outlook: the local mail program
// (sendmail -t -i) sends the message without a window in its place.
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "delivery/U_mail.h"
#include "delivery/compose_message.h"
#include "mime/mime_words.h"
#include "platform/process.h"
#include "platform/utf8_edge.h"
#include "settings/settings_values.h"

namespace pelmo {
namespace {

// The local mail program takes the blind copies from this line and drops it.
// (Line breaks inside header texts become blanks when the message is
// assembled, so no text can add a header line of its own.)
std::string BlindCopyHeader(const std::string& blindCopy) {
  std::string header;
  for (const auto& entry : RecipientEntries(blindCopy)) {
    header += (header.empty() ? "Bcc: " : ", ") + EncodeAddress(entry, TCharset::UTF_8);
  }
  return header;
}

// The local mail program adds the sender of its own account, so the
// message carries no From line of ours.
std::string MessageText(const TMailMessage& message) {
  std::string text;
  for (const auto& line : message.Lines) {
    if (&line == &message.Lines.front() && line == "From: ") continue;
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace

bool SendMailOutlook(const std::string& recipients, const std::string& blindCopy, const std::string& subject,
                     const std::string& body, const std::vector<std::string>& attachments) {
  TMailMessage message;
  if (!blindCopy.empty()) message.Header.CustomHeaders.push_back(BlindCopyHeader(blindCopy));
  ComposeMessage(message, "", recipients, subject, body, attachments);

  const std::string program = ReadSetting(kSendmailProgram);
  const int seconds = std::max(1, ReadSetting(kSendmailTimeLimit));
  const auto run = RunProgram({Cp1250ToUtf8(program), "-t", "-i"}, MessageText(message), std::chrono::seconds(seconds));
  if (!run.started) throw std::runtime_error("the mail program " + Cp1250ToUtf8(program) + " cannot be run");
  if (run.timedOut) {
    throw std::runtime_error("the mail program " + Cp1250ToUtf8(program) + " did not finish within " +
                             std::to_string(seconds) + " s");
  }
  if (run.exitCode != 0) {
    throw std::runtime_error("the mail program " + Cp1250ToUtf8(program) + " failed: " + run.errors);
  }
  return true;
}

}  // namespace pelmo
