#include "platform/program_version.h"

#include <windows.h>

#include <vector>

#include "platform/windows/wide_text.h"

namespace pelmo {

// "FileVersion" of the program file's version resource, in its first
// language; "" when the file has none.
std::string ProgramFileVersion() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  if (size == 0) return {};
  std::vector<BYTE> info(size);
  if (!GetFileVersionInfoW(path, 0, size, info.data())) return {};
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translations = nullptr;
  UINT translationBytes = 0;
  if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                      &translationBytes) ||
      translationBytes < sizeof(Translation))
    return {};
  wchar_t query[64];
  swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\FileVersion", translations->language, translations->codePage);
  wchar_t* version = nullptr;
  UINT versionLength = 0;
  if (!VerQueryValueW(info.data(), query, reinterpret_cast<void**>(&version), &versionLength) || versionLength == 0)
    return {};
  return WideToCp1250Exact(std::wstring_view(version, wcsnlen(version, versionLength))).value_or(std::string());
}

}  // namespace pelmo
