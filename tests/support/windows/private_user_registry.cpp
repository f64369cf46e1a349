#include "tests/support/windows/private_user_registry.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

#include "platform/windows/wide_text.h"

namespace pelmo::testing {
namespace {

std::atomic<int> counter{0};

HKEY Root(void* root) { return static_cast<HKEY>(root); }

}  // namespace

// The key lives under the real user's key; HKEY_CURRENT_USER is pointed at it.
PrivateUserRegistry::PrivateUserRegistry()
    : path_(L"Software\\PelmoTestUser" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(counter++)) {
  HKEY root = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root, nullptr) !=
          ERROR_SUCCESS ||
      RegOverridePredefKey(HKEY_CURRENT_USER, root) != ERROR_SUCCESS)
    throw std::runtime_error("cannot make a private user registry");
  root_ = root;
}

PrivateUserRegistry::~PrivateUserRegistry() {
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegCloseKey(Root(root_));
  RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, path_.c_str());
}

void PrivateUserRegistry::Set(const std::string& key, const std::string& name, unsigned long type, const void* data,
                              std::size_t size) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(Root(root_), Cp1250ToWide(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened,
                      nullptr) != ERROR_SUCCESS)
    throw std::runtime_error("cannot create the key " + key);
  const LONG written = RegSetValueExW(opened, Cp1250ToWide(name).c_str(), 0, type, static_cast<const BYTE*>(data),
                                      static_cast<DWORD>(size));
  RegCloseKey(opened);
  if (written != ERROR_SUCCESS) throw std::runtime_error("cannot write the value " + name);
}

void PrivateUserRegistry::SetString(const std::string& key, const std::string& name, const std::wstring& text) {
  Set(key, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

void PrivateUserRegistry::SetNumber(const std::string& key, const std::string& name, std::uint32_t number) {
  const DWORD value = number;
  Set(key, name, REG_DWORD, &value, sizeof value);
}

void PrivateUserRegistry::SetBinary(const std::string& key, const std::string& name, const std::string& bytes) {
  Set(key, name, REG_BINARY, bytes.data(), bytes.size());
}

}  // namespace pelmo::testing
