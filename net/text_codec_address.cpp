// The bare address and the display name of an address text such as
// "Jan Novák" <jan@example.cz>, Jan <jan@example.cz> or jan@example.cz (Jan).
// A quoted name may hold "<", ">" and, after a backslash, a double quote.
#include "net/text_codec.h"

namespace pelmo {
namespace {

// A backslash in a quoted name makes the next double quote or backslash an
// ordinary character; before anything else it is a character itself, as
// names typed without the quoting rule ("DOMAIN\user") mean it.
bool IsEscape(std::string_view text, std::size_t at) {
  return text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == '"' || text[at + 1] == '\\');
}

// The first "<" that does not stand in a quoted name; the first "<" at all
// when the quotes never close around one.
std::size_t FindAddressStart(std::string_view text) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (quoted && IsEscape(text, i)) {
      ++i;
    } else if (text[i] == '"') {
      quoted = !quoted;
    } else if (text[i] == '<' && !quoted) {
      return i;
    }
  }
  return text.find('<');
}

// The quoted name that starts after the double quote at open, up to the
// closing one (or the end), its escapes undone.
std::string QuotedName(std::string_view text, std::size_t open) {
  std::string name;
  for (std::size_t i = open + 1; i < text.size() && text[i] != '"'; ++i) {
    if (IsEscape(text, i)) ++i;
    name += text[i];
  }
  return name;
}

// The text after the first open character, up to the next close character
// or the end.
std::string_view Between(std::string_view text, char open, char close) {
  text.remove_prefix(text.find(open) + 1);
  return text.substr(0, text.find(close));
}

}  // namespace

std::string ExtractAddress(std::string_view addressText) {
  std::string_view address = addressText;
  const std::size_t open = FindAddressStart(address);
  if (open != std::string_view::npos) address.remove_prefix(open + 1);
  address = address.substr(0, address.find('>'));
  return std::string(Trimmed(address));
}

std::string ExtractDisplayName(std::string_view addressText) {
  const std::string_view text = Trimmed(addressText);
  if (const std::size_t quote = text.find('"'); quote != std::string_view::npos)
    return std::string(Trimmed(QuotedName(text, quote)));
  std::string_view name;
  if (text.find('<') != std::string_view::npos) name = text.substr(0, text.find('<'));
  else if (text.find('(') != std::string_view::npos) name = Between(text, '(', ')');
  return std::string(Trimmed(name));
}

}  // namespace pelmo
