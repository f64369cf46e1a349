// ASCII letter case for header texts (the C locale's rules,
// whatever the user's locale).
#pragma once

#include <string>
#include <string_view>

namespace pelmo::text_case {

std::string Upper(std::string_view text);
std::string Lower(std::string_view text);
bool StartsWithUpper(std::string_view text, std::string_view upperPrefix);

}  // namespace pelmo::text_case
