// UTF-7 between bytes and 16-bit units: the mail form ("+" shifts into
// base64) and the modified form of IMAP folder names ("&" shifts, "," in
// place of "/", every run closed by "-").
#pragma once

#include <string>
#include <string_view>

namespace pelmo::utf7 {

enum class Form { Mail, Modified };

std::u16string Decode(std::string_view text, Form form);
std::string Encode(std::u16string_view units, Form form);

}  // namespace pelmo::utf7
