// The program's paths keep "/" between their parts on Windows too, as the
// rules that take names apart expect; the wide calls accept either.
#include "platform/program_folder_system.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/windows/wide_text.h"

namespace pelmo {
namespace {

std::string WithForwardSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string Cp1250Path(const std::wstring& wide) {
  return WithForwardSlashes(WideToCp1250Exact(wide).value_or(std::string()));
}

std::wstring WideEnvironment(const char* name) {
  const wchar_t* value = _wgetenv(Cp1250ToWide(name).c_str());
  return value == nullptr ? std::wstring() : std::wstring(value);
}

// %variable%\Pelmo\ when the variable names a folder.
std::string UserFolder(const char* variable) {
  const std::string base = Cp1250Path(WideEnvironment(variable));
  return base.empty() ? base : AbsolutePath(base) + "/Pelmo/";
}

}  // namespace

std::string EnvironmentText(const char* name) { return WideToCp1250Exact(WideEnvironment(name)).value_or(std::string()); }

std::string AbsolutePath(const std::string& path) {
  const std::wstring wide = WidePath(path);
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return {};
  full.resize(length);
  std::string result = Cp1250Path(full);
  // A folder keeps no separator at its end; the callers add one.
  if (result.size() > 3 && result.back() == '/') result.pop_back();
  return result;
}

std::string ExecutablePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return Cp1250Path(std::wstring(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

// The folder takes a new file: one is made and goes again at once.
bool FolderWritable(const std::string& folder) {
  const std::wstring probe = WidePath(folder) + L"\\.pelmo-write-test-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::string UserSettingsFolder() { return UserFolder("APPDATA"); }

std::string UserDataFolder() { return UserFolder("APPDATA"); }

std::string UserHomeFolder() { return Cp1250Path(WideEnvironment("USERPROFILE")); }

}  // namespace pelmo
