#include "mime/mime_words.h"

#include <string_view>

#include "net/text_codec.h"

namespace pelmo {
namespace {

constexpr std::string_view kSpecials = "\"(),/:;<=>?@[\\]";
// A word is closed after a space once its text passes this length.
constexpr std::size_t kWordLength = 32;

void EmitWord(std::string& result, std::string_view charsetName, std::string& chunk) {
  if (!result.empty()) result += ' ';
  result += "=?";
  result += charsetName;
  result += "?Q?";
  result += chunk;
  result += "?=";
  chunk.clear();
}

}  // namespace

bool NeedsEncodedWords(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b >= 127 || kSpecials.find(c) != std::string_view::npos) return true;
  }
  return false;
}

std::string EncodeWords(std::string_view text, TCharset from, TCharset to) {
  const std::string escaped = QuotedPrintableEncodeSafe(RecodeText(text, from, to));
  const std::string charsetName = CharsetName(to);
  std::string result;
  std::string chunk;
  for (const char c : escaped) {
    if (c != ' ') {
      chunk += c;
      continue;
    }
    chunk += '_';
    if (chunk.size() > kWordLength) EmitWord(result, charsetName, chunk);
  }
  if (!chunk.empty()) EmitWord(result, charsetName, chunk);
  return result;
}

std::string EncodeSingleWord(std::string_view text, TCharset from, TCharset to) {
  std::string chunk = QuotedPrintableEncodeSafe(RecodeText(text, from, to));
  for (char& c : chunk) c = c == ' ' ? '_' : c;
  std::string word;
  EmitWord(word, CharsetName(to), chunk);
  return word;
}

std::string EncodeHeaderText(std::string_view text, TCharset from) {
  if (!NeedsEncodedWords(text)) return std::string(text);
  return EncodeWords(text, from, BestCharset(text, from, HeaderCharsets()));
}

std::string EncodeAddress(std::string_view text, TCharset from) {
  const std::string name = ExtractDisplayName(text);
  const std::string address = ExtractAddress(text);
  if (name.empty()) return address;
  return "\"" + EncodeHeaderText(name, from) + "\" <" + address + ">";
}

}  // namespace pelmo
