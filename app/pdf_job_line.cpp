#include "app/pdf_job_line.h"

#include <algorithm>
#include <set>

#include "app/job_text.h"
#include "net/text_codec.h"
#include "platform/cp1250_case.h"

namespace pelmo {
namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

bool IsBareAddress(std::string_view text) {
  return !text.empty() && text.find_first_of(" <>") == std::string_view::npos;
}

// "address" or "display name <address>", nothing after the ">".
bool IsOneAddress(std::string_view text) {
  const std::size_t open = text.find('<');
  if (open == std::string_view::npos) return IsBareAddress(text);
  const std::string_view name = text.substr(0, open);
  if (name.find_first_of("<>@") != std::string_view::npos || !text.ends_with('>')) return false;
  return IsBareAddress(text.substr(open + 1, text.size() - open - 2));
}

std::string RefusalOf(std::string_view recipient) {
  if (std::any_of(recipient.begin(), recipient.end(), IsControl)) return std::string(kControlCharacter);
  const auto atSigns = std::count(recipient.begin(), recipient.end(), '@');
  if (atSigns > 1 || recipient.find_first_of(",;") != std::string_view::npos) {
    return std::string(kSeveralAddresses);
  }
  if (atSigns == 0 || IsOneAddress(Trimmed(recipient))) return {};
  return std::string(kTextBesideAddress);
}

// The same mailbox whatever the letter case or display name it is written with.
std::string SameRecipient(const TPdfJobLine& line) {
  return AnsiLowerCase(ExtractAddress(line.recipient)) + '\t' + line.fileName;
}

}  // namespace

TPdfJobLine ReadPdfJobLine(std::string line) {
  TPdfJobLine read;
  read.recipient = TakeBracketed(line, '{', '}');
  read.fileName = std::move(line);
  read.refusal = RefusalOf(read.recipient);
  return read;
}

std::vector<std::optional<TPdfJobLine>> PdfJobRecipients(const std::vector<std::string>& jobLines) {
  std::vector<std::optional<TPdfJobLine>> recipients;
  std::set<std::string> listed;
  for (const std::string& line : jobLines) {
    std::optional<TPdfJobLine>& entry = recipients.emplace_back();
    if (!Holds(line, "@")) continue;
    TPdfJobLine read = ReadPdfJobLine(line);
    if (read.refusal.empty() && !listed.insert(SameRecipient(read)).second) continue;
    entry = std::move(read);
  }
  return recipients;
}

}  // namespace pelmo
