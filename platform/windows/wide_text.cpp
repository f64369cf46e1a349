#include "platform/windows/wide_text.h"

#include <windows.h>

#include <algorithm>

namespace pelmo {

std::wstring Cp1250ToWide(std::string_view cp1250Text) {
  if (cp1250Text.empty()) return {};
  const int size = static_cast<int>(cp1250Text.size());
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(kProgramCodePage, 0, cp1250Text.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(kProgramCodePage, 0, cp1250Text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::optional<std::string> WideToCp1250Exact(std::wstring_view wideText) {
  if (wideText.empty()) return std::string();
  const int size = static_cast<int>(wideText.size());
  BOOL defaultUsed = FALSE;
  const int length = WideCharToMultiByte(kProgramCodePage, WC_NO_BEST_FIT_CHARS, wideText.data(), size, nullptr, 0,
                                         nullptr, &defaultUsed);
  if (length <= 0 || defaultUsed) return std::nullopt;
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(kProgramCodePage, WC_NO_BEST_FIT_CHARS, wideText.data(), size, text.data(), length, nullptr,
                      &defaultUsed);
  if (defaultUsed) return std::nullopt;
  return text;
}

std::wstring WidePath(const std::string& cp1250Path) {
  std::wstring wide = Cp1250ToWide(cp1250Path);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return wide;
}

}  // namespace pelmo
