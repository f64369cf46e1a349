// Files with wide paths. The owner-only modes of the POSIX form have no
// counterpart here: the folders inherit the ACLs of the user's profile or
// of the program's folder.
#include "platform/file_system.h"

#include <windows.h>
#undef ReplaceFile  // the system's macro for ReplaceFileW, not ours

#include <atomic>

#include "platform/windows/wide_text.h"

namespace pelmo {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  bool Close() {
    const bool closed = !IsOpen() || CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

std::optional<WIN32_FILE_ATTRIBUTE_DATA> AttributesOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() || !GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return data;
}

bool IsFolder(const WIN32_FILE_ATTRIBUTE_DATA& data) { return data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }

HANDLE OpenForReading(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return FlushFileBuffers(file);
}

bool ReadAll(HANDLE file, std::string& out) {
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return false;
    if (got == 0) return true;
    out.append(buffer, got);
  }
}

// Rewrites an existing file through its own handle: the way left when the
// file cannot be replaced, for example while another program holds it open.
bool WriteInPlace(const std::wstring& path, const std::string& bytes) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr));
  if (!file.IsOpen()) return false;
  const bool written = WriteAll(file.Get(), bytes);
  return file.Close() && written;
}

// A new file beside path that nobody else has: ".name.N".
std::wstring NewTemporaryBeside(const std::wstring& path, HANDLE& file) {
  static std::atomic<unsigned> counter{0};
  const auto slash = path.find_last_of(L"\\");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring candidate = folder + L"." + name + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
                                   std::to_wstring(counter++);
    file = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return candidate;
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  file = INVALID_HANDLE_VALUE;
  return {};
}

}  // namespace

bool FileExists(const std::string& path) {
  const auto data = AttributesOf(path);
  return data && !IsFolder(*data);
}

bool DirectoryExists(const std::string& path) {
  const auto data = AttributesOf(path);
  return data && IsFolder(*data);
}

bool FileReadable(const std::string& path) {
  if (!FileExists(path)) return false;
  return FileHandle(OpenForReading(WidePath(path))).IsOpen();
}

std::optional<std::uintmax_t> FileSize(const std::string& path) {
  const auto data = AttributesOf(path);
  if (!data || IsFolder(*data)) return std::nullopt;
  return (static_cast<std::uintmax_t>(data->nFileSizeHigh) << 32) | data->nFileSizeLow;
}

bool ForceDirectories(const std::string& path) {
  if (path.empty()) return false;
  // Each prefix ending before a separator is a parent; the whole path comes last.
  for (std::size_t end = path.find_first_of("/\\", 1);; end = path.find_first_of("/\\", end + 1)) {
    const std::string prefix = path.substr(0, end);
    const bool drive = !prefix.empty() && prefix.back() == ':';
    if (!prefix.empty() && !drive && !DirectoryExists(prefix) &&
        !CreateDirectoryW(WidePath(prefix).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
    if (end == std::string::npos) break;
  }
  return DirectoryExists(path);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  if (path.empty()) return std::string();
  FileHandle file(OpenForReading(WidePath(path)));
  if (!file.IsOpen()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
    return std::nullopt;
  }
  std::string bytes;
  if (GetFileType(file.Get()) != FILE_TYPE_DISK || !ReadAll(file.Get(), bytes)) return std::nullopt;
  return bytes;
}

bool ReplaceFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return false;
  const std::wstring target = WidePath(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // A file its owner made read-only stays as it is.
  if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return false;
  HANDLE raw = INVALID_HANDLE_VALUE;
  const std::wstring temporary = NewTemporaryBeside(target, raw);
  FileHandle file(raw);
  // A folder that forbids new files may still hold a file we may write.
  if (!file.IsOpen()) return exists && WriteInPlace(target, bytes);
  const bool written = WriteAll(file.Get(), bytes);
  const bool closed = file.Close();
  if (written && closed &&
      MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileW(temporary.c_str());
  // Another program holding the file open forbids the rename, not always the write.
  return written && closed && exists && WriteInPlace(target, bytes);
}

}  // namespace pelmo
