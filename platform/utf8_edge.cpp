#include "platform/utf8_edge.h"


#include "platform/cp1250.h"

namespace pelmo {
namespace {

// Converts, calling onMissing for each position without a code page 1250
// byte; onMissing returns false to give up.
template <typename OnMissing>
bool ConvertToCp1250(std::string_view utf8, std::string& out, OnMissing onMissing) {
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = cp1250::NextUtf8(utf8, pos);
    const int byte = cp == cp1250::kNoCodePoint ? cp1250::kNoByte : cp1250::FromUnicode(cp);
    if (byte != cp1250::kNoByte) {
      out += static_cast<char>(byte);
    } else if (!onMissing(out)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string Cp1250ToUtf8(std::string_view cp1250Text) {
  std::string out;
  out.reserve(cp1250Text.size() * 2);
  for (const char c : cp1250Text) cp1250::AppendUtf8(out, cp1250::ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::optional<std::string> Utf8ToCp1250Exact(std::string_view utf8Text) {
  std::string out;
  if (!ConvertToCp1250(utf8Text, out, [](std::string&) { return false; })) return std::nullopt;
  return out;
}

std::string Utf8ToCp1250Lossy(std::string_view utf8Text) {
  std::string out;
  ConvertToCp1250(utf8Text, out, [](std::string& o) {
    o += kUnmappable;
    return true;
  });
  return out;
}

}  // namespace pelmo
