// The optional path through the C library's iconv. Each function gives
// nothing when iconv is switched off, missing, or does not know the charset,
// and the caller then takes the built-in converter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmo::charset_iconv {

std::optional<std::u16string> Decode(std::string_view text, const std::string& fromName);
// Without transliteration, characters the target lacks are left out.
std::optional<std::string> Encode(std::u16string_view chars, const std::string& toName,
                                  bool transliterate);

}  // namespace pelmo::charset_iconv
