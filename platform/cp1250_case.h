// Upper- and lower-casing of code page 1250 text the way the Windows ANSI
// functions do it: letter for letter, Czech and other Central European
// letters included; a letter whose other case the code page lacks stays.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/cp1250.h"

namespace pelmo {

namespace cp1250_case_detail {

// Latin-1 and Latin Extended-A are the only cased blocks the code page draws on.
constexpr char32_t UpperOf(char32_t cp) {
  if (cp >= U'a' && cp <= U'z') return cp - 0x20;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
  const bool evenUpper = (cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177);
  const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
  if (evenUpper && cp % 2 == 1) return cp - 1;
  if (oddUpper && cp % 2 == 0) return cp - 1;
  return cp;
}

constexpr char32_t LowerOf(char32_t cp) {
  if (cp >= U'A' && cp <= U'Z') return cp + 0x20;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
  const bool evenUpper = (cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177);
  const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
  if (evenUpper && cp % 2 == 0) return cp + 1;
  if (oddUpper && cp % 2 == 1) return cp + 1;
  return cp;
}

template <char32_t (*Map)(char32_t)>
constexpr std::array<unsigned char, 256> ByteTable() {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const int mapped = cp1250::FromUnicode(Map(cp1250::ToUnicode(static_cast<unsigned char>(b))));
    table[b] = static_cast<unsigned char>(mapped == cp1250::kNoByte ? b : mapped);
  }
  return table;
}

inline constexpr auto kUpper = ByteTable<UpperOf>();
inline constexpr auto kLower = ByteTable<LowerOf>();

}  // namespace cp1250_case_detail

constexpr char AnsiUpper(char c) {
  return static_cast<char>(cp1250_case_detail::kUpper[static_cast<unsigned char>(c)]);
}

constexpr char AnsiLower(char c) {
  return static_cast<char>(cp1250_case_detail::kLower[static_cast<unsigned char>(c)]);
}

inline std::string AnsiUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiUpper(c);
  return out;
}

inline std::string AnsiLowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiLower(c);
  return out;
}

}  // namespace pelmo
