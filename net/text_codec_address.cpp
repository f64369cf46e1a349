// The bare address and the display name of an address text such as
// "Jan Novák" <jan@example.cz>, Jan <jan@example.cz> or jan@example.cz (Jan).
#include "net/text_codec.h"

namespace pelmo {
namespace {

// The text after the first open character, up to the next close character
// or the end.
std::string_view Between(std::string_view text, char open, char close) {
  text.remove_prefix(text.find(open) + 1);
  return text.substr(0, text.find(close));
}

}  // namespace

std::string ExtractAddress(std::string_view addressText) {
  std::string_view address = addressText;
  const std::size_t open = address.find('<');
  if (open != std::string_view::npos) address.remove_prefix(open + 1);
  address = address.substr(0, address.find('>'));
  return std::string(Trimmed(address));
}

std::string ExtractDisplayName(std::string_view addressText) {
  const std::string_view text = Trimmed(addressText);
  std::string_view name;
  if (text.find('"') != std::string_view::npos) name = Between(text, '"', '"');
  else if (text.find('<') != std::string_view::npos) name = text.substr(0, text.find('<'));
  else if (text.find('(') != std::string_view::npos) name = Between(text, '(', ')');
  return std::string(Trimmed(name));
}

}  // namespace pelmo
