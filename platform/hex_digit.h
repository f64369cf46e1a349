// The value of a hexadecimal digit, by the C locale's rules whatever the
// user's locale.
#pragma once

namespace pelmo {

// 0..15 for a digit of either case; -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace pelmo
