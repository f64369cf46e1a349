#include "platform/appending_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/utf8_edge.h"

namespace pelmo {

AppendingFile::AppendingFile(const std::string& path)
    : handle_(::open(Cp1250ToUtf8(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600)) {}

AppendingFile::~AppendingFile() {
  if (handle_ >= 0) ::close(handle_);
}

bool AppendingFile::AppendLine(std::string_view bytes) {
  if (handle_ < 0) return false;
  std::string line(bytes);
  line += "\r\n";
  // One write per line: with O_APPEND a reader never sees two lines mixed.
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t written = ::write(handle_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  return ::fdatasync(handle_) == 0;
}

}  // namespace pelmo
