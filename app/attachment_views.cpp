#include "app/attachment_views.h"

#include <cstdint>

#include "app/FormMail.h"
#include "app/count_noun.h"
#include "app/path_text.h"
#include "platform/cp_text.h"
#include "ui/Form_MemoRead.h"

namespace pelmo {

using namespace main_window;
namespace {

// The folder followed by the separator the path uses ("/", or "\" in a
// path spelled the Windows way); a file in the root (of the tree or of a
// drive) keeps the root's own separator before the added one, as every
// folder text ends with one.
std::string FolderOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  if (separator == std::string::npos) return "/";
  const bool root = separator == 0 || (separator == 2 && path[1] == ':');
  return path.substr(0, root ? separator + 1 : separator) + path[separator];
}

struct Listing {
  std::string lines;
  std::int64_t total = 0;
};

template <typename Line>
Listing ListFiles(const Lines& attachments, Line line) {
  Listing listing;
  for (const auto& path : attachments) {
    const std::int64_t size = TMorvMail::FileSizeOf(path);
    if (size > 0) listing.total += size;
    listing.lines += line(path, size > 0 ? std::to_string(size) : std::string());
  }
  return listing;
}

std::string Head(std::size_t count, std::int64_t total) {
  return std::to_string(count) + FileCountNoun(count) + " k odeslání  (celkem: "_cp + std::to_string(total) +
         " byte)\r\n\r\n";
}

const std::string kSizeUnknown = "  (velikost NELZE zjistit)"_cp;

}  // namespace

// The viewer covers the main window exactly.
void TMorvMail::ShowAttachmentView(const std::string& text) {
  MemoReadPreset().height = height_;
  MemoReadPreset().width = width_;
  ShowText(left_, top_, "Seznam odesílaných souborů"_cp, text);
}

void TMorvMail::LabelFileClick() { ShowAttachmentView(ShortAttachmentView(job_.attachments)); }

void TMorvMail::sbFileInfoClick() { ShowAttachmentView(LongAttachmentView(job_.attachments)); }

std::string FileCountNoun(std::size_t count) {
  return std::string(CountNoun(static_cast<std::int64_t>(count), " soubor", " soubory", " souborů"_cpv));
}

std::string ShortAttachmentView(const Lines& attachments) {
  if (attachments.empty()) return "Soubory k odeslání NENALEZENY"_cp;
  const Listing listing = ListFiles(attachments, [](const std::string& path, const std::string& size) {
    return "   " + FileNameOf(path) + (size.empty() ? kSizeUnknown : "  (velikost: " + size + " byte)") + "\r\n";
  });
  return Head(attachments.size(), listing.total) + listing.lines + "\r\n";
}

std::string LongAttachmentView(const Lines& attachments) {
  if (attachments.empty()) return " Soubory k odeslání NENALEZENY"_cp;
  const Listing listing = ListFiles(attachments, [](const std::string& path, const std::string& size) {
    const std::string folder = FolderOf(path);
    const std::string name = FileNameOf(path) + (size.empty() ? kSizeUnknown : "  (" + size + " byte)");
    if (folder.size() + name.size() < 60) return " " + folder + name + "\r\n";
    return " " + folder + "\r\n    " + name + "\r\n";
  });
  return " " + Head(attachments.size(), listing.total) + listing.lines + "\r\n";
}

}  // namespace pelmo
