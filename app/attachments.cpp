// The attachment list: files picked in the open dialog or dropped on the
// window, each full path once whatever its letter case.
#include <algorithm>

#include "app/FormMail.h"
#include "platform/cp1250_case.h"
#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/window_system.h"

namespace pelmo {

using namespace main_window;

std::int64_t TMorvMail::FileSizeOf(const std::string& path) {
  if (!FileExists(path)) return -1;
  if (!FileReadable(path)) return 0;
  return static_cast<std::int64_t>(FileSize(path).value_or(0));
}

bool TMorvMail::IsAttached(const std::string& path) const {
  const std::string upper = AnsiUpperCase(path);
  return std::any_of(job_.attachments.begin(), job_.attachments.end(),
                     [&](const std::string& attached) { return AnsiUpperCase(attached) == upper; });
}

void TMorvMail::Attach(const std::string& path) {
  if (IsAttached(path)) return;
  job_.attachments.push_back(path);
  job_.handedOverFile = path;
}

void TMorvMail::sbFileClick() {
  const OpenFilesAnswer answer =
      Screen().OpenFiles({"Vložit přílohu"_cp, "Všechny soubory (*.*)|*.*"_cp, true});
  if (!answer.confirmed) return;
  std::for_each(answer.paths.rbegin(), answer.paths.rend(), [this](const std::string& path) { Attach(path); });
  ShowAttachmentCount();
}

void TMorvMail::FilesDropped(const std::vector<std::string>& paths) {
  // A PDF job brings its own file for every recipient; a drop would turn it
  // into one message to the count text of the recipient field.
  if (job_.mode == ModePdfJob) return;
  for (const auto& path : paths) Attach(path);
  ShowAttachmentCount();
}

void TMorvMail::ShowAttachmentCount() {
  Control(kLabelFile).caption =
      "K odeslání je připraveno celkem "_cp + std::to_string(job_.attachments.size()) + " souborů"_cp;
  Control(kLabelFile).visible = true;
  Control(kSbFileInfo).visible = true;
  job_.mode = ModeSingle;
}

}  // namespace pelmo
