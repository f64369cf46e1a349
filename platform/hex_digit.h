// Hexadecimal digits: the ones to write, and the value of one that is read,
// by the C locale's rules whatever the user's locale.
#pragma once

#include <string_view>

namespace pelmo {

// Indexed by the value 0..15, for escapes such as "=XX" and "%XX" and digests.
inline constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";
inline constexpr std::string_view kLowerHexDigits = "0123456789abcdef";

// 0..15 for a digit of either case; -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace pelmo
