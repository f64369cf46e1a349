// The Windows form. The file is opened without FILE_SHARE_DELETE, so that
// while it is open nobody removes, renames or replaces it: the file a handle
// holds is the one its path names. Windows syncs no folder: the flush of the
// file itself is all it offers to make a new name last. The owner-only mode
// of the POSIX form has no counterpart: the file inherits its folder's ACL.
#include "platform/appending_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>

#include "platform/text_file.h"
#include "platform/windows/wide_text.h"

namespace pelmo {
namespace {

constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE SystemHandle(int handle) { return reinterpret_cast<HANDLE>(::_get_osfhandle(handle)); }

HANDLE OpenWith(const std::wstring& path, DWORD disposition) {
  return CreateFileW(path.c_str(), GENERIC_WRITE, kShareReadWrite, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

FileFault FaultOf(DWORD error, const std::wstring& path) {
  switch (error) {
    case ERROR_ACCESS_DENIED: {
      // Windows refuses to open a folder as a file with the same error.
      const DWORD attributes = GetFileAttributesW(path.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return FileFault::IsFolder;
      return FileFault::NoRights;
    }
    case ERROR_WRITE_PROTECT:
      return FileFault::NoRights;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
      return FileFault::DiskFull;
    default:
      return FileFault::Other;
  }
}

std::string SystemText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text, length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ')) wide.pop_back();
  return WideToCp1250Exact(wide).value_or("Windows error " + std::to_string(error));
}

// Every write goes to the file's end, as in append mode.
bool WriteAtEnd(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    OVERLAPPED atEnd{};
    atEnd.Offset = atEnd.OffsetHigh = 0xFFFFFFFF;
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &atEnd)) return false;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

std::atomic<long long> syncs{0};

bool Flush(HANDLE file) {
  ++syncs;
  return FlushFileBuffers(file);
}

}  // namespace

long long AppendingFile::Syncs() { return syncs; }

// The C runtime's descriptor over the system's handle keeps the one handle
// field of both systems.
AppendingFile::AppendingFile(const std::string& path) : path_(path) {
  const std::wstring wide = WidePath(path_);
  HANDLE file = OpenWith(wide, CREATE_NEW);
  created_ = file != INVALID_HANDLE_VALUE;
  if (!created_ && GetLastError() == ERROR_FILE_EXISTS) file = OpenWith(wide, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) {
    Failed();
    return;
  }
  handle_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_APPEND | _O_BINARY);
  if (handle_ < 0) {
    CloseHandle(file);
    if (created_) DeleteFileW(wide.c_str());
    created_ = false;
    fault_ = FileFault::Other;
    faultText_ = "no descriptor for the file";
  }
}

AppendingFile::~AppendingFile() {
  if (handle_ >= 0) ::_close(handle_);
}

bool AppendingFile::Failed() {
  const DWORD error = GetLastError();
  fault_ = FaultOf(error, WidePath(path_));
  faultText_ = SystemText(error);
  return false;
}

bool AppendingFile::AppendLine(std::string_view bytes) { return AppendLines({std::string(bytes)}); }

bool AppendingFile::AppendLines(const std::vector<std::string>& lines) {
  if (handle_ < 0) return false;
  // One write: a reader never sees two lines mixed.
  const HANDLE file = SystemHandle(handle_);
  if (!WriteAtEnd(file, JoinLines(lines))) return Failed();
  return Flush(file) || Failed();
}

bool AppendingFile::TakesWrites() {
  if (handle_ < 0) return false;
  const HANDLE file = SystemHandle(handle_);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) return Failed();
  // Taken back even when only part of it was written.
  const bool written = WriteAtEnd(file, "\r\n") && Flush(file);
  if (!written) Failed();
  if (!SetFilePointerEx(file, size, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) return Failed();
  return written;
}

// The file is closed first, as nobody may remove an open one here; closing
// it lets go of a lock on it too. A run that opened it meanwhile keeps it:
// the removal then fails.
void AppendingFile::RemoveCreated() {
  if (!created_) return;
  if (handle_ >= 0) ::_close(handle_);
  handle_ = -1;
  DeleteFileW(WidePath(path_).c_str());
  created_ = false;
}

}  // namespace pelmo
