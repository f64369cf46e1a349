// Czech texts stand readable (UTF-8) in the source and become code page 1250
// bytes at compile time:
//
//   std::string caption = "Všechno OK"_cp;        // owning text
//   constexpr std::string_view k = "Chyba"_cpv;    // view of a static text
//
// A literal holding a character that code page 1250 lacks does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/cp1250.h"

namespace pelmo {

namespace cp_text_detail {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N];
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
  constexpr std::string_view view() const { return {bytes, N - 1}; }
};

// Not constexpr on purpose: reaching it stops the compilation, and the
// compiler names it in the error.
void character_outside_code_page_1250();

consteval std::size_t EncodedLength(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++count) {
    const char32_t cp = cp1250::NextUtf8(utf8, pos);
    if (cp == cp1250::kNoCodePoint || cp1250::FromUnicode(cp) == cp1250::kNoByte) {
      character_outside_code_page_1250();
    }
  }
  return count;
}

template <Utf8Literal S>
consteval auto Encode() {
  std::array<char, EncodedLength(S.view())> out{};
  std::size_t pos = 0;
  for (char& byte : out) {
    byte = static_cast<char>(cp1250::FromUnicode(cp1250::NextUtf8(S.view(), pos)));
  }
  return out;
}

template <Utf8Literal S>
inline constexpr auto kEncoded = Encode<S>();

}  // namespace cp_text_detail

template <cp_text_detail::Utf8Literal S>
constexpr std::string_view operator""_cpv() {
  return {cp_text_detail::kEncoded<S>.data(), cp_text_detail::kEncoded<S>.size()};
}

template <cp_text_detail::Utf8Literal S>
std::string operator""_cp() {
  return std::string(operator""_cpv<S>());
}

}  // namespace pelmo
