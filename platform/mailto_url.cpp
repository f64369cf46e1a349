#include "platform/mailto_url.h"

#include "platform/hex_digit.h"

namespace pelmo {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

void Append(std::string& out, char ch, bool keep) {
  const auto c = static_cast<unsigned char>(ch);
  if (keep || IsUnreserved(c)) {
    out += ch;
  } else {
    out += '%';
    out += kUpperHexDigits[c >> 4];
    out += kUpperHexDigits[c & 0x0F];
  }
}

}  // namespace

std::string MailtoAddressPart(std::string_view utf8Addresses) {
  std::string out;
  out.reserve(utf8Addresses.size() * 3);
  // As in every recipients text, a comma between double quotes belongs to a
  // display name and must not split the address for the mail program.
  bool quoted = false;
  for (const char ch : utf8Addresses) {
    if (ch == '"') quoted = !quoted;
    Append(out, ch, ch == '@' || (ch == ',' && !quoted));
  }
  return out;
}

std::string MailtoFieldValue(std::string_view utf8Value) {
  std::string out;
  out.reserve(utf8Value.size() * 3);
  for (const char ch : utf8Value) Append(out, ch, false);
  return out;
}

}  // namespace pelmo
