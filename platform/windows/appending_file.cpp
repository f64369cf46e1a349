#include "platform/appending_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "platform/windows/wide_text.h"

namespace pelmo {

// The C runtime's descriptor over the wide open keeps the one handle field
// of both systems.
AppendingFile::AppendingFile(const std::string& path)
    : handle_(::_wopen(WidePath(path).c_str(), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                       _S_IREAD | _S_IWRITE)) {}

AppendingFile::~AppendingFile() {
  if (handle_ >= 0) ::_close(handle_);
}

bool AppendingFile::AppendLine(std::string_view bytes) {
  if (handle_ < 0) return false;
  std::string line(bytes);
  line += "\r\n";
  // One write per line: in append mode a reader never sees two lines mixed.
  std::string_view rest = line;
  while (!rest.empty()) {
    const int written = ::_write(handle_, rest.data(), static_cast<unsigned>(rest.size()));
    if (written <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  return ::_commit(handle_) == 0;
}

}  // namespace pelmo
