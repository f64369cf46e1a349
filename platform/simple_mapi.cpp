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
  switch (run.exitCode) {
    case 0: return kMapiSuccess;
    case 2: return kMapiAttachmentNotFound;
    case 3: return kMapiUserAbort;
    default: return kMapiFailure;
  }
}

}  // namespace

MapiUlong MapiSendMail(const MapiMessage& message, MapiUlong /*flags: the compose window always shows*/) {
  std::vector<std::string> arguments = {"xdg-email", "--utf8"};
  if (message.subject) arguments.insert(arguments.end(), {"--subject", Native(message.subject)});
  if (message.noteText) arguments.insert(arguments.end(), {"--body", Native(message.noteText)});
  for (MapiUlong i = 0; i < message.fileCount; ++i) {
    arguments.insert(arguments.end(), {"--attach", Native(message.files[i].pathName)});
  }
  // The recipients go as a mailto: address we encode ourselves, so that no
  // recipient text can pass for an option or bring fields of its own.
  std::string to;
  for (MapiUlong i = 0; i < message.recipCount; ++i) {
    if (message.recips[i].recipClass != kMapiTo || !message.recips[i].name) continue;
    if (!to.empty()) to += ',';
    to += MailtoAddressPart(Native(message.recips[i].name));
  }
  arguments.push_back("mailto:" + to);
  return FromXdgEmailExit(RunProgram(arguments));
}

}  // namespace pelmo
