#include "platform/appending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/text_file.h"
#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

FileFault FaultOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return FileFault::NoRights;
    case EISDIR:
      return FileFault::IsFolder;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileFault::DiskFull;
    default:
      return FileFault::Other;
  }
}

// A new name in a folder lasts once the folder itself is on the disk.
void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

bool WriteWhole(int handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(handle, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::atomic<long long> syncs{0};

bool DataSync(int handle) {
  ++syncs;
  return ::fdatasync(handle) == 0;
}

}  // namespace

long long AppendingFile::Syncs() { return syncs; }

AppendingFile::AppendingFile(const std::string& path) : path_(Cp1250ToUtf8(path)) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC;
  handle_ = ::open(path_.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
  created_ = handle_ >= 0;
  if (!created_ && errno == EEXIST) handle_ = ::open(path_.c_str(), kFlags);
  if (handle_ < 0) {
    Failed();
    return;
  }
  if (created_) SyncFolderOf(path_);
}

AppendingFile::~AppendingFile() {
  if (handle_ >= 0) ::close(handle_);
}

bool AppendingFile::Failed() {
  fault_ = FaultOf(errno);
  faultText_ = std::strerror(errno);
  return false;
}

bool AppendingFile::AppendLine(std::string_view bytes) { return AppendLines({std::string(bytes)}); }

bool AppendingFile::AppendLines(const std::vector<std::string>& lines) {
  if (handle_ < 0) return false;
  // One write: with O_APPEND a reader never sees two lines mixed.
  if (!WriteWhole(handle_, JoinLines(lines))) return Failed();
  return DataSync(handle_) || Failed();
}

bool AppendingFile::TakesWrites() {
  if (handle_ < 0) return false;
  struct stat status {};
  if (::fstat(handle_, &status) != 0) return Failed();
  // Taken back even when only part of it was written.
  const bool written = WriteWhole(handle_, "\r\n") && DataSync(handle_);
  if (!written) Failed();
  if (::ftruncate(handle_, status.st_size) != 0) return Failed();
  return written;
}

void AppendingFile::RemoveCreated() {
  if (!created_) return;
  ::unlink(path_.c_str());
  SyncFolderOf(path_);
  created_ = false;
}

}  // namespace pelmo
