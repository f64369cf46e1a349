#include "lists/list_files.h"

#include <algorithm>

#include "net/text_codec.h"
#include "platform/cp1250_case.h"
#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/program_folder.h"
#include "platform/window_system.h"

namespace pelmo {
namespace {

bool DataDirectoryOrBox() {
  if (CreateDataDirectory()) return true;
  Screen().ShowMessage("Adresář \""_cp + DataDirectory() + "\" nelze vytvořit."_cp,
                       "Data nelze uložit"_cp, MsgButtons::OkCancel, MsgIcon::Exclamation);
  return false;
}

// The common steps of every append. add returns false for a duplicate.
template <typename Add>
void AppendToList(std::string_view text, std::string_view fileName, Add add) {
  if (text.empty() || !DataDirectoryOrBox()) return;
  const std::string path = DataFilePath(fileName);
  auto lines = LoadLines(path);
  if (!lines || !add(*lines)) return;  // an unreadable list is never replaced
  SaveLines(path, *lines);
}

// Rewrites a list after change has dropped lines from it; an untouched list stays as it is.
template <typename Change>
void RemoveFromList(std::string_view fileName, Change change) {
  const std::string path = DataFilePath(fileName);
  auto lines = LoadLines(path);
  if (!lines) return;
  const std::size_t before = lines->size();
  change(*lines);
  if (lines->size() != before) SaveLines(path, *lines);
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// A line of a message that reads as the record marker would split the
// record in two when it is read back; its 0x01 becomes a blank.
std::string WithoutMarkerLines(std::string_view text) {
  std::string message(text);
  const std::size_t size = kMessageMarker.size();
  for (std::size_t at = message.find(kMessageMarker); at != std::string::npos;
       at = message.find(kMessageMarker, at + 1)) {
    const bool startsLine = at == 0 || IsLineBreak(message[at - 1]);
    const bool endsLine = at + size == message.size() || IsLineBreak(message[at + size]);
    if (startsLine && endsLine) message[at + 1] = ' ';
  }
  return message;
}

}  // namespace

std::string DataFilePath(std::string_view fileName) {
  const std::string folder = DataDirectory();
  return folder.empty() ? folder : folder + "/" + std::string(fileName);
}

bool CreateDataDirectory() {
  const std::string folder = DataDirectory();
  return !folder.empty() && (DirectoryExists(folder) || ForceDirectories(folder));
}

void AppendRecipient(std::string_view text) {
  // An entry is one line of its file: a line break would add entries of its own.
  const std::string entry = OnOneLine(text);
  AppendToList(entry, kAddressFile, [&](Lines& lines) {
    const std::string wanted = AnsiLowerCase(entry);
    if (std::any_of(lines.begin(), lines.end(),
                    [&](const auto& line) { return AnsiLowerCase(line) == wanted; })) {
      return false;
    }
    lines.push_back(entry);
    return true;
  });
}

void AppendSubject(std::string_view text) {
  const std::string entry = OnOneLine(text);
  AppendToList(entry, kSubjectFile, [&](Lines& lines) {
    if (std::find(lines.begin(), lines.end(), entry) != lines.end()) return false;
    lines.push_back(entry);
    return true;
  });
}

void AppendMessage(std::string_view text) {
  const std::string message = WithoutMarkerLines(text);
  AppendToList(message, kMessageFile, [&](Lines& lines) {
    const auto records = MessagesInLines(lines);
    if (std::find(records.begin(), records.end(), message) != records.end()) return false;
    lines.emplace_back(kMessageMarker);
    const Lines messageLines = SplitLines(message);
    lines.insert(lines.end(), messageLines.begin(), messageLines.end());
    return true;
  });
}

Lines LoadList(std::string_view fileName) { return LoadLinesOrEmpty(DataFilePath(fileName)); }

std::vector<std::string> MessagesInLines(const Lines& lines, std::string_view marker) {
  std::vector<std::string> records;
  for (const auto& line : lines) {
    if (line == marker) {
      records.emplace_back();
    } else if (!records.empty()) {
      records.back() += line + "\r\n";
    }
  }
  return records;
}

void RemoveEntry(std::string_view fileName, std::string_view entry) {
  RemoveFromList(fileName, [&](Lines& lines) { std::erase(lines, entry); });
}

void RemoveMessage(std::string_view fileName, std::string_view marker, std::size_t position) {
  RemoveFromList(fileName, [&](Lines& lines) {
    Lines kept;
    std::size_t record = 0;  // records begun so far
    for (const auto& line : lines) {
      if (line == marker) ++record;
      if (record != position + 1) kept.push_back(line);
    }
    lines = std::move(kept);
  });
}

std::string PickedAddress(std::string_view line) {
  std::string_view address = Trimmed(line.substr(0, line.find(';')));
  const std::size_t open = address.find('<');
  if (open == std::string_view::npos) return std::string(address);
  address.remove_prefix(open + 1);
  return std::string(Trimmed(address.substr(0, address.find('>'))));
}

void SaveLastRecipient(std::string_view text) {
  const std::string path = DataFilePath(kLastAddressFile);
  if (!path.empty()) SaveLines(path, {OnOneLine(text)});
}

std::string LoadLastRecipient() {
  const Lines lines = LoadList(kLastAddressFile);
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace pelmo
