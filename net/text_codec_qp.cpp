// Quoted-printable: "=XX" escapes with upper-case hex digits. Line length is
// the caller's business, so no soft line breaks are written here.
#include <array>
#include <string_view>

#include "net/text_codec.h"
#include "platform/hex_digit.h"

namespace pelmo {
namespace {

constexpr char kEscape = '=';

using EscapeTable = std::array<bool, 256>;

constexpr EscapeTable MakeEscapes(std::string_view alsoEscaped) {
  EscapeTable escaped{};
  for (std::size_t b = 0; b < 256; ++b) escaped[b] = b < 32 || b >= 127 || b == kEscape;
  for (char c : alsoEscaped) escaped[static_cast<unsigned char>(c)] = true;
  return escaped;
}

constexpr EscapeTable kPlainEscapes = MakeEscapes("");
// Characters with a meaning inside an encoded header word.
constexpr EscapeTable kHeaderEscapes = MakeEscapes("\"(),/:;<>?@[\\]_");

// Every byte writes three characters and keeps one or all three, so the loop
// has no branch on the (random) byte values; the result has room for three
// characters per byte.
std::string Encode(std::string_view bytes, const EscapeTable& escaped) {
  std::string out(bytes.size() * 3, '\0');
  char* o = out.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    const bool escape = escaped[b];
    o[0] = escape ? kEscape : c;
    o[1] = kUpperHexDigits[b >> 4];
    o[2] = kUpperHexDigits[b & 15];
    o += escape ? 3 : 1;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string QuotedPrintableEncode(std::string_view bytes) { return Encode(bytes, kPlainEscapes); }

std::string QuotedPrintableEncodeSafe(std::string_view bytes) {
  return Encode(bytes, kHeaderEscapes);
}

std::string QuotedPrintableDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != kEscape) {
      out += c;
      ++i;
      continue;
    }
    // A cut-off escape at the very end is dropped with whatever follows it.
    if (text.size() - i < 3) break;
    const char first = text[i + 1];
    const char second = text[i + 2];
    if (IsLineEnd(first)) {
      // Soft line break: "=" CR [LF] or "=" LF [CR].
      i += (IsLineEnd(second) && second != first) ? 3 : 2;
    } else if (HexDigitValue(first) >= 0 && HexDigitValue(second) >= 0) {
      out += static_cast<char>(HexDigitValue(first) * 16 + HexDigitValue(second));
      i += 3;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace pelmo
