// The Windows form. The path needs no second look here: the file is held
// open without FILE_SHARE_DELETE (platform/windows/appending_file.cpp), and
// Windows lets nobody remove, rename or replace a file open that way, so the
// locked file is the one at the path for as long as the lock is held.
#include "platform/file_lock.h"

#include <io.h>
#include <windows.h>

namespace pelmo {
namespace {

// Windows locks keep every other handle from reading or writing the bytes
// they cover, so the lock covers one byte far past any end the file reaches:
// a reader of the record is never kept out.
OVERLAPPED LockedByte() {
  OVERLAPPED place{};
  place.Offset = 0;
  place.OffsetHigh = 0x7FFFFFFF;
  return place;
}

HANDLE SystemHandle(int handle) { return reinterpret_cast<HANDLE>(::_get_osfhandle(handle)); }

}  // namespace

FileLock::FileLock(const AppendingFile& file, const std::string&) : file_(file) {
  if (file_.Handle() < 0) return;
  OVERLAPPED place = LockedByte();
  held_ = LockFileEx(SystemHandle(file_.Handle()), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &place);
}

// A file closed already took its lock with it.
FileLock::~FileLock() {
  if (!held_ || !file_.IsOpen()) return;
  OVERLAPPED place = LockedByte();
  UnlockFileEx(SystemHandle(file_.Handle()), 0, 1, 0, &place);
}

}  // namespace pelmo
