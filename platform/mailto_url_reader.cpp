#include "platform/mailto_url_reader.h"

#include "platform/hex_digit.h"
#include "platform/text_case.h"
#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

constexpr std::string_view kScheme = "mailto:";

bool StartsWithScheme(std::string_view text) { return text_case::Lower(text.substr(0, kScheme.size())) == kScheme; }

// "%XX" becomes its byte; a "%" without two hex digits stays as it is.
std::string PercentDecoded(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool escape = text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
                        HexDigitValue(text[i + 2]) >= 0;
    if (!escape) {
      bytes += text[i];
      continue;
    }
    bytes += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
    i += 2;
  }
  return bytes;
}

// A field's value as the program's text.
std::string Decoded(std::string_view utf8Escaped) { return Utf8ToCp1250Lossy(PercentDecoded(utf8Escaped)); }

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// A one-line text: line breaks and other control characters, which could
// start a header or a command of their own further on, become blanks.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (IsControl(c)) c = ' ';
  }
  return text;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Addresses separated by ","; a "," between double quotes belongs to a
// display name.
void AppendAddresses(std::string_view escaped, std::vector<std::string>& recipients) {
  const std::string text = OneLine(Decoded(escaped));
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '"') quoted = !quoted;
    if (i < text.size() && (text[i] != ',' || quoted)) continue;
    std::string address = Trimmed(std::string_view(text).substr(start, i - start));
    if (!address.empty()) recipients.push_back(std::move(address));
    start = i + 1;
  }
}

// CR LF, a lone CR and a lone LF all end a line with CR LF.
std::string WithCrLfLines(const std::string& text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines += "\r\n";
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += text[i];
    }
  }
  return lines;
}

void TakeField(std::string_view field, MailtoRequest& request) {
  const std::size_t equals = field.find('=');
  if (equals == std::string_view::npos) return;
  const std::string name = text_case::Lower(PercentDecoded(field.substr(0, equals)));
  const std::string_view value = field.substr(equals + 1);
  if (name == "to" || name == "cc") AppendAddresses(value, request.recipients);
  if (name == "subject") request.subject = OneLine(Decoded(value));
  if (name == "body") request.body = WithCrLfLines(Decoded(value));
}

}  // namespace

std::optional<MailtoRequest> ReadMailtoUrl(std::string_view cp1250Url) {
  if (!StartsWithScheme(cp1250Url)) return std::nullopt;
  // Back to the bytes the URL had, so that escaped and unescaped letters
  // decode alike.
  const std::string url = Cp1250ToUtf8(cp1250Url.substr(kScheme.size()));
  const std::size_t query = url.find('?');
  MailtoRequest request;
  AppendAddresses(std::string_view(url).substr(0, query), request.recipients);
  if (query == std::string::npos) return request;
  std::string_view fields = std::string_view(url).substr(query + 1);
  while (!fields.empty()) {
    const std::size_t amp = fields.find('&');
    TakeField(fields.substr(0, amp), request);
    fields = amp == std::string_view::npos ? std::string_view() : fields.substr(amp + 1);
  }
  return request;
}

}  // namespace pelmo
