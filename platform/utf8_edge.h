// Conversion between the program's code page 1250 and UTF-8, for the edges
// where text leaves or enters the program: file names, command-line
// arguments and the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmo {

// Every code page 1250 text has a UTF-8 form.
std::string Cp1250ToUtf8(std::string_view cp1250Text);

// The exact code page 1250 form, or nothing when the UTF-8 text is malformed
// or holds a character the code page lacks. File names and arguments use this
// form: a name without an exact form is refused, never bent into another
// name that might exist.
std::optional<std::string> Utf8ToCp1250Exact(std::string_view utf8Text);

// For text typed on the screen: malformed bytes and characters the code page
// lacks each become kUnmappable.
inline constexpr char kUnmappable = '_';
std::string Utf8ToCp1250Lossy(std::string_view utf8Text);

}  // namespace pelmo
