#include "mime/mime_words.h"

#include <algorithm>
#include <string_view>

#include "net/text_codec.h"
#include "platform/cp1250.h"

namespace pelmo {
namespace {

constexpr std::string_view kSpecials = "\"(),/:;<=>?@[\\]";
// A word is closed after a space once its text passes this length.
constexpr std::size_t kWordLength = 32;
// Mail readers take no longer encoded word, its "=?charset?Q?" and "?="
// included.
constexpr std::size_t kLongestWord = 75;
constexpr std::size_t kWordFrame = 7;  // "=?", "?Q?" and "?="
// A run without blanks that no folded header line of 78 characters could
// carry: such a text goes as encoded words, which fold without loss.
constexpr std::size_t kLongestPlainRun = 77;

void EmitWord(std::string& result, std::string_view charsetName, std::string& chunk) {
  if (!result.empty()) result += ' ';
  result += "=?";
  result += charsetName;
  result += "?Q?";
  result += chunk;
  result += "?=";
  chunk.clear();
}

// Bytes of the character at `at`: a whole UTF-8 sequence, one byte in the
// one-byte charsets.
std::size_t CharacterLength(std::string_view text, std::size_t at, TCharset charset) {
  if (charset != TCharset::UTF_8) return 1;
  std::size_t next = at;
  cp1250::NextUtf8(text, next);
  return next - at;
}

bool HasLongRun(std::string_view text) {
  std::size_t run = 0;
  for (const char c : text) {
    run = c == ' ' ? 0 : run + 1;
    if (run > kLongestPlainRun) return true;
  }
  return false;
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
  const std::string recoded = RecodeText(text, from, to);
  const std::string charsetName = CharsetName(to);
  // Even a charset of absurdly long name leaves a word room for some text.
  const std::size_t room = kLongestWord - std::min(kLongestWord / 2, kWordFrame + charsetName.size());
  std::string result;
  std::string chunk;
  for (std::size_t at = 0; at < recoded.size();) {
    const bool space = recoded[at] == ' ';
    const std::size_t length = CharacterLength(recoded, at, to);
    const std::string piece = space ? "_" : QuotedPrintableEncodeSafe(recoded.substr(at, length));
    at += length;
    // A character's bytes stay in one word.
    if (!chunk.empty() && chunk.size() + piece.size() > room) EmitWord(result, charsetName, chunk);
    chunk += piece;
    if (space && chunk.size() > kWordLength) EmitWord(result, charsetName, chunk);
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
  // A line break inside an encoded word would still reach the reader as one.
  const std::string line = OnOneLine(text);
  if (!NeedsEncodedWords(line) && !HasLongRun(line)) return line;
  return EncodeWords(line, from, BestCharset(line, from, HeaderCharsets()));
}

std::string EncodeAddress(std::string_view text, TCharset from) {
  const std::string name = ExtractDisplayName(text);
  const std::string address = ExtractAddress(text);
  if (name.empty()) return address;
  return QuotedString(EncodeHeaderText(name, from)) + " <" + address + ">";
}

}  // namespace pelmo
