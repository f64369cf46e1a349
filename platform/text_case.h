// ASCII letter case for protocol words and header texts (the C locale's
// rules, whatever the user's locale); every other byte stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace pelmo::text_case {

constexpr char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Upper(std::string_view text);
std::string Lower(std::string_view text);
bool StartsWithUpper(std::string_view text, std::string_view upperPrefix);

}  // namespace pelmo::text_case
