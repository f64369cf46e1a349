#include "tests/support/windows/recording_mapi_provider.h"

#include <windows.h>

#include <stdexcept>

namespace pelmo::testing {
namespace {

constexpr wchar_t kClientName[] = L"Pelmo Test Mail";
constexpr wchar_t kMailClients[] = L"Software\\Clients\\Mail";
constexpr wchar_t kMarkKey[] = L"Software\\Microsoft\\Windows Messaging Subsystem";

void SetString(HKEY key, const wchar_t* name, const std::wstring& text) {
  if (RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
    throw std::runtime_error("cannot write the mail client's registration");
}

// Created when missing, in the view of the program and of its MAPI32.DLL.
HKEY CreateMachineKey(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    throw std::runtime_error("cannot create a machine key");
  return key;
}

std::wstring ProviderPath() {
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring path(program, length);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"pelmo_test_mapi.dll";
}

void RegisterProvider() {
  const HKEY clients = CreateMachineKey(kMailClients);
  SetString(clients, nullptr, kClientName);
  RegCloseKey(clients);
  const HKEY client = CreateMachineKey(std::wstring(kMailClients) + L"\\" + kClientName);
  SetString(client, L"DLLPath", ProviderPath());
  RegCloseKey(client);
}

}  // namespace

RecordingMapiProvider::RecordingMapiProvider(MapiUlong result)
    : record_("PELMO_MAPI_RECORD", (folder_.path() / "calls").string()),
      result_("PELMO_MAPI_RESULT", std::to_string(result)) {
  RegisterProvider();
}

std::vector<MapiRecordedCall> RecordingMapiProvider::Calls() const { return ReadMapiRecord(folder_.Read("calls")); }

void EnsureMapiMarkKey() { RegCloseKey(CreateMachineKey(kMarkKey)); }

void SetMapiMark(const std::wstring& text) {
  const HKEY key = CreateMachineKey(kMarkKey);
  SetString(key, L"MAPI", text);
  RegCloseKey(key);
}

std::optional<std::wstring> MapiMark() {
  wchar_t text[64] = {};
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kMarkKey, L"MAPI", RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(text);
}

}  // namespace pelmo::testing
