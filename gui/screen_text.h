// The one place where the program's code page 1250 texts meet the toolkit's
// strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

namespace pelmo {

// A text as the screen shows it. A lone CR (the line break of some boxes)
// becomes a line break like CR LF and LF.
wxString ToScreen(std::string_view cp1250Text);

// What the user typed, in code page 1250; nothing when it holds a character
// the code page lacks (refused, never bent into another letter).
std::optional<std::string> FromScreen(const wxString& text);
// The same for a multi-line field, whose lines the program ends with CR LF.
std::optional<std::string> FromScreenLines(const wxString& text);

}  // namespace pelmo
