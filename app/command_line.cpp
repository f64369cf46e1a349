// The command line: files to attach, a subject in braces and a recipient in
// square brackets, with "?" standing for a blank.
#include <algorithm>

#include "app/FormMail.h"
#include "app/job_text.h"
#include "app/path_text.h"
#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "settings/settings_values.h"

namespace pelmo {

std::string TMorvMail::Argument(std::size_t number) const {
  if (number == 0 || number > arguments_.size()) return {};
  return arguments_[number - 1].value_or(std::string());
}

void TMorvMail::ReadCommandLine() {
  job_.handedOverFile = Argument(1);
  job_.attachments.clear();
  for (const std::optional<std::string>& given : arguments_) {
    // A name without a code page 1250 form names no file of ours; it is
    // neither attached nor bent into a name that might exist.
    if (!given) continue;
    std::string argument = *given;
    std::replace(argument.begin(), argument.end(), '?', ' ');
    if (FileExists(argument)) job_.attachments.push_back(argument);
    if (Holds(argument, "{")) braceSubject_ = TakeBracketed(argument, '{', '}');
    if (Holds(argument, "[")) bracketRecipient_ = TakeBracketed(argument, '[', ']');
  }
}

void TMorvMail::ProposeHandedOverFiles() {
  std::string& message = Control(main_window::kMemoZprava).text;
  ControlState& fileLabel = Control(main_window::kLabelFile);
  message.clear();
  if (job_.attachments.size() == 1) message = "Zasílám soubor: \""_cp;
  if (job_.attachments.size() > 1) message = "Zasílám soubory: \""_cp;
  if (job_.attachments.empty()) {
    fileLabel.caption = "není stanoven"_cp;
  } else {
    fileLabel.caption.clear();
    for (std::size_t i = 0; i < job_.attachments.size(); ++i) {
      const std::string name = (i > 0 ? ", " : "") + FileNameOf(job_.attachments[i]);
      message += name;
      fileLabel.caption += name;
    }
    fileLabel.visible = true;
    Control(main_window::kSbFileInfo).visible = true;
    job_.mode = ModeSingle;
    message += "\".";
    if (ReadSetting(kAttachmentNote)) {
      message += "\r\n" + "Jestli potřebujete soubor(y) dále používat, je vhodné přílohu(y) uložit"_cp +
                 "\r\n" + "do vašeho oblíbeného adresáře, kde dále můžete soubor(y) zpracovat."_cp;
    }
  }
  memoZpravaChange();
}

}  // namespace pelmo
