// The Windows registry, in the view each key is asked for.
#include <windows.h>

#include <stdexcept>

#include "platform/registry.h"
#include "platform/windows/wide_text.h"

namespace pelmo {
namespace {

REGSAM ViewFlag(RegistryView view) { return view == RegistryView::ThirtyTwoBit ? KEY_WOW64_32KEY : 0; }

class OpenKey {
 public:
  OpenKey(RegistryRoot root, RegistryView view, const std::string& key, REGSAM access) {
    // Keys may be written with a leading "\".
    const std::string path = !key.empty() && key.front() == '\\' ? key.substr(1) : key;
    const HKEY base = root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    if (RegOpenKeyExW(base, Cp1250ToWide(path).c_str(), 0, access | ViewFlag(view), &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  explicit operator bool() const { return key_ != nullptr; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

RegistryValue ValueFrom(DWORD type, const std::vector<BYTE>& data) {
  RegistryValue value;
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    // A text without a code page 1250 form is not a text the program can use.
    const auto cp1250 = WideToCp1250Exact(text);
    if (cp1250) {
      value.type = RegistryValue::Type::String;
      value.text = *cp1250;
    }
  } else if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
    value.type = RegistryValue::Type::Integer;
    value.number = *reinterpret_cast<const DWORD*>(data.data());
  } else if (type == REG_QWORD && data.size() == sizeof(std::int64_t)) {
    value.type = RegistryValue::Type::Integer;
    value.number = *reinterpret_cast<const std::int64_t*>(data.data());
  }
  return value;
}

class WindowsRegistry final : public Registry {
 public:
  std::optional<std::vector<std::string>> ValueNames(RegistryRoot root, RegistryView view,
                                                     const std::string& key) const override {
    OpenKey open(root, view, key, KEY_QUERY_VALUE);
    if (!open) return std::nullopt;
    DWORD count = 0, longest = 0;
    if (RegQueryInfoKeyW(open.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longest, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
      return std::nullopt;
    std::vector<std::string> names;
    std::wstring name(longest + 1, L'\0');
    for (DWORD index = 0; index < count; ++index) {
      DWORD length = static_cast<DWORD>(name.size());
      if (RegEnumValueW(open.Get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        break;
      if (const auto cp1250 = WideToCp1250Exact(std::wstring_view(name.data(), length))) names.push_back(*cp1250);
    }
    return names;
  }

  std::optional<RegistryValue> Value(RegistryRoot root, RegistryView view, const std::string& key,
                                     const std::string& name) const override {
    OpenKey open(root, view, key, KEY_QUERY_VALUE);
    if (!open) return std::nullopt;
    const std::wstring wideName = Cp1250ToWide(name);
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(open.Get(), wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
      return std::nullopt;
    std::vector<BYTE> data(size);
    if (RegQueryValueExW(open.Get(), wideName.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
      return std::nullopt;
    data.resize(size);
    return ValueFrom(type, data);
  }

  bool WriteString(RegistryRoot root, RegistryView view, const std::string& key, const std::string& name,
                   const std::string& text) override {
    OpenKey open(root, view, key, KEY_SET_VALUE);
    if (!open) return false;
    const std::wstring wide = Cp1250ToWide(text);
    const DWORD bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    if (RegSetValueExW(open.Get(), Cp1250ToWide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                       bytes) != ERROR_SUCCESS)
      throw std::runtime_error("The registry value " + name + " could not be written");
    return true;
  }
};

}  // namespace

Registry& NativeRegistry() {
  static WindowsRegistry registry;
  return registry;
}

}  // namespace pelmo
