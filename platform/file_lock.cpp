#include "platform/file_lock.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

bool SameFile(int handle, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(handle, &open) == 0 && ::stat(Cp1250ToUtf8(path).c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(const AppendingFile& file, const std::string& path) : file_(file) {
  const int handle = file_.Handle();
  if (handle < 0) return;
  int result = 0;
  while ((result = ::flock(handle, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  held_ = result == 0 && SameFile(handle, path);
  if (result == 0 && !held_) ::flock(handle, LOCK_UN);
}

// A file closed already took its lock with it.
FileLock::~FileLock() {
  if (held_ && file_.IsOpen()) ::flock(file_.Handle(), LOCK_UN);
}

}  // namespace pelmo
