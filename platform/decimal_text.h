// Reading a signed decimal integer from text, the one way the program does it.
#pragma once

#include <optional>
#include <string_view>

namespace pelmo {

// An optional sign and at least one digit, nothing else; nothing when the
// text is not such a number or does not fit an int.
std::optional<int> SignedDecimal(std::string_view text);
// At least one digit 0-9 and nothing else.
bool IsDecimalDigits(std::string_view text);

}  // namespace pelmo
