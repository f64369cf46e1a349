// The converters that need no system library: the Unicode forms, UTF-7 in
// both forms and the single-byte tables. The 16-bit characters between the
// two halves are UCS-2 code units.
#pragma once

#include <string>
#include <string_view>

#include "mime/charsets.h"

namespace pelmo::charset_builtin {

// What the encoder does with a character the target charset lacks.
enum class Unmappable { Underscore, Drop };

std::u16string Decode(std::string_view text, TCharset from);
std::string Encode(std::u16string_view chars, TCharset to, Unmappable unmappable);

}  // namespace pelmo::charset_builtin
