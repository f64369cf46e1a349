#include "gui/screen_text.h"

#include "platform/utf8_edge.h"

namespace pelmo {

wxString ToScreen(std::string_view cp1250Text) {
  std::string lines;
  lines.reserve(cp1250Text.size());
  for (std::size_t i = 0; i < cp1250Text.size(); ++i) {
    const char c = cp1250Text[i];
    if (c != '\r') {
      lines += c;
    } else if (i + 1 >= cp1250Text.size() || cp1250Text[i + 1] != '\n') {
      lines += '\n';
    }
  }
  return wxString::FromUTF8(Cp1250ToUtf8(lines));
}

std::optional<std::string> FromScreen(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return Utf8ToCp1250Exact(std::string_view(utf8.data(), utf8.length()));
}

std::optional<std::string> FromScreenLines(const wxString& text) {
  std::optional<std::string> lines = FromScreen(text);
  if (!lines) return lines;
  std::string withCrLf;
  withCrLf.reserve(lines->size());
  for (char c : *lines) {
    if (c == '\n') withCrLf += '\r';
    if (c != '\r') withCrLf += c;
  }
  return withCrLf;
}

}  // namespace pelmo
