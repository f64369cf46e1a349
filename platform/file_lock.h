// An exclusive lock on an open file, so that one run of a job at a time
// writes its record. It is advisory (only programs that ask for it are
// kept out), taken without waiting, and held until the object goes or the
// process ends, however it ends: the system releases it, so the lock of a
// process that died never blocks. The POSIX form is flock(); the Windows
// form is LockFileEx with LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY.
#pragma once

#include <string>

#include "platform/appending_file.h"

namespace pelmo {

class FileLock {
 public:
  // Tries once. path: the file's name, to see that the locked file still
  // stands there (another run may have removed it before it let go). The
  // file outlives the lock.
  FileLock(const AppendingFile& file, const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // False when another process holds the file, or it is gone.
  bool Held() const { return held_; }

 private:
  const AppendingFile& file_;
  bool held_ = false;
};

}  // namespace pelmo
