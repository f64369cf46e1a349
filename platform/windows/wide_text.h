// The edge between the program's code page 1250 texts and the wide (UTF-16)
// Windows API. Code page 1250 is named in every conversion, never the ANSI
// code page, so that a Czech Windows and any other give the same bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmo {

inline constexpr unsigned kProgramCodePage = 1250;

std::wstring Cp1250ToWide(std::string_view cp1250Text);
// The exact code page 1250 form; nothing when a character has none.
std::optional<std::string> WideToCp1250Exact(std::wstring_view wideText);

// A path for the wide file API: "/" becomes "\".
std::wstring WidePath(const std::string& cp1250Path);

}  // namespace pelmo
