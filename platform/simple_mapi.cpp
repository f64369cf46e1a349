#include "platform/simple_mapi.h"

#include <string>
#include <vector>

#include "platform/mailto_url.h"
#include "platform/process.h"
#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

std::string Native(const char* cp1250Text) { return cp1250Text ? Cp1250ToUtf8(cp1250Text) : std::string(); }

// xdg-email's exit codes: 2 a file does not exist, 3 no mail program found.
MapiUlong FromXdgEmailExit(const ProcessResult& run) {
  if (!run.started) return kMapiUserAbort;
  if (run.timedOut) return kMapiFailure;
  switch (run.exitCode) {
    case 0: return kMapiSuccess;
    case 2: return kMapiAttachmentNotFound;
    case 3: return kMapiUserAbort;
    default: return kMapiFailure;
  }
}

// The recipients, the subject and the text go in a mailto: URL we encode
// ourselves, so that no text can pass for an option or bring fields of its
// own. (xdg-email's own --subject and --body refuse an empty text and pass
// the text through the shell's echo, which eats backslashes and a lone
// "-n".) An empty subject or text is left out.
std::string MailtoUrl(const MapiMessage& message) {
  std::string to;
  for (MapiUlong i = 0; i < message.recipCount; ++i) {
    if (message.recips[i].recipClass != kMapiTo || !message.recips[i].name) continue;
    if (!to.empty()) to += ',';
    to += MailtoAddressPart(Native(message.recips[i].name));
  }
  std::string fields;
  const std::pair<const char*, const char*> texts[] = {{"subject=", message.subject},
                                                       {"body=", message.noteText}};
  for (const auto& [field, text] : texts) {
    if (!text || !*text) continue;
    fields += (fields.empty() ? "?" : "&") + std::string(field) + MailtoFieldValue(Native(text));
  }
  return "mailto:" + to + fields;
}

// Once Pelmo opens the desktop's mailto: links, xdg-email would hand the
// message back to Pelmo, which takes no attachments from a link: that is no
// mail program to send it with.
bool MailProgramIsPelmo(std::chrono::milliseconds timeLimit) {
  const ProcessResult query = RunProgram({"xdg-mime", "query", "default", "x-scheme-handler/mailto"}, {}, timeLimit);
  return query.exitCode == 0 && query.output.substr(0, query.output.find('\n')) == PELMO_DESKTOP_ENTRY;
}

}  // namespace

// The desktop's mail program places its own window and always shows it.
MapiUlong MapiSendMail(std::uintptr_t /*parentWindow*/, const MapiMessage& message, MapiUlong /*flags*/,
                       std::chrono::milliseconds timeLimit) {
  if (MailProgramIsPelmo(timeLimit)) return kMapiFailure;
  std::vector<std::string> arguments = {"xdg-email", "--utf8"};
  for (MapiUlong i = 0; i < message.fileCount; ++i) {
    arguments.insert(arguments.end(), {"--attach", Native(message.files[i].pathName)});
  }
  arguments.push_back(MailtoUrl(message));
  return FromXdgEmailExit(RunLauncher(arguments, timeLimit));
}

}  // namespace pelmo
