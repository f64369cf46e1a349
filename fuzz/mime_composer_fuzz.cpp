// Composes a message from fuzzed texts and checks what a mail server and a
// reader rely on: every line is one line (no CR or LF inside), no line is
// longer than 998 characters, and the message header and each part header
// hold only the composer's own fields, each once, whatever the subject, the
// sender's name, the addresses, the text or the file name hold.
//
// Input: a flag byte (bit 0: header texts in UTF-8, as the direct route has
// them; bit 1: built-in converters instead of iconv), then subject, sender
// name, addresses, text and file name, separated by NUL bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "mime/charsets.h"
#include "mime/mime_message.h"
#include "net/text_codec.h"
#include "platform/text_case.h"

namespace {

using pelmo::TCharset;

constexpr std::size_t kLongestLine = 998;
constexpr std::size_t kLargestInput = 1 << 16;

void Require(bool condition, const char* what, std::string_view line) {
  if (condition) return;
  std::fprintf(stderr, "%s: [%.*s]\n", what, static_cast<int>(std::min<std::size_t>(line.size(), 300)),
               line.data());
  std::abort();
}

struct Texts {
  bool utf8 = false;
  bool builtIn = false;
  std::string subject, senderName, addresses, body, fileName;
};

Texts Split(std::string_view input) {
  Texts texts;
  if (input.empty()) return texts;
  texts.utf8 = input[0] & 1;
  texts.builtIn = input[0] & 2;
  input.remove_prefix(1);
  std::string* fields[] = {&texts.subject, &texts.senderName, &texts.addresses, &texts.body, &texts.fileName};
  for (std::string* field : fields) {
    const std::size_t end = std::min(input.find('\0'), input.size());
    *field = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  return texts;
}

std::vector<std::string> Addresses(std::string_view list) {
  std::vector<std::string> entries;
  while (!list.empty()) entries.push_back(pelmo::TakeQuotedField(list, ",", '"'));
  return entries;
}

// A line break a reader would decode from an encoded word. The addresses of
// the To field stand in the header as given and may hold such text; every
// other "=" in the header is the composer's own escape.
bool HoldsEncodedLineBreak(std::string_view line) {
  return line.find("=0D") != std::string_view::npos || line.find("=0A") != std::string_view::npos;
}

// The field names of the header that starts at `at`, up to its empty line,
// counted; `at` ends after the empty line.
std::map<std::string, int> HeaderFields(const std::vector<std::string>& lines, std::size_t& at) {
  std::map<std::string, int> fields;
  std::string field;
  for (; at < lines.size() && !lines[at].empty(); ++at) {
    const std::string& line = lines[at];
    // A folded line goes on with its field.
    if (line[0] != ' ' && line[0] != '\t') {
      const std::size_t colon = line.find(':');
      Require(colon != std::string::npos && colon > 0, "header line without a field name", line);
      field = pelmo::text_case::Lower(line.substr(0, colon));
      ++fields[field];
    }
    Require(field == "to" || !HoldsEncodedLineBreak(line), "an encoded line break", line);
  }
  Require(at < lines.size(), "header without its empty line", "");
  ++at;
  return fields;
}

void RequireFields(const std::map<std::string, int>& fields, const std::set<std::string>& expected,
                   const char* where) {
  for (const auto& [name, count] : fields) {
    Require(expected.count(name) == 1, where, name);
    Require(count == 1, "a field given twice", name);
  }
  for (const std::string& name : expected) Require(fields.count(name) == 1, "a field missing", name);
}

// Whatever the sender's name holds, the From field names the sender's own
// address.
void RequireSender(const std::vector<std::string>& lines) {
  std::string from = lines.front();
  for (std::size_t i = 1; i < lines.size() && !lines[i].empty() && lines[i][0] == ' '; ++i) from += lines[i];
  Require(from.starts_with("From: "), "From is not the first field", from);
  Require(pelmo::ExtractAddress(from.substr(6)) == "sender@example.cz", "a forged sender", from);
}

void Compose(const Texts& texts) {
  pelmo::UseIconv(!texts.builtIn);
  const TCharset system = pelmo::SystemCharset();
  const auto header = [&](const std::string& text) {
    return texts.utf8 ? pelmo::RecodeText(text, system, TCharset::UTF_8) : text;
  };
  pelmo::TMailMessage message;
  pelmo::TBodyPart& root = message.NewMultipartPart("mixed");
  // As the direct route gives the sender.
  message.Header.From = header(" " + pelmo::QuotedString(texts.senderName) + " <sender@example.cz>");
  for (const std::string& entry : Addresses(texts.addresses)) message.Header.ToList.push_back(header(entry));
  message.Header.Subject = header(texts.subject);
  message.Header.CharsetCode = texts.utf8 ? TCharset::UTF_8 : system;
  message.NewTextPart({texts.body}, &root);
  message.NewStreamPart(texts.body, texts.fileName, &root);
  message.BuildMessage();

  for (const std::string& line : message.Lines) {
    Require(line.find_first_of("\r\n") == std::string::npos, "a line break inside a line", line);
    Require(line.size() <= kLongestLine, "a line longer than 998 characters", line);
  }
  std::set<std::string> own = {"from", "date", "mime-version", "x-mailer", "content-type",
                               "content-description"};
  if (!message.Header.ToList.empty()) own.insert("to");
  if (!message.Header.Subject.empty()) own.insert("subject");
  std::size_t at = 0;
  RequireFields(HeaderFields(message.Lines, at), own, "a field the composer never writes");
  RequireSender(message.Lines);

  const std::string boundary = "--" + root.Boundary;
  const std::set<std::string> partFields = {"content-type", "content-transfer-encoding",
                                            "content-disposition", "content-description"};
  int parts = 0;
  for (; at < message.Lines.size(); ++at) {
    if (message.Lines[at] != boundary) continue;
    ++at;
    RequireFields(HeaderFields(message.Lines, at), partFields, "a part field the composer never writes");
    ++parts;
  }
  Require(parts == 2, "parts missing", "");
  Require(message.Lines.back() == boundary + "--", "no closing boundary", message.Lines.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kLargestInput) return 0;
  Compose(Split(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
